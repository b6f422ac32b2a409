#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "game/WinnableSearch.h"
#include "rules/DataSolitaireRule.h"
#include "rules/TableHost.h"
#include "ui/UIDialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace ui {
class DialogAnimation;
}

namespace settings {
class LocalizedText;
}

namespace game {

// The screen the game is played on: the rule engine for the whole run, the head-up display,
// the buttons of the table and the life of one game (deal or restore, play, auto-complete, win).
// Made from "Prefabs/UIGame" by the loading screen, shown once and never closed.
class UIGame : public ui::UIDialog, public rules::TableHost {
public:
    static inline UIGame* gInstance = nullptr;

    int scoreNum = 0;
    int timeNum = 0;
    int moveNum = 0;
    bool isDraw3Card = false;
    int useMagicWandTime = 0;
    bool isAutoPlay = false;
    bool isWin = false;
    bool isPlayingGame = false;
    bool canClick = true;
    bool canHint = true;
    bool isCounting = false;
    bool bottomIsDown = false;
    bool isLogined = false;
    bool isShowingMagicFail = false;
    rules::DataSolitaireRule solitaireRule;

    engine::Text* textScore = nullptr;
    engine::Text* textTime = nullptr;
    engine::Text* textMove = nullptr;
    engine::Text* textModeName = nullptr;
    engine::Button* mBtnUndo = nullptr;
    engine::Node* mBtnAutoPlay = nullptr;
    engine::Node* mMask = nullptr;
    engine::Node* mDailyTip = nullptr;
    engine::Text* mMagicWandCountText = nullptr;
    engine::Node* mMagicWand = nullptr;
    engine::Node* mMagicWandFail = nullptr;
    std::vector<ui::DialogAnimation*> animsBottom;
    engine::Node* mToggleUp = nullptr;
    engine::Node* mToggleDown = nullptr;
    engine::Node* animPlayBottom = nullptr;
    engine::Node* tableParent = nullptr;
    std::vector<engine::Node*> playSlotParent;
    engine::Node* deckSlotParent = nullptr;
    engine::Node* drawSlotParent = nullptr;
    std::vector<engine::Node*> winSlotParent;
    engine::Node* deckSlotParentLeft = nullptr;
    engine::Node* drawSlotParentLeft = nullptr;
    std::vector<engine::Node*> winSlotParentLeft;
    // The status that says whether the table can still be won: its plate, text and two marks.
    engine::Node* mWinnable = nullptr;
    settings::LocalizedText* textWinnable = nullptr;
    engine::Node* imgWinnableYes = nullptr;
    engine::Node* imgWinnableNo = nullptr;
    // How the status decides a table, and what one search may spend: no more than a player
    // thinks between two moves, and 16 MiB of seen states.
    WinnableCheck winnableCheck = SolveTable;
    solver::SolveLimits winnableLimits{
        .maxNodes = 4'000'000, .maxMilliseconds = 1500, .maxTableSlots = 1 << 21};
    // On a virtual clock (headless) a search is bounded by its nodes only and the frame after
    // it starts waits for its verdict, so that two runs show the same status at the same frame.
    // On a real clock no frame ever waits for the worker.
    bool winnableOnVirtualClock = false;

    ~UIGame() override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void BeforeShow() override;
    void AfterShow() override;
    void BackKey() override;
    // The clock stops while the game is in the background and goes on when it comes back.
    void OnApplicationPause(bool paused) override;

    // Counters and flags.
    void AddScore(int score, bool needTimes) override;
    void AddMove(int count) override;
    void SetTimeNum(int seconds) override;
    void StartTimeCountDown() override;
    void PauseTimeCountDown();
    void StopTimeCountDown();
    void SetCanClick(bool can) override { canClick = can; }
    void SetCanHint(bool can) override { canHint = can; }
    void SetUndoBtnCanClick(bool can) override;
    void CheckForAutoPlay() override;
    void CheckAndShowWin() override;

    // The life of a game.
    void StartGame();
    void ReplayGame();
    void SetGameEnd();
    void ClearData();
    void AutoStarGame();
    // Saves the table when the app leaves during a game that is neither auto-completing nor won.
    void SaveOnPause();

    // The display.
    void SetBottomUp();
    void RefreshDailyTip();
    void RefreshMagicWandText();
    void SetMagicWandCount(int count);
    void RefreshModeText();
    void RefreshHandType();
    // Shows the winnable status as the setting says: switched on, it searches the table again.
    void RefreshWinnable();
    // The worker deciding the tables; null before the first search.
    WinnableSearch* GetWinnableSearch() { return winnable_.get(); }
    // A search of the table is due or runs, or its verdict has not been looked at yet.
    bool IsWinnablePending() const { return winnableDue_ || winnableWait_.IsRunning(); }
    // Places the table for the screen's current shape.
    void FitScreen();
    rules::DataSolitaireRule& GetRule() { return solitaireRule; }

    // Button handlers.
    void BtnShowTipGame();
    void BtnUndo();
    void BtnHint();
    void BtnMagicWand();
    void BtnAutoPlay();
    void BtnResetDeckCard() override;
    void BtnDaily();
    void BtnOption();
    void BtnSetBottomUpDown();
    // Draws from the stock, or turns the waste back when the stock is empty.
    void DrawOrResetStock();
    bool AutoPlayButtonShown() const;
    // Whether every pile is at rest and cards take input: a move has ended.
    bool IsTableAtRest() const;
    // Deals a classic game at once; a game still on the table counts as lost.
    void DealNewClassicGame();
    // Whether keys reach the buttons: the screen is shown and no sequence holds the input.
    bool TakesKeys() const;

    // What the table reads.
    bool IsDraw3Card() const override { return isDraw3Card; }
    void SetDraw3Card(bool draw3) override { isDraw3Card = draw3; }
    bool IsWin() const override { return isWin; }
    bool IsPlayingGame() const override { return isPlayingGame; }
    bool CanClick() const override { return canClick; }
    bool CanHint() const override { return canHint; }
    int ScoreNum() const override { return scoreNum; }
    int MoveNum() const override { return moveNum; }
    int TimeNum() const override { return timeNum; }
    bool IsAutoPlay() const override { return isAutoPlay; }
    void PlayAudio(const std::string& name) override;
    table::LayoutScale GetLayoutScale() const override;
    rules::GameMode GetGameMode() const override;

private:
    void BindElements();
    void BindButton(const std::string& name, void (UIGame::*handler)());
    void PlaceAnimPlayBottom();
    void PlayBottomBar(bool forwards);
    void ShowMagicWandFail();
    void PlayMagicWand(table::UICard* card);
    void FinishDailyWin();
    void ShowClock();
    engine::Task ClockTask();
    engine::Task WinDialogTask();
    // The first showing's deal when there is no table to restore.
    engine::Task FirstDealTask();
    // Spreads the pile anchors and bar buttons on screens wider than 9:16.
    void PlacePileAnchors();
    void ApplyFit();
    // The table changed: the status goes blank and its search stops until the table rests.
    void MarkWinnableStale();
    void SearchWinnable();
    void ShowWinnable(solver::Verdict verdict);
    // The plate hugs its text, in whatever language.
    void FitWinnablePlate();
    engine::Task WinnableWaitTask();
    void BindWinnable();

    engine::TaskHandle clock_;
    // The clock ran when the game went to the background.
    bool countingBeforePause_ = false;
    engine::TaskHandle autoPlay_;
    engine::TweenPtr animPlay_;
    engine::Vec2 wandRest_{-64.4f, -40};
    // A move (or a deal) changed the table since it was last saved.
    bool tableChanged_ = false;
    // Reference places of the pile anchors, the bottom buttons and the top bar, before the
    // wide-screen spread.
    enum class HomeKind { slot, button, topBar, tableTop };
    struct Home {
        engine::Node* node;
        engine::Vec2 position;
        engine::Vec2 scale;
        engine::Vec2 size;
        HomeKind kind;
    };
    std::vector<Home> homes_;
    // The screen changed shape; the table follows once it is at rest.
    bool refitPending_ = false;
    std::unique_ptr<WinnableSearch> winnable_;
    // The table changed since its last search.
    bool winnableDue_ = false;
    solver::Verdict winnableShown_ = solver::Verdict::Unknown;
    engine::TaskHandle winnableWait_;
};

}  // namespace game
