#include "dialogs/DialogHost.h"

namespace dialogs {
namespace {

DialogHost& Quiet() {
    static DialogHost quiet;
    return quiet;
}

DialogHost*& Current() {
    static DialogHost* current = &Quiet();
    return current;
}

}  // namespace

DialogHost& Host() {
    return *Current();
}

void SetDialogHost(DialogHost* host) {
    Current() = host ? host : &Quiet();
}

}  // namespace dialogs
