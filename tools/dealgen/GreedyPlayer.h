#pragma once

#include "solver/DealLine.h"

namespace dealgen {

// A player without search, drawing one: foundation moves first, then moves that turn a face-down
// card, then waste plays, else draw (or reset). True when it wins the deal.
bool greedyPlayerWins(const solver::Deal& deal);

}  // namespace dealgen
