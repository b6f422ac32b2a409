/*
 * Brings the game to a known table at several screen shapes, languages and layouts and writes the
 * frame it draws as a PNG. A test first sets what the scene reads as it loads and restarts, then
 * deals, plays moves and shoots last, since each step works on the table the one before left. The
 * checks cover the writing of the picture and the size of its draw list, not how it looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/GameFixture.h"
#include "game/LosingTable.h"
#include "platform/sdl/RenderToPng.h"
#include "settings/DataSetting.h"
#include "solver/DealLine.h"
#include "solver/Solver.h"

namespace {

// Pictures of the game screen as a player sees it, written to the build folder's "screens" (the
// README shows copies of them). Each must show a table, not a blank or half-drawn screen.
class Screens : public GameFixture {
protected:
    static std::string Path(const std::string& name) {
        const std::string dir = std::string(KLONDIKE_BINARY_DIR) + "/screens";
        std::filesystem::create_directories(dir);
        return dir + "/" + name;
    }

    // A failed ASSERT in this or the other helpers leaves only that helper; the test that called
    // it runs on.
    void Deal() {
        LoadToGame();
        DealNewGame();
        ASSERT_TRUE(game().isPlayingGame);
        DealKnown();
    }

    // Plays the first `count` moves of the solver's plan.
    void PlaySome(size_t count) {
        // The plan starts from the untouched known deal, so this must follow Deal() with no move
        // in between. It is solved for the game's own draw mode, and a plan shorter than `count`
        // is played to its end.
        const solver::Deal deal = KnownDeal();
        const solver::SolveResult plan = solver::solve(deal, game().isDraw3Card ? 3 : 1);
        ASSERT_EQ(plan.verdict, solver::Verdict::Won);
        for (size_t i = 0; i < count && i < plan.moves.size(); ++i) {
            PlayMove(plan.moves[i].from, plan.moves[i].to, plan.moves[i].count);
        }
        app->RunFor(1);
    }

    // Switches the winnable status on and waits for its verdict on the table as it is.
    void ShowWinnable() {
        settings::DataSetting::Instance()->SetShowWinnable(true);
        game().RefreshWinnable();
        Settle();
        // The search pointer may be null, so it is tested on each turn. Waiting lets the worker
        // finish, and the frames after it let the screen fetch the verdict; 200 turns of 0.1 s end
        // the wait after 20 s of game time.
        for (int i = 0; i < 200 && game().IsWinnablePending(); ++i) {
            if (game::WinnableSearch* search = game().GetWinnableSearch()) {
                search->WaitUntilIdle();
            }
            app->RunFor(0.1);
        }
        app->RunFor(0.5);
        ASSERT_TRUE(game().mWinnable->activeInHierarchy());
    }

    void Shoot(const std::string& name) {
        // The new frame is asked for before the single step, so that the draw list read below
        // shows the table as it now stands.
        app->engine().RequestFrame();
        engine::MarkSceneDirty();
        app->Step();
        ASSERT_TRUE(platform::RenderToPng(app->engine().lastDrawList(), Path(name)));
        EXPECT_GT(app->engine().lastDrawList().commands.size(), 100u) << "cards, piles and the bar";
    }
};

TEST_F(Screens, AFreshDealOnTheReferenceScreen) {
    Deal();
    Shoot("fresh-deal-720x1280.png");
}

TEST_F(Screens, AGameInProgressOnATallPhone) {
    Restart({1080, 2400});
    Deal();
    PlaySome(30);
    Shoot("in-progress-1080x2400.png");
}

TEST_F(Screens, AGameInProgressOnATablet) {
    Restart({1536, 2048});
    Deal();
    PlaySome(30);
    Shoot("in-progress-1536x2048.png");
}

TEST_F(Screens, TheWinnableStatusAtEachShape) {
    for (const engine::Vec2 screen : {engine::Vec2{720, 1280}, {1080, 2400}, {1536, 2048}}) {
        Restart(screen);
        Deal();
        PlaySome(30);
        ShowWinnable();
        Shoot("winnable-" + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + ".png");
    }
}

TEST_F(Screens, ATableThatCanNoLongerBeWonInRussian) {
    settings::DataSetting::Instance()->SetLanguage(settings::Language::Russian);
    Restart();
    Deal();
    // Set after the deal and before the verdict is sought, because whether a table can be won
    // depends on the draw mode.
    game().isDraw3Card = true;
    Lay(kBeforeTheLosingMove);
    PlayMove(kLosingFrom, kLosingTo, kLosingCount);
    ShowWinnable();
    Shoot("not-winnable-ru-720x1280.png");
}

TEST_F(Screens, TheLeftHandedLayout) {
    settings::DataSetting::Instance()->SetGameHandType(true);
    Restart();
    Deal();
    PlaySome(20);
    Shoot("left-hand-720x1280.png");
}

}  // namespace
