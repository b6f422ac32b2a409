#pragma once

#include "solver/SolverState.h"

namespace solver {

// True when some card can never reach its foundation, whatever is played: even with every
// uncovered card free to go anywhere it fits, the cards above it can never all leave (a card over
// a lower one of its suit with both places it could go beneath it, and longer rings of the same
// kind). A king moves only to a column that can be emptied, and drawing three a stock card is
// at hand only where the draws bring it, or once the card after it or cards before it can leave.
// Two twins (same colour and rank) with only one of their places free at a time take it in turn,
// and a card in the stock or on a foundation holds another only once it can be laid in a column.
bool cannotBeWon(const SolverState& state, int drawCount);

}  // namespace solver
