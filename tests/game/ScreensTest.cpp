#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/GameFixture.h"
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

    void Deal() {
        LoadToGame();
        DealNewGame();
        ASSERT_TRUE(game().isPlayingGame);
        DealKnown();
    }

    // Plays the first `count` moves of the solver's plan.
    void PlaySome(size_t count) {
        const solver::Deal deal = KnownDeal();
        const solver::SolveResult plan = solver::solve(deal, game().isDraw3Card ? 3 : 1);
        ASSERT_EQ(plan.verdict, solver::Verdict::Won);
        for (size_t i = 0; i < count && i < plan.moves.size(); ++i) {
            PlayMove(plan.moves[i].from, plan.moves[i].to, plan.moves[i].count);
        }
        app->RunFor(1);
    }

    void Shoot(const std::string& name) {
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

TEST_F(Screens, TheLeftHandedLayout) {
    settings::DataSetting::Instance()->SetGameHandType(true);
    Restart();
    Deal();
    PlaySome(20);
    Shoot("left-hand-720x1280.png");
}

}  // namespace
