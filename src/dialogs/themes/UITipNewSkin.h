#pragma once

#include "ui/UIFloatDialog.h"

namespace engine {
class Image;
}

namespace ui {
class VexaView;
}

namespace dialogs {

// Tells the player that a background has just been unlocked, with its preview, and offers to
// use it at once.
class UITipNewSkin : public ui::UIFloatDialog {
public:
    int themeIndex = 0;
    engine::Image* themeImg = nullptr;

    void SetThemeIndex(int index);
    void UseTheme();

    void Awake() override;
};

// The app controller's step after making the dialog: hands it the background's index. Does
// nothing for a view that is not the new-background dialog.
void SetNewSkinIndex(ui::VexaView* dialog, int index);

}  // namespace dialogs
