#pragma once

#include <vector>

#include "solver/GameMove.h"
#include "solver/Position.h"
#include "solver/SolverState.h"

namespace solver {

// Turns the solver's moves into the game's: the draws and resets that bring a stock card to the
// waste top, and the foundation each suit occupies (an ace takes the first empty one). `path`
// starts from `start`.
std::vector<GameMove> expandSolution(const Position& start, const std::vector<SolverMove>& path);

}  // namespace solver
