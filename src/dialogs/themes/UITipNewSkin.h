#pragma once

#include "game/DialogInputs.h"
#include "ui/UIFloatDialog.h"

namespace engine {
class Image;
}

namespace dialogs {

// Tells the player that a background has just been unlocked, with its preview, and offers to
// use it at once.
class UITipNewSkin : public ui::UIFloatDialog, public game::NewSkinInput {
public:
    int themeIndex = 0;
    engine::Image* themeImg = nullptr;

    void SetThemeIndex(int index) override;
    void UseTheme();

    void Awake() override;
};

}  // namespace dialogs
