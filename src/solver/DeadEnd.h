#pragma once

#include "solver/SolverState.h"

namespace solver {

// True when some card can never reach its foundation, whatever is played: even with every stock
// card at hand, every king given an empty column and every uncovered card free to go anywhere it
// fits, the cards above it can never all leave (a card over a lower one of its suit with both
// places it could go beneath it, and longer rings of the same kind).
bool cannotBeWon(const SolverState& state);

}  // namespace solver
