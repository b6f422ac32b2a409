/*
 * Binds the confirming button and carries out the reset when it is tapped.
 */
#include "dialogs/UITipStatisticsSure.h"

#include "data/DataStatistics.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "game/UIControl.h"

namespace dialogs {

void UITipStatisticsSure::Awake() {
    UIFloatDialog::Awake();
    mBtnReset = engine::BindComponent<engine::Button>(node(), "mBtnReset");
    SetBtnOnClick(mBtnReset, [this] { BtnReset(); });
}

// The data is cleared before the controller refreshes, since a refresh made earlier would show the
// old figures again. Without a controller the reset still happens.
void UITipStatisticsSure::BtnReset() {
    data::DataStatistics::Instance()->ResetData();
    if (game::UIControl::gUIControl) {
        game::UIControl::gUIControl->RefreshAfterResetData();
    }
    Close(true);
}

}  // namespace dialogs
