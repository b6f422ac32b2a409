#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dealgen/DealLine.h"
#include "dealgen/GameMove.h"

namespace dealgen {

enum class Verdict { Won, Lost, Unknown };

const char* toString(Verdict verdict);

struct SolveLimits {
    uint64_t maxNodes = 20'000'000;
    double maxMilliseconds = 0;              // 0: no time limit
    size_t maxTableSlots = size_t{1} << 25;  // shared by all the searches of one deal
};

struct SolveResult {
    Verdict verdict = Verdict::Unknown;
    std::vector<GameMove> moves;  // the winning moves as the game plays them, when won
    uint64_t nodes = 0;
    double milliseconds = 0;
};

// Decides a deal with every card known and unlimited passes through the stock.
SolveResult solve(const Deal& deal, int drawCount, const SolveLimits& limits = {});

// The slow check of the others: one complete search over every single move, without paired
// moves, merged waste lengths, the dead-end check or the relaxed game.
SolveResult solveExhaustively(const Deal& deal, int drawCount, const SolveLimits& limits = {});

// Searches only the relaxed game, in which face-up twins may stand in for each other: lost when
// it cannot be won, otherwise unknown. `solve` runs it by turns with its other searches.
SolveResult solveRelaxed(const Deal& deal, int drawCount, const SolveLimits& limits = {});

}  // namespace dealgen
