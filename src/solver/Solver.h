#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/DealLine.h"
#include "solver/GameMove.h"
#include "solver/Position.h"

namespace solver {

enum class Verdict { Won, Lost, Unknown };

const char* toString(Verdict verdict);

struct SolveLimits {
    uint64_t maxNodes = 20'000'000;
    double maxMilliseconds = 0;              // 0: no time limit
    size_t maxTableSlots = size_t{1} << 25;  // shared by all the searches of one deal
    // Another thread may set it to stop the search soon; the answer is then unknown.
    const std::atomic<bool>* cancel = nullptr;
};

struct SolveResult {
    Verdict verdict = Verdict::Unknown;
    std::vector<GameMove> moves;  // the winning moves as the game plays them, when won
    uint64_t nodes = 0;
    double milliseconds = 0;
    // The search that gave the verdict ("focused", "focused-settled", "relaxed",
    // "complete-settled", "complete", "complete-last", "dead-end"), or "-" when unknown.
    const char* decidedBy = "-";
};

// Decides a deal with every card known and unlimited passes through the stock.
SolveResult solve(const Deal& deal, int drawCount, const SolveLimits& limits = {});

// Whether a table in play can still be won, its moves starting from that table. A position that
// checkPosition refuses is unknown. Each call keeps its own state, so searches may run on several
// threads at once.
SolveResult solve(const Position& position, const SolveLimits& limits = {});

// The slow check of the others: one complete search over every single move, without paired
// moves, merged waste lengths, the dead-end check or the relaxed game.
SolveResult solveExhaustively(const Deal& deal, int drawCount, const SolveLimits& limits = {});

// Searches only the game with every state settled (see SettledSearch.h): won with the moves from
// that table, lost when searched through, otherwise unknown. `relaxed`: the relaxed game settled,
// which is never won.
SolveResult solveSettled(const Deal& deal, int drawCount, const SolveLimits& limits = {},
                         bool relaxed = false);
SolveResult solveSettled(const Position& position, const SolveLimits& limits = {}, bool relaxed = false);

// Searches only with the beam search of `solve` (see BeamSearch.h): won with the moves from the
// dealt table, otherwise unknown, since the beam drops states.
SolveResult solveByBeam(const Deal& deal, int drawCount, const SolveLimits& limits = {});

// Searches only the relaxed game, in which face-up twins may stand in for each other: lost when
// it cannot be won, otherwise unknown. `solve` runs it by turns with its other searches.
SolveResult solveRelaxed(const Deal& deal, int drawCount, const SolveLimits& limits = {});
SolveResult solveRelaxed(const Position& position, const SolveLimits& limits = {});

}  // namespace solver
