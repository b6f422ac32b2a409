#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "game/WinnableSearch.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace table {
class UICard;
}

namespace game {
class UIGame;
}

namespace app {

// How one game of the demo ended.
struct AutoplayGame {
    bool won = false;
    int moves = 0;
    int score = 0;
    int seconds = 0;
    // "solver" when a solver's line was played, "simple" for the player's own choices.
    std::string player;
};

// The demo player: deals `games` classic games one after another and plays each through the
// input layer, with taps and drags at the cards' places on screen, the way a finger would. It
// plays the solver's line when the solver wins the deal within its limits, and otherwise makes
// its own simple choices (foundations first, then moves that turn a card, waste plays, the
// stock), giving up after a pass through the stock without progress. It writes one line per
// game and a summary, then ends the run.
class AutoPlayer {
public:
    using Inject = std::function<void(const engine::InputEvent&)>;

    struct Options {
        int games = 1;
        // Real seconds to wait after each move (0 on the virtual clock).
        double pause = 0;
        // Without the solver every game is played by the simple choices.
        bool useSolver = true;
        // How long the solver may think about a deal (0: only its node limit counts); on a
        // virtual clock only the node limit counts.
        double solverMilliseconds = 3000;
        // What plans a deal, on a worker thread.
        game::WinnableCheck solve = game::SolveTable;
    };

    AutoPlayer(engine::Engine& engine, Inject inject, Options options, std::ostream& out);

    engine::Task Run();
    const std::vector<AutoplayGame>& results() const { return results_; }

    // Read from the platform; tests clear it to imitate the window. On a virtual clock the run
    // waits for the solver at once, so that two runs play the same games; in the window the
    // frames go on while it thinks.
    bool onVirtualClock = false;

private:
    engine::Task PlayGame();
    engine::Task PlaySolverLine(bool& finished);
    engine::Task PlaySimple();
    engine::Task FinishWithAutoComplete();
    // One planned move: a tap where a tap goes to `to`, else a drag.
    engine::Task MakeMove(int from, int to, int count);
    engine::Task Tap(engine::Vec2 screen);
    engine::Task Drag(const table::UICard& card, engine::Vec2 toScreen);
    engine::Task WaitForRest();
    bool Simple(bool& progress, bool& giveUp);
    engine::Vec2 CardPoint(const table::UICard& card) const;
    engine::Vec2 NodePoint(const engine::Node& node) const;
    void CloseDialogs();
    void Report(const AutoplayGame& game, int number);
    void Summary();
    game::UIGame& Game() const;

    engine::Engine& engine_;
    Inject inject_;
    Options options_;
    std::ostream& out_;
    std::vector<AutoplayGame> results_;
    std::string player_;
    game::WinnableSearch solver_;
};

}  // namespace app
