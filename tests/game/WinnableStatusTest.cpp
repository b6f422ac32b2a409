#include <gtest/gtest.h>

#include <atomic>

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
            return table.waste.empty() ? Verdict::Won : Verdict::Lost;
        };
        DealKnown();
    }

    int searches = 0;
};

// With the solver, bounded by nodes only, so that a loaded machine decides the same.
class WinnableBySolver : public WinnableFixture {
protected:
    WinnableBySolver() {
        game().winnableLimits.maxMilliseconds = 0;
        SwitchOn(true);
    }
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

TEST_F(WinnableStatus, TheTextFollowsTheLanguageAndThePlateHugsIt) {
    SwitchOn(true);
    AwaitVerdict();
    const float english = game().mWinnable->sizeDelta().x;
    settings::DataSetting::Instance()->SetLanguage(settings::Language::Russian);
    game().RefreshModeText();
    EXPECT_EQ(Text("textWinnable"), "можно выиграть");
    EXPECT_GT(game().mWinnable->sizeDelta().x, english);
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
