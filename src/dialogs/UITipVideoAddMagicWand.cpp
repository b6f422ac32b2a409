/*
 * Offers a rewarded video for a wand, reporting the opening, the acceptance and the refusal to
 * analytics. Accepting either starts a video, with GrantWand as its callback, or opens the
 * unavailable notice; both ways the offer closes. The wand is granted from the callback, not from
 * the tap.
 */
#include "dialogs/UITipVideoAddMagicWand.h"

#include "ads/AdSdk.h"
#include "analytics/HalberdManager.h"
#include "data/DataGameUser.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "game/UIControl.h"

namespace dialogs {
namespace {

// Runs after the offer has gone, so it holds nothing of it.
void GrantWand(bool /*watchedToTheEnd*/) {
    data::DataGameUser::Instance()->AddMagicWand(1);
    if (game::UIControl::gUIControl) {
        game::UIControl::gUIControl->ShowGetGiftMagicWanb();
    }
}

}  // namespace

void UITipVideoAddMagicWand::Awake() {
    UIFloatDialog::Awake();
    mBtnWatch = engine::BindComponent<engine::Button>(node(), "mBtnWatch");
    mBtnCancel = engine::BindComponent<engine::Button>(node(), "mBtnCancel");
    SetBtnOnClick(mBtnWatch, [this] { WatchAds(); });
    SetBtnOnClick(mBtnCancel, [this] { Cancel(); });
}

void UITipVideoAddMagicWand::BeforeShow() {
    analytics::HalberdManager::Instance()->AdRewardedEnterScreen();
}

void UITipVideoAddMagicWand::WatchAds() {
    analytics::HalberdManager::Instance()->AdRewardedProceedToWatch();
    game::UIControl* control = game::UIControl::gUIControl;
    // Readiness is asked at the tap, not at opening, as it may change in between. A missing
    // controller costs only the notices: a ready video is still shown.
    if (ads::AdSdk::Instance()->IsVideoReady()) {
        if (control) {
            control->ShowTipVideoOpen(true);
        }
        ads::AdSdk::Instance()->ShowRewardedVideo(GrantWand);
    } else if (control) {
        control->ShowTipVideoUnavailable(true);
    }
    Close(true);
}

void UITipVideoAddMagicWand::Cancel() {
    analytics::HalberdManager::Instance()->AdRewardedCancelWatch();
    Close(true);
}

}  // namespace dialogs
