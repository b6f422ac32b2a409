#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "game/GameFixture.h"
#include "game/LosingTable.h"
#include "settings/DataSetting.h"

namespace {

using solver::Position;
using solver::SolveLimits;
using solver::Verdict;

// The winnable status of the game screen on the real main scene.
class WinnableFixture : public GameFixture {
protected:
    WinnableFixture() { LoadToGame(); }

    void SwitchOn(bool on) {
        settings::DataSetting::Instance()->SetShowWinnable(on);
        game().RefreshWinnable();
    }
    // Runs until the table rests and the screen has looked at the verdict of its search, however
    // long the worker takes on a loaded machine.
    void AwaitVerdict() {
        Settle();
        for (int i = 0; i < 200 && game().IsWinnablePending(); ++i) {
            if (game::WinnableSearch* search = game().GetWinnableSearch()) {
                search->WaitUntilIdle();
            }
            app->RunFor(0.1);
        }
        ASSERT_FALSE(game().IsWinnablePending());
    }
    // The status as the player reads it: its text, or nothing while it is hidden.
    std::string Status() { return game().mWinnable->activeInHierarchy() ? Text("textWinnable") : ""; }
};

// With a check of the test's own: a table is won exactly while its waste is empty, so drawing
// loses and undoing wins again.
class WinnableStatus : public WinnableFixture {
protected:
    WinnableStatus() {
        game().winnableCheck = [this](const Position& table, const SolveLimits&) {
            ++searches;
            return solver::SolveResult{.verdict = table.waste.empty() ? Verdict::Won : Verdict::Lost};
        };
        DealKnown();
    }

    int searches = 0;
};

// With a check the test holds at its gate until it opens or the search is told to stop; it
// answers by the table it was given (won exactly while the waste is empty) even when stopped,
// as a careless solver might. Each search records its waste, its time budget and its stop.
class WinnableGated : public WinnableFixture {
protected:
    WinnableGated() {
        game().winnableCheck = [this](const Position& table, const SolveLimits& limits) {
            std::unique_lock lock(mutex_);
            wastes_.push_back(table.waste.size());
            budgets_.push_back(limits.maxMilliseconds);
            changed_.notify_all();
            // A frame that waited for the worker would leave it here until the deadline. The
            // stop flag is set without a word to this check, so it is looked at often.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!open_ && !*limits.cancel && std::chrono::steady_clock::now() < deadline) {
                changed_.wait_for(lock, std::chrono::milliseconds(1));
            }
            stopped_.push_back(*limits.cancel);
            return solver::SolveResult{.verdict = table.waste.empty() ? Verdict::Won : Verdict::Lost};
        };
        game().winnableOnVirtualClock = false;
        DealKnown();
    }
    // The worker may still wait at the gate, and its check reads this fixture.
    ~WinnableGated() override {
        SetOpen(true);
        app.reset();
    }
    void WaitUntilBegun(size_t searches) {
        std::unique_lock lock(mutex_);
        ASSERT_TRUE(
            changed_.wait_for(lock, std::chrono::seconds(20), [&] { return wastes_.size() >= searches; }));
    }
    void SetOpen(bool open) {
        std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }
    template <class T>
    T Read(const T& field) {
        std::lock_guard lock(mutex_);
        return field;
    }

    std::vector<size_t> wastes_;
    std::vector<double> budgets_;
    std::vector<bool> stopped_;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// With the solver.
class WinnableBySolver : public WinnableFixture {
protected:
    WinnableBySolver() { SwitchOn(true); }
};

TEST_F(WinnableStatus, OffByDefaultTheScreenShowsNothingAndSearchesNothing) {
    AwaitVerdict();
    TapCard(*rule().deckSlot->Peek());
    AwaitVerdict();
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(game().GetWinnableSearch(), nullptr) << "no worker thread without the switch";
}

TEST_F(WinnableStatus, ItFollowsEachMoveAndUndoAndGoesBlankWhileTheTableChanges) {
    SwitchOn(true);
    AwaitVerdict();
    EXPECT_EQ(Status(), "winnable");
    const int score = game().scoreNum;

    TapCard(*rule().deckSlot->Peek());
    EXPECT_EQ(Status(), "") << "the last verdict goes as soon as the move is made";
    AwaitVerdict();
    EXPECT_EQ(Status(), "not winnable any more");

    TapElement("mBtnUndo");
    AwaitVerdict();
    EXPECT_EQ(Status(), "winnable");
    EXPECT_EQ(game().scoreNum, score);

    SwitchOn(false);
    AwaitVerdict();
    EXPECT_EQ(Status(), "");
    TapCard(*rule().deckSlot->Peek());
    AwaitVerdict();
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(searches, 3) << "switched off, the screen stops searching";
}

// The last card lands after the screen's own update of that frame; the loop, idle as the
// window's would be between a move and the next touch, still comes back for the search.
TEST_F(WinnableStatus, WhileTheLoopIdlesTheStatusComesBackAsTheCardsLand) {
    SwitchOn(true);
    AwaitVerdict();
    TapCard(*rule().deckSlot->Peek());
    app->RunIdleAware(0.5);
    EXPECT_EQ(Status(), "not winnable any more");
    TapElement("mBtnUndo");
    app->RunIdleAware(0.5);
    EXPECT_EQ(Status(), "winnable");
}

TEST_F(WinnableStatus, TheTextFollowsTheLanguageAndThePlateHugsIt) {
    SwitchOn(true);
    AwaitVerdict();
    const float english = game().mWinnable->sizeDelta().x;
    settings::DataSetting::Instance()->SetLanguage(settings::Language::Russian);
    game().RefreshModeText();
    EXPECT_EQ(Text("textWinnable"), "можно выиграть");
    EXPECT_GT(game().mWinnable->sizeDelta().x, english);
}

// In the window the worker runs beside the frames: none of them waits for it, and an answer
// for a table that has changed since is never shown.
TEST_F(WinnableGated, OnARealClockNoFrameWaitsAndAStaleAnswerIsNeverShown) {
    SwitchOn(true);
    Settle();
    WaitUntilBegun(1);
    const long frame = app->engine().time().frameCount;
    app->RunFor(1);
    EXPECT_GT(app->engine().time().frameCount, frame + 50) << "the frames went on while the worker thought";
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(game().GetWinnableSearch()->Busy());

    // Stopped by the draw, the first search still answers "won" for the table before it.
    TapCard(*rule().deckSlot->Peek());
    Settle();
    WaitUntilBegun(2);
    app->RunFor(0.5);
    EXPECT_EQ(Status(), "");
    SetOpen(true);
    game().GetWinnableSearch()->WaitUntilIdle();
    app->RunFor(0.5);
    EXPECT_EQ(Status(), "not winnable any more");
    EXPECT_EQ(Read(wastes_), (std::vector<size_t>{0, 1}));
    EXPECT_EQ(Read(stopped_), (std::vector<bool>{true, false}));
    EXPECT_EQ(Read(budgets_), (std::vector<double>(2, game().winnableLimits.maxMilliseconds)))
        << "the window keeps its time budget";
    EXPECT_GT(game().winnableLimits.maxMilliseconds, 0);
}

TEST_F(WinnableGated, ANewGameOrAQuitStopsTheSearchThatRuns) {
    SwitchOn(true);
    Settle();
    WaitUntilBegun(1);
    DealNewGame();
    WaitUntilBegun(2);
    EXPECT_EQ(Read(stopped_), (std::vector<bool>{true}));
    SetOpen(true);
    game().GetWinnableSearch()->WaitUntilIdle();
    app->RunFor(0.5);
    EXPECT_EQ(Status(), "winnable") << "the new deal's own verdict";

    SetOpen(false);
    TapCard(*rule().deckSlot->Peek());
    Settle();
    WaitUntilBegun(3);
    Restart();
    EXPECT_EQ(Read(stopped_), (std::vector<bool>{true, false, true})) << "the quit waited for no verdict";
}

// Headless the clock is virtual and frames run as fast as the machine goes: the verdict shows
// at the same frame in every run, decided within the nodes alone, however long the worker took.
TEST_F(WinnableStatus, OnAVirtualClockTheVerdictShowsOnTheFrameAfterTheTableRests) {
    ASSERT_TRUE(game().winnableOnVirtualClock);
    std::vector<double> budgets;
    game().winnableCheck = [&budgets](const Position& table, const SolveLimits& limits) {
        budgets.push_back(limits.maxMilliseconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return solver::SolveResult{.verdict = table.waste.empty() ? Verdict::Won : Verdict::Lost};
    };
    Settle();
    SwitchOn(true);
    app->StepFrames(2);
    EXPECT_EQ(Status(), "winnable");

    TapCard(*rule().deckSlot->Peek());
    // The loop idles as the window's would, jumping to the next due time once the cards rest.
    app->RunIdleAware(2);
    EXPECT_EQ(Status(), "not winnable any more");
    EXPECT_EQ(budgets, (std::vector<double>{0, 0}));
}

TEST_F(WinnableBySolver, AMoveThatLosesTheDealTurnsItAndUndoOrARestartKeepsTheTruth) {
    game().isDraw3Card = true;
    Lay(kBeforeTheLosingMove);
    AwaitVerdict();
    EXPECT_EQ(Status(), "winnable");

    PlayMove(kLosingFrom, kLosingTo, kLosingCount);
    AwaitVerdict();
    EXPECT_EQ(Status(), "not winnable any more");
    TapElement("mBtnUndo");
    AwaitVerdict();
    EXPECT_EQ(Status(), "winnable");

    PlayMove(kLosingFrom, kLosingTo, kLosingCount);
    AwaitVerdict();
    Restart();
    LoadToGame();
    AwaitVerdict();
    EXPECT_EQ(Status(), "not winnable any more") << "the restored table is decided at once";
}

TEST_F(WinnableBySolver, ItStaysWinnableAlongTheSolversOwnLineAndGoesAtTheWin) {
    settings::DataSetting::Instance()->SetGameCardNum(false);
    game().StartGame();
    DealKnown();
    AwaitVerdict();
    EXPECT_EQ(Status(), "winnable");
    const solver::SolveResult plan = solver::solve(KnownDeal(), 3);
    ASSERT_EQ(plan.verdict, Verdict::Won);
    for (size_t k = 0; k < plan.moves.size() && !game().isWin; ++k) {
        PlayMove(plan.moves[k].from, plan.moves[k].to, plan.moves[k].count);
        AwaitVerdict();
        if (!game().isWin && !game().AutoPlayButtonShown()) {
            ASSERT_EQ(Status(), "winnable") << "after move " << k + 1 << " of " << plan.moves.size();
        }
    }
    ASSERT_TRUE(game().isWin);
    EXPECT_EQ(Status(), "");
}

}  // namespace
