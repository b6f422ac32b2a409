#pragma once

#include <cstdint>
#include <functional>

#include "solver/Position.h"
#include "solver/Solver.h"

namespace dealgen {

// A search for checking loss verdicts, written apart from the solver: its own table, every move
// the rules allow one at a time (only the stock's draws folded into the card they bring up), no
// pruning and no key merging any two tables. It visits tables level by level, a level being how
// many cards are still face down or in the stock and waste. No move raises the level, so once a
// level is searched through none of its tables can come again and they are dropped: memory holds
// two levels at a time, never the whole game. A table with nothing face down and the stock used
// up is won (its columns are runs that play out), so reaching level 0 is a win.
struct LevelSearchResult {
    solver::Verdict verdict = solver::Verdict::Unknown;
    uint64_t tables = 0;       // distinct tables visited
    uint64_t widestLevel = 0;  // the most tables of one level
    double milliseconds = 0;
};

// Unknown when the two levels in memory would hold more than `maxLevelTables` tables, or
// `maxTables` have been visited. `onLevel` hears of each level searched through.
LevelSearchResult searchByLevels(const solver::Position& start, uint64_t maxTables, uint64_t maxLevelTables,
                                 const std::function<void(int level, uint64_t tables)>& onLevel = {});

}  // namespace dealgen
