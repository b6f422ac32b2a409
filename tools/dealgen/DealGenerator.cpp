/*
 * Draws random deals and keeps those that pass the tests for the requested kind, counting the
 * outcomes in the caller's statistics. Each candidate comes from one random stream, rejected ones
 * included, so changing a test changes which deals follow for a seed.
 */
#include "dealgen/DealGenerator.h"

#include "dealgen/GreedyPlayer.h"
#include "solver/GameTable.h"
#include "solver/Random.h"

namespace dealgen {

using namespace solver;

std::optional<DealKind> parseDealKind(std::string_view name) {
    if (name == "ey")
        return DealKind::Winnable;
    if (name == "sd")
        return DealKind::Daily;
    if (name == "first")
        return DealKind::First;
    return std::nullopt;
}

bool acceptDeal(const Deal& deal, DealKind kind, const SolveLimits& limits, GenerationStats& stats) {
    ++stats.tried;
    // The greedy test runs first, so a deal it refuses costs no solver search.
    if (kind == DealKind::First && !greedyPlayerWins(deal)) {
        ++stats.rejectedByGreedy;
        return false;
    }
    SolveResult result = solve(deal, 3, limits);
    if (result.verdict == Verdict::Lost)
        ++stats.lost;
    if (result.verdict == Verdict::Unknown)
        ++stats.unknown;
    // Unknown is refused like Lost: a search that reached no answer proves nothing.
    if (result.verdict != Verdict::Won)
        return false;
    if (!checkSolution(deal, 3, result.moves).empty()) {
        ++stats.checkFailed;
        return false;
    }
    ++stats.accepted;
    return true;
}

std::vector<std::string> generateDeals(DealKind kind, size_t count, uint64_t seed, const SolveLimits& limits,
                                       GenerationStats& stats,
                                       const std::function<void(const GenerationStats&)>& progress) {
    Random random(seed);
    std::vector<std::string> lines;
    // Only accepted deals end the loop, so it runs on for as long as the limits let none through;
    // a count of 0 returns at once.
    while (lines.size() < count) {
        Deal deal = randomDeal(random);
        if (acceptDeal(deal, kind, limits, stats)) {
            lines.push_back(formatDealLine(deal));
            progress(stats);
        }
    }
    return lines;
}

}  // namespace dealgen
