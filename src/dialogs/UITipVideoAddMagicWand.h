#pragma once

#include "ui/UIFloatDialog.h"

namespace engine {
class Button;
}

namespace dialogs {

// The rewarded offer of a magic wand, opened by the wand button when no wand is left. A video
// watched to the end or closed early gives one wand and the gift notice; with no video ready
// the player is told so and nothing is given.
class UITipVideoAddMagicWand : public ui::UIFloatDialog {
public:
    engine::Button* mBtnWatch = nullptr;
    engine::Button* mBtnCancel = nullptr;

    void Awake() override;
    void BeforeShow() override;
    void WatchAds();
    void Cancel();
};

}  // namespace dialogs
