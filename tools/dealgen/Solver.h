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
    double maxMilliseconds = 0;  // 0: no time limit
    size_t maxTableSlots = size_t{1} << 25;
};

struct SolveResult {
    Verdict verdict = Verdict::Unknown;
    std::vector<GameMove> moves;  // the winning moves as the game plays them, when won
    uint64_t nodes = 0;
    double milliseconds = 0;
};

// Decides a deal with every card known and unlimited passes through the stock.
SolveResult solve(const Deal& deal, int drawCount, const SolveLimits& limits = {});

}  // namespace dealgen
