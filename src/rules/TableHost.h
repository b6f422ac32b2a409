#pragma once

#include "rules/Define.h"
#include "table/CardStage.h"

namespace rules {

// What the table reads and calls on the game screen and the app controller. The game screen
// implements it; tests drive the table through a small recording host.
class TableHost : public table::CardStage {
public:
    // Game screen flags.
    virtual bool IsDraw3Card() const = 0;
    virtual void SetDraw3Card(bool draw3) = 0;
    virtual bool IsWin() const = 0;
    virtual bool IsPlayingGame() const = 0;
    virtual bool CanClick() const = 0;
    virtual void SetCanClick(bool can) = 0;
    virtual bool CanHint() const = 0;
    virtual void SetCanHint(bool can) = 0;

    // Counters: the score in points, the moves and the clock in seconds.
    virtual int ScoreNum() const = 0;
    virtual int MoveNum() const = 0;
    virtual int TimeNum() const = 0;
    // Adds score x 20 points when `needTimes`, else score points; never below 0.
    virtual void AddScore(int score, bool needTimes) = 0;
    virtual void AddMove(int count) = 0;
    // Sets the clock to a saved number of seconds and shows it.
    virtual void SetTimeNum(int seconds) = 0;

    // Buttons and checks of the game screen.
    virtual void SetUndoBtnCanClick(bool can) = 0;
    // Unless auto-complete runs, shows its button exactly when the table allows it.
    virtual void CheckForAutoPlay() = 0;
    virtual void CheckAndShowWin() = 0;
    virtual void BtnResetDeckCard() = 0;

    // The app controller's game mode.
    virtual GameMode GetGameMode() const = 0;
};

}  // namespace rules
