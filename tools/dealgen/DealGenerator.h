#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/DealLine.h"
#include "solver/Solver.h"

namespace dealgen {

// "ey" and "sd": proven winnable drawing three. "first": also won by the greedy player drawing one.
enum class DealKind { Winnable, Daily, First };

std::optional<DealKind> parseDealKind(std::string_view name);

struct GenerationStats {
    uint64_t tried = 0;
    uint64_t accepted = 0;
    uint64_t rejectedByGreedy = 0;
    uint64_t lost = 0;
    uint64_t unknown = 0;
    uint64_t checkFailed = 0;  // won by the solver but refused by the move checker
};

// Decides whether a deal may go into a file of this kind; a won deal's moves are checked.
bool acceptDeal(const solver::Deal& deal, DealKind kind, const solver::SolveLimits& limits,
                GenerationStats& stats);

// Draws random deals from `seed` until `count` are accepted; the same seed gives the same lines.
std::vector<std::string> generateDeals(DealKind kind, size_t count, uint64_t seed,
                                       const solver::SolveLimits& limits, GenerationStats& stats,
                                       const std::function<void(const GenerationStats&)>& progress);

}  // namespace dealgen
