#pragma once

#include <vector>

#include "dealgen/GameMove.h"
#include "dealgen/SolverState.h"

namespace dealgen {

// Turns the solver's moves into the game's: the draws and resets that bring a stock card to the
// waste top, and the foundation each suit occupies (an ace takes the first empty one).
std::vector<GameMove> expandSolution(const SolverState& initial, int drawCount,
                                     const std::vector<SolverMove>& path);

}  // namespace dealgen
