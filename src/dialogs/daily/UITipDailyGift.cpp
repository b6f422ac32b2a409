/*
 * Sets the after-close callback before closing, so that the play button, if the layout has one,
 * opens UITipDaily only once this dialog is gone.
 */
#include "dialogs/daily/UITipDailyGift.h"

#include "dialogs/DialogHost.h"
#include "dialogs/OptionalElement.h"
#include "engine/widgets/Button.h"

namespace dialogs {

void UITipDailyGift::Awake() {
    UIFloatDialog::Awake();
    if (auto* play = OptionalElement<engine::Button>(node(), "mBtnPlay")) {
        play->AddListener([this] { BtnPlay(); });
    }
}

void UITipDailyGift::BtnPlay() {
    afterCloseCallback = [] { Host().ShowDialog("UITipDaily", true); };
    Close(true);
}

}  // namespace dialogs
