/*
 * Keeps one process-wide flag, false until set, behind a getter and setter.
 */
#include "remoteconfig/FirebaseReady.h"

namespace remoteconfig {
namespace {
bool firebaseReady = false;
}

bool FirebaseReady() {
    return firebaseReady;
}

void SetFirebaseReady(bool ready) {
    firebaseReady = ready;
}

}  // namespace remoteconfig
