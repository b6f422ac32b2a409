/*
 * Keeps one process-wide pointer to the host the dialogs talk to, and falls back to a built-in
 * quiet host when none is set. The base class's advert methods pass straight on to the ad core, so
 * a host that doesn't override them still shows adverts.
 */
#include "dialogs/DialogHost.h"

#include "ads/AdSdk.h"

namespace dialogs {
namespace {

DialogHost& Quiet() {
    static DialogHost quiet;
    return quiet;
}

// Returns a reference to the pointer itself, so SetDialogHost can assign through it. The static
// starts at the quiet host on first use, whatever the start-up order of other files.
DialogHost*& Current() {
    static DialogHost* current = &Quiet();
    return current;
}

}  // namespace

bool DialogHost::IsVideoReady() const {
    return ads::AdSdk::Instance()->IsVideoReady();
}

void DialogHost::ShowRewardedVideo(std::function<void(bool)> done) {
    ads::AdSdk::Instance()->ShowRewardedVideo(std::move(done));
}

void DialogHost::ShowSmartInterstitial(int playedGames) {
    ads::AdSdk::Instance()->ShowSmartInterstitial(playedGames, {});
}

DialogHost& Host() {
    return *Current();
}

void SetDialogHost(DialogHost* host) {
    Current() = host ? host : &Quiet();
}

}  // namespace dialogs
