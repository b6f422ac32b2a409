#pragma once

#include "ui/UIFloatDialog.h"

namespace engine {
class Button;
}

namespace dialogs {

// The confirmation of a statistics reset; its close buttons only close it.
class UITipStatisticsSure : public ui::UIFloatDialog {
public:
    engine::Button* mBtnReset = nullptr;

    void Awake() override;
    // Resets the statistics (the lifetime counters stay), refreshes the open statistics dialog
    // and closes.
    void BtnReset();
};

}  // namespace dialogs
