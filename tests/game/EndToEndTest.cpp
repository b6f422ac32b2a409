/*
 * Plays the real main scene from the loading screen to a won game and on past a restart. The first
 * test records the loading screen's state after each frame and compares the sequences afterwards.
 * The second seeds the stored statistics, lets the solver plan a known deal, carries the plan out
 * through the pointer, and then checks the score, statistics, save, unlocked backgrounds and
 * analytics lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataStatistics.h"
#include "data/GameSaveData.h"
#include "game/GameFixture.h"
#include "game/GameNumbers.h"
#include "settings/DataSetting.h"
#include "solver/DealLine.h"
#include "solver/GameTable.h"
#include "solver/Solver.h"
#include "theme/UISpritePool.h"

namespace {

using EndToEnd = GameFixture;

TEST_F(EndToEnd, TheLoadingScreenCountsUpFrameByFrameAndEndsOnTheGameScreen) {
    game::UILoadingScene* loading = control().uiLoading;
    ASSERT_NE(loading, nullptr);
    std::vector<std::string> shown;
    std::vector<bool> gameExists;
    std::vector<bool> previews;
    // Frames count from 1 and the lists from 0, so entry 7 holds frame 8, entry 8 holds frame 9,
    // and entry 10, showing "65%", is the frame just before the 75 % step.
    for (int frame = 1; frame <= 33; ++frame) {
        app->Step();
        ASSERT_EQ(loading->step, frame);
        shown.push_back(loading->textLoading->text());
        gameExists.push_back(control().uiGame != nullptr);
        previews.push_back(!theme::UISpritePool::Instance()->GetThemePreview(1).empty());
    }
    const std::vector<std::string> expected = {"10%", "10%", "15%", "20%", "30%", "35%", "40%", "45%", "55%",
                                               "60%", "65%", "75%", "80%", "81%", "82%", "83%", "84%", "85%",
                                               "86%", "87%", "88%", "89%", "90%", "91%", "92%", "93%", "94%",
                                               "95%", "96%", "97%", "98%", "99%", "99%"};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(gameExists[7]) << "no game screen before step 9";
    EXPECT_TRUE(gameExists[8]);
    EXPECT_FALSE(previews[10]) << "the theme previews load at the 75 % step";
    EXPECT_TRUE(previews.back());
    EXPECT_FALSE(loading->IsShow());
    EXPECT_TRUE(game().IsShow());
    EXPECT_TRUE(log.Contains("Load MainScene Complete!"));
    app->StepFrames(2);
    EXPECT_TRUE(game().isLogined);
    // The login flag is already set by now, so this call goes straight to waiting for the deal
    // lists that a worker thread reads.
    LoadToGame();
    Settle();
    EXPECT_TRUE(game().isPlayingGame) << "with no game to restore, the first showing deals one";
}

// A known winnable deal (a replay of the first start's deal), played to the win by taps and drags at
// the cards' positions on screen, with the seventh win of the player's life.
TEST_F(EndToEnd, AWinnableDealIsPlayedToTheWinThroughThePointer) {
    // Saved before the restart, which resets the data singletons, so that the new run starts from
    // six wins in the store and this game makes the seventh.
    nlohmann::json stats = {{"playtimes", 6}, {"wintimes", 6}, {"Allplaytimes", 6}, {"Allwintimes", 6}};
    data::GameSaveData::Instance()->Save("DataStatistics", stats.dump());
    Restart();
    LoadToGame();
    app->RunFor(2);  // the services come up
    Settle();
    ASSERT_TRUE(game().isPlayingGame);
    EXPECT_EQ(Text("textScore"), "0");
    EXPECT_EQ(Text("textMove"), "0");
    EXPECT_EQ(Text("textTime"), "00:00");
    app->RunFor(3);
    EXPECT_EQ(Text("textTime"), "00:00") << "the clock waits for the first touch";

    DealKnown();
    // DealKnown has just laid out this same deal. The plan must be solved for the draw count in
    // force, since with another count its stock moves would not fit the table.
    const solver::Deal deal = KnownDeal();
    const int drawCount = game().isDraw3Card ? 3 : 1;
    const solver::SolveResult plan = solver::solve(deal, drawCount);
    ASSERT_EQ(plan.verdict, solver::Verdict::Won) << solver::formatDealLine(deal);

    int score = 0;
    const double start = app->engine().time().unscaledTime;
    for (const solver::GameMove& m : plan.moves) {
        PlayMove(m.from, m.to, m.count);
        ASSERT_EQ(rule().history.moveList.back().from, m.from);
        // The floor at zero applies after each move, not to the final sum: from 20, entries of -3
        // and then 1 give 0 and then 20, whereas clamping only at the end would give 0.
        score = std::max(0, score + rule().history.moveList.back().score * 20);
        if (game().isWin) {
            break;
        }
    }
    Settle();
    ASSERT_TRUE(game().isWin);
    const int moves = static_cast<int>(plan.moves.size());
    const int seconds = game().timeNum;
    EXPECT_EQ(game().moveNum, moves);
    EXPECT_GT(seconds, 0);
    // The cast drops the fraction and the added second makes up for it: 83.7 seconds elapsed allow
    // a game clock of up to 84.
    EXPECT_LE(seconds, static_cast<int>(app->engine().time().unscaledTime - start) + 1);
    EXPECT_EQ(game().scoreNum, score + game::WinBonus(seconds, moves));
    EXPECT_EQ(Text("textScore"), std::to_string(game().scoreNum));

    const data::DataStatistics& statistics = *data::DataStatistics::Instance();
    EXPECT_EQ(statistics.WinTimes(), 7);
    EXPECT_EQ(statistics.PlayTimes(), 7);
    EXPECT_TRUE(Saved().savedCardListUC.empty()) << "a won game is not restored";
    const auto& unlocked = settings::DataSetting::Instance()->GetUnLockThemeBg();
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), 2), unlocked.end())
        << "the 7th win unlocks background 2";

    // The flag catches the case of no matching line, where the loop would pass without having
    // compared any score.
    bool complete = false;
    for (const nlohmann::json& line : AnalyticsLines("gameanalytics")) {
        if (line.value("type", "") == "progression" && line.value("status", "") == "complete") {
            complete = true;
            EXPECT_EQ(line.value("score", -1), game().scoreNum);
        }
    }
    EXPECT_TRUE(complete) << "the win was reported to the game analytics";
    bool wandReport = false;
    for (const nlohmann::json& line : AnalyticsLines("firebase")) {
        // The whole line is searched as text, so the event's name counts wherever in the line it
        // stands.
        wandReport = wandReport || line.dump().find("UseMagicWandInOneGame") != std::string::npos;
    }
    EXPECT_TRUE(wandReport);

    // Nothing of the won game comes back: the next start deals a new one.
    Restart();
    LoadToGame();
    Settle();
    EXPECT_EQ(game().moveNum, 0);
    for (const rules::UIWinSlot* foundation : rule().winSlot) {
        EXPECT_EQ(foundation->Count(), 0);
    }
}

}  // namespace
