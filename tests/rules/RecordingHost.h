/*
 * Plays the part of the game screen so that the rules can be tested without one. The rule calls it
 * through `rules::TableHost`, and the tests set or read the same public fields directly. Plain
 * overrides store or return a field, while the auto-complete offer, the win check and the stock
 * reset call back into `rule`. `rule` and `owner` therefore have to be set before any of those
 * calls.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "rules/AutoPlay.h"
#include "rules/DataSolitaireRule.h"
#include "rules/TableHost.h"

// The game screen's side of the table, as small as the tests need: counters, flags, the undo
// and auto-complete buttons, the win check and a list of the sounds asked for.
class RecordingHost : public rules::TableHost {
public:
    rules::DataSolitaireRule* rule = nullptr;
    engine::Node* owner = nullptr;

    int score = 0;
    int moves = 0;
    int seconds = 0;
    bool draw3 = false;
    bool autoPlay = false;
    bool win = false;
    bool playing = true;
    bool canClick = true;
    bool canHint = true;
    bool undoEnabled = false;
    bool autoPlayShown = false;
    bool clockRunning = false;
    int winChecks = 0;
    rules::GameMode mode = rules::GameMode::normal;
    table::LayoutScale layout;
    std::vector<std::string> sounds;
    engine::TaskHandle autoTask;

    // The auto-complete button.
    void BtnAutoPlay() {
        // Setting `autoPlay` before the routine starts keeps CheckForAutoPlay from offering the
        // button again during the run. The task handle is kept so that a win can stop the routine.
        autoPlayShown = false;
        autoPlay = true;
        rule->SaveCardList();
        autoTask = owner->StartTask(rules::AutoPlayRoutine(*rule, *this));
    }

    int SoundCount(const std::string& name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    void StartTimeCountDown() override { clockRunning = true; }
    bool IsAutoPlay() const override { return autoPlay; }
    void PlayAudio(const std::string& name) override { sounds.push_back(name); }
    table::LayoutScale GetLayoutScale() const override { return layout; }

    bool IsDraw3Card() const override { return draw3; }
    void SetDraw3Card(bool d) override { draw3 = d; }
    bool IsWin() const override { return win; }
    bool IsPlayingGame() const override { return playing; }
    bool CanClick() const override { return canClick; }
    void SetCanClick(bool can) override { canClick = can; }
    bool CanHint() const override { return canHint; }
    void SetCanHint(bool can) override { canHint = can; }
    int ScoreNum() const override { return score; }
    int MoveNum() const override { return moves; }
    int TimeNum() const override { return seconds; }
    // The score stops at zero: from 10, taking back 15 leaves 0. With `needTimes` the value counts
    // twentyfold, so a 1 adds 20.
    void AddScore(int s, bool needTimes) override { score = std::max(0, score + (needTimes ? s * 20 : s)); }
    void AddMove(int count) override { moves += count; }
    void SetTimeNum(int s) override { seconds = s; }
    void SetUndoBtnCanClick(bool can) override { undoEnabled = can; }
    void CheckForAutoPlay() override {
        if (!autoPlay) {
            autoPlayShown = rule->CheckCanAutoPlay();
        }
    }
    void CheckAndShowWin() override {
        // Counted before the win test, so calls that find no win are included.
        ++winChecks;
        if (!rule->CheckIsWin()) {
            return;
        }
        autoPlay = false;
        autoTask.Stop();
        clockRunning = false;
        win = true;
    }
    void BtnResetDeckCard() override { rule->TryResetDeckCard(); }
    rules::GameMode GetGameMode() const override { return mode; }
};
