#pragma once

#include "ui/UIFloatDialog.h"

namespace dialogs {

// The reminder that today's daily deal waits: its play button opens the calendar once the
// reminder has closed.
class UITipDailyGift : public ui::UIFloatDialog {
public:
    void BtnPlay();
    void Awake() override;
};

}  // namespace dialogs
