#pragma once

// Whether the start-up found the app-services platform usable. False until the start-up has
// run its dependency check; the remote-config, analytics and ad-funnel code read it.
namespace remoteconfig {

bool FirebaseReady();
void SetFirebaseReady(bool ready);

}  // namespace remoteconfig
