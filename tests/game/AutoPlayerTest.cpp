#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "app/AutoPlayer.h"
#include "data/DataStatistics.h"
#include "engine/Random.h"
#include "game/GameFixture.h"

namespace {

// The demo player on the real main scene, its touches queued on the headless screen.
class AutoPlayerTest : public GameFixture {
protected:
    // Plays until the player ends the run; false when it has not within `frames`.
    bool Play(app::AutoPlayer::Options options, int frames = 200000) {
        Begin(options);
        return Finish(frames);
    }
    void Begin(app::AutoPlayer::Options options, bool virtualClock = true) {
        // The same deals on every run: a random one may need more than the solver's node limit.
        engine::GetRandom().Seed(1);
        player = std::make_unique<app::AutoPlayer>(
            app->engine(), [this](const engine::InputEvent& e) { app->platform().Queue(e); }, options, out);
        player->onVirtualClock = virtualClock;
        app->engine().scheduler().Start(player->Run());
    }
    bool Finish(int frames = 200000) {
        for (int i = 0; i < frames && !app->engine().quitRequested(); ++i) {
            app->Step();
        }
        return app->engine().quitRequested();
    }

    std::ostringstream out;
    std::unique_ptr<app::AutoPlayer> player;
};

TEST_F(AutoPlayerTest, TheSolverLineWinsEveryGameThroughTheTouches) {
    // On the virtual clock only the node limit bounds the solver, so that a loaded machine
    // plays the same games: a time budget that no search fits in still plays the solver's line.
    ASSERT_TRUE(Play({2, 0, true, 1e-6}));
    ASSERT_EQ(player->results().size(), 2u);
    for (const app::AutoplayGame& g : player->results()) {
        EXPECT_TRUE(g.won);
        EXPECT_EQ(g.player, "solver");
        EXPECT_GT(g.moves, 50);
        EXPECT_GT(g.score, 0);
    }
    EXPECT_EQ(data::DataStatistics::Instance()->WinTimes(), 2);
    const std::string text = out.str();
    EXPECT_NE(text.find("game 1: won"), std::string::npos) << text;
    EXPECT_NE(text.find("game 2: won"), std::string::npos) << text;
    EXPECT_NE(text.find("autoplay: 2 of 2 games won (100%)"), std::string::npos) << text;
}

// In the window the solver thinks on a worker thread: the frames go on while it does, and its
// plan is played once it comes. The solver here waits at a gate the test opens; a frame that
// waited for it would hang until the gate gives up.
TEST_F(AutoPlayerTest, InTheWindowTheFramesGoOnWhileTheSolverThinks) {
    std::atomic<bool> thinking = false;
    std::atomic<bool> open = false;
    std::atomic<bool> gaveUp = false;
    const auto gated = [&](const solver::Position& table, const solver::SolveLimits& limits) {
        thinking = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!open && !*limits.cancel && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        gaveUp = !open;
        return game::SolveTable(table, limits);
    };
    Begin({1, 0, true, 0, gated}, false);
    for (int frame = 0; frame < 1000 && !thinking; ++frame) {
        app->Step();
    }
    ASSERT_TRUE(thinking);
    app->StepFrames(60);
    EXPECT_FALSE(gaveUp) << "a frame waited for the solver";
    EXPECT_EQ(game::UIControl::gUIControl->uiGame->moveNum, 0) << "no move before the plan comes";

    open = true;
    ASSERT_TRUE(Finish());
    ASSERT_EQ(player->results().size(), 1u);
    EXPECT_TRUE(player->results()[0].won);
    EXPECT_EQ(player->results()[0].player, "solver");
}

TEST_F(AutoPlayerTest, TheSimplePlayerPlaysUntilItWinsOrGivesUp) {
    ASSERT_TRUE(Play({3, 0, false}));
    ASSERT_EQ(player->results().size(), 3u);
    int won = 0;
    for (const app::AutoplayGame& g : player->results()) {
        EXPECT_EQ(g.player, "simple");
        EXPECT_GT(g.moves, 0);
        won += g.won ? 1 : 0;
    }
    EXPECT_EQ(data::DataStatistics::Instance()->WinTimes(), won);
    EXPECT_NE(out.str().find("autoplay: " + std::to_string(won) + " of 3 games won"), std::string::npos)
        << out.str();
}

}  // namespace
