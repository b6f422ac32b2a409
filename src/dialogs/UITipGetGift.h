#pragma once

#include "game/DialogInputs.h"
#include "ui/UIFloatDialog.h"

namespace dialogs {

// The gift notice: plays its effect as it opens, ignores the back key, and runs its close
// callback once when it closes. The amount it shows is set by its template.
class UITipGetGift : public ui::UIFloatDialog, public game::GetGiftInput {
public:
    void SetCloseCallback(ui::Callback cb) { afterCloseCallback = std::move(cb); }
    // The reward is not used.
    void SetGift(int reward, ui::Callback closecallback) override;

    void BeforeShow() override;
    void BackKey() override {}
};

}  // namespace dialogs
