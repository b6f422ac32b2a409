/*
 * Handles the four choices of the new-game dialog. A handler does its bookkeeping at once, leaves
 * the follow-up in the after-close callback and then closes, so the next deal or dialog doesn't
 * start underneath this one. The game screen and the controller are looked up afresh at each use
 * and may be null, in which case that step is skipped.
 */
#include "dialogs/UITipGame.h"

#include "ads/AdSdk.h"
#include "adtypes/AdFormat.h"
#include "analytics/HalberdManager.h"
#include "data/DataStatistics.h"
#include "dialogs/PulseAnimation.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "game/UIControl.h"
#include "game/UIGame.h"
#include "ui/DialogFit.h"

namespace dialogs {
namespace {

game::UIGame* Game() {
    return game::UIGame::gInstance;
}

game::UIControl* Control() {
    return game::UIControl::gUIControl;
}

// No game screen counts as no game on the table, so callers may use Game() unchecked once this is
// true.
bool GameOnTable() {
    return Game() && Game()->isPlayingGame;
}

// Paces the advert by the number of games played. The screen entry is reported after the request
// whether or not an advert appears.
void AskForInterstitial(const char* adPage) {
    ads::AdSdk::Instance()->ShowSmartInterstitial(data::DataStatistics::Instance()->PlayTimes(), {});
    analytics::HalberdManager::Instance()->AdEnterScreen(adPage, ads::AdFormat::Interstitial);
}

}  // namespace

void UITipGame::Awake() {
    UIFloatDialog::Awake();
    btnPlay = engine::BindComponent<engine::Button>(node(), "btnPlay");
    btnReplay = engine::BindComponent<engine::Button>(node(), "btnReplay");
    btnReplayGray = engine::Bind(node(), "btnReplayGray");
    btnDaily = engine::BindComponent<engine::Button>(node(), "btnDaily");
    btnStatistics = engine::BindComponent<engine::Button>(node(), "btnStatistics");
    animPlayButton = engine::BindComponent<PulseAnimation>(node(), "animPlayButton");
    SetBtnOnClick(btnPlay, [this] { BtnPlay(); });
    SetBtnOnClick(btnReplay, [this] { BtnReplay(); });
    SetBtnOnClick(btnDaily, [this] { BtnDaily(); });
    SetBtnOnClick(btnStatistics, [this] { BtnStatistics(); });
}

// Fitted to the safe area once like a plain view, and to a wide screen like a floating dialog.
void UITipGame::AdaptiveScreen() {
    VexaView::AdaptiveScreen();
    ui::FitFloatingDialog(*node());
}

void UITipGame::BeforeShow() {
    const bool playing = GameOnTable();
    if (btnReplay) {
        btnReplay->node()->SetActive(playing);
    }
    if (btnReplayGray) {
        btnReplayGray->SetActive(!playing);
    }
    if (!playing && animPlayButton) {
        animPlayButton->Play();
    }
}

// Each handler does nothing once the dialog is closing, so a second tap counts nothing twice.
void UITipGame::BtnPlay() {
    if (IsClosing()) {
        return;
    }
    // The abandoned game is booked first, while the screen still holds its draw mode, and before
    // the play count is read for the interstitial.
    if (GameOnTable()) {
        data::DataStatistics::Instance()->LoseBattle(Game()->isDraw3Card);
    }
    AskForInterstitial("game_start");
    // Leaves daily mode before the mode text is refreshed and before the new game is dealt.
    if (Control()) {
        Control()->gameMode = rules::GameMode::normal;
    }
    if (Game()) {
        Game()->RefreshModeText();
    }
    // The callback captures nothing of the dialog and checks the game again, as it runs later.
    SetAfterCloseCallback([] {
        if (Game()) {
            Game()->StartGame();
        }
    });
    Close(true);
}

// Unlike BtnPlay it records no loss and leaves the game mode alone, so a daily deal is replayed as
// a daily one.
void UITipGame::BtnReplay() {
    if (IsClosing()) {
        return;
    }
    AskForInterstitial("game_replay");
    SetAfterCloseCallback([] {
        if (Game()) {
            Game()->ReplayGame();
        }
    });
    Close(true);
}

void UITipGame::BtnDaily() {
    if (IsClosing()) {
        return;
    }
    SetAfterCloseCallback([] {
        if (Control()) {
            Control()->ShowTipDaily(true);
        }
    });
    Close(true);
}

void UITipGame::BtnStatistics() {
    if (IsClosing()) {
        return;
    }
    SetAfterCloseCallback([] {
        if (Control()) {
            Control()->ShowTipStatistics(true);
        }
    });
    Close(true);
}

}  // namespace dialogs
