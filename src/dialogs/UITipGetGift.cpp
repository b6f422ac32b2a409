/*
 * Stores the callback to run after closing and plays the gift sound on opening if a controller
 * exists.
 */
#include "dialogs/UITipGetGift.h"

#include "game/UIControl.h"

namespace dialogs {

void UITipGetGift::SetGift(int /*reward*/, ui::Callback closecallback) {
    SetCloseCallback(std::move(closecallback));
}

void UITipGetGift::BeforeShow() {
    if (game::UIControl::gUIControl) {
        game::UIControl::gUIControl->PlayAudio("ui_getgift");
    }
}

}  // namespace dialogs
