/*
 * Forwards each dialog request to the live controller or game screen, found anew on every call, so
 * nothing is cached here. While the target is missing, commands do nothing and questions answer
 * false.
 */
#include "app/AppDialogHost.h"

#include "game/UIControl.h"
#include "game/UIGame.h"
#include "game/UILoadingScene.h"

namespace app {
namespace {

game::UIControl* Control() {
    return game::UIControl::gUIControl;
}

// Null covers both a missing controller and a controller without a game screen, so callers need
// this one check before using the result.
game::UIGame* Game() {
    return Control() ? Control()->uiGame : nullptr;
}

}  // namespace

void AppDialogHost::ShowDialog(const std::string& name, bool playAni) {
    if (Control()) {
        Control()->ShowTip(name, playAni);
    }
}

void AppDialogHost::SetEffectsEnabled(bool on) {
    if (Control()) {
        Control()->SetGameSound(on);
    }
}

void AppDialogHost::SetMusicEnabled(bool on) {
    if (Control()) {
        Control()->SetGameMusic(on);
    }
}

void AppDialogHost::SetThemeBg(int index) {
    if (Control()) {
        Control()->SetThemeBg(index);
    }
}

bool AppDialogHost::IsDraw3Card() const {
    return Game() && Game()->isDraw3Card;
}

bool AppDialogHost::IsPlayingGame() const {
    return Game() && Game()->isPlayingGame;
}

bool AppDialogHost::IsLoadingShowing() const {
    return Control() && Control()->uiLoading && Control()->uiLoading->IsShow();
}

void AppDialogHost::RefreshHandType() {
    if (Game()) {
        Game()->RefreshHandType();
    }
}

void AppDialogHost::RefreshModeText() {
    if (Game()) {
        Game()->RefreshModeText();
    }
}

void AppDialogHost::RefreshWinnable() {
    if (Game()) {
        Game()->RefreshWinnable();
    }
}

void AppDialogHost::SetCardBackSkin() {
    if (Game()) {
        Game()->solitaireRule.SetCardBackSkin();
    }
}

void AppDialogHost::SetCardFrontSkin() {
    if (Game()) {
        Game()->solitaireRule.SetCardFrontSkin();
    }
}

// The mode is written before StartGame, so the start already runs with gameMode at daily. Without
// a game screen the mode is left as it was.
void AppDialogHost::StartDailyGame() {
    if (Control() && Game()) {
        Control()->gameMode = rules::GameMode::daily;
        Game()->StartGame();
    }
}

}  // namespace app
