/*
 * Plays a test advert through its countdown and reports reward, click and close through the given
 * callbacks. Setup must come before Start, because the countdown started there reads the stored
 * advert. Countdown sets the reward and close flags, and the button handlers test closable_,
 * closed_ and clicked_ to decide whether a press counts.
 */
#include "ads/TestAdFullScreen.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace ads {
namespace {

std::string FormatTitle(platform::adnet::Format format) {
    switch (format) {
        case platform::adnet::Format::Interstitial:
            return "Interstitial";
        case platform::adnet::Format::Rewarded:
            return "Rewarded video";
        case platform::adnet::Format::RewardedInterstitial:
            return "Rewarded interstitial";
        case platform::adnet::Format::AppOpen:
            return "App open";
        case platform::adnet::Format::Banner:
            return "Banner";
    }
    // Reached only by a value outside the listed formats, which gets an empty title.
    return "";
}

}  // namespace

void TestAdFullScreen::Awake() {
    textFormat = engine::BindComponent<engine::Text>(node(), "textFormat");
    textSource = engine::BindComponent<engine::Text>(node(), "textSource");
    textCountdown = engine::BindComponent<engine::Text>(node(), "textCountdown");
    textMuted = engine::BindComponent<engine::Text>(node(), "textMuted");
    textClose = engine::BindComponent<engine::Text>(node(), "mBtnClose/textClose");
    mBtnClose = engine::BindComponent<engine::Button>(node(), "mBtnClose");
    mBtnAd = engine::BindComponent<engine::Button>(node(), "mBtnAd");
    if (mBtnClose) {
        mBtnClose->AddListener([this] { BtnClose(); });
    }
    if (mBtnAd) {
        mBtnAd->AddListener([this] { BtnAd(); });
    }
}

void TestAdFullScreen::Setup(const platform::adnet::FullScreenPresentation& ad,
                             platform::adnet::PresentationCallbacks callbacks) {
    ad_ = ad;
    callbacks_ = std::move(callbacks);
    if (textFormat) {
        textFormat->SetText(FormatTitle(ad.format));
    }
    if (textSource) {
        // Without a source name the unit id stands alone, with no separator before it.
        textSource->SetText(ad.adSourceName.empty() ? ad.adUnitId : ad.adSourceName + "  ·  " + ad.adUnitId);
    }
    if (textMuted) {
        textMuted->node()->SetActive(ad.muted);
    }
    // Countdown later changes "Skip" to "Close", when leaving no longer costs the reward.
    if (textClose) {
        textClose->SetText(ad.rewarded ? "Skip" : "Close");
    }
    // A rewarded advert can be skipped (and its reward lost) at once; others wait for the count.
    if (mBtnClose) {
        mBtnClose->node()->SetActive(ad.rewarded);
    }
}

void TestAdFullScreen::Start() {
    node()->StartTask(Countdown());
}

void TestAdFullScreen::ShowSeconds(int seconds) {
    if (textCountdown) {
        textCountdown->SetText((ad_.rewarded ? "Reward in " : "Close in ") + std::to_string(seconds));
    }
}

engine::Task TestAdFullScreen::Countdown() {
    // Count down whole seconds on the real clock (adverts ignore the game's time scale).
    for (int left = static_cast<int>(std::ceil(ad_.countdownSeconds)); left > 0; --left) {
        // The length is rounded up, so 4.2 shows 5, 4, 3, 2, 1 and takes five seconds. A length of
        // zero or less skips the loop, and the reward and the close button come at once.
        ShowSeconds(left);
        co_await engine::WaitRealSeconds(1);
    }
    // The reward is earned only now, and only once.
    if (ad_.rewarded && !rewardEarned_) {
        // Set before the callback, so code run by it already reads rewardEarned() as true.
        rewardEarned_ = true;
        if (callbacks_.rewardEarned) {
            callbacks_.rewardEarned();
        }
    }
    // The close button is offered.
    closable_ = true;
    if (textCountdown) {
        textCountdown->SetText(ad_.rewarded ? "Reward earned" : "");
    }
    if (textClose) {
        textClose->SetText("Close");
    }
    if (mBtnClose) {
        mBtnClose->node()->SetActive(true);
    }
}

void TestAdFullScreen::BtnClose() {
    // A rewarded advert passes this test even while closable_ is false, which is what makes
    // skipping possible. Any other waits for the countdown, also when the press comes from the
    // back key.
    if (closed_ || (!closable_ && !ad_.rewarded)) {
        return;
    }
    // Set before the callback, so a press made from within it stops at the test above. The node is
    // destroyed last because the callbacks are members of this component.
    closed_ = true;
    if (callbacks_.closed) {
        callbacks_.closed();
    }
    node()->Destroy();
}

void TestAdFullScreen::BtnAd() {
    // Only the first tap is reported, and the advert stays open after it.
    if (closed_ || clicked_) {
        return;
    }
    clicked_ = true;
    if (callbacks_.clicked) {
        callbacks_.clicked();
    }
}

}  // namespace ads
