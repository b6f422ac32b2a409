#pragma once

#include "solver/Position.h"

namespace rules {
class DataSolitaireRule;
}

namespace game {

// The table as it stands, every card known, as the solver reads it: plain codes that a worker
// thread may hold while the game goes on.
solver::Position PositionOf(const rules::DataSolitaireRule& rule, bool draw3);

}  // namespace game
