/*
 * Runs solve() on fixture deals and on seeded random ones, and checks the verdict, the move list
 * and the node count it returns. The winning move lists of the first two tests go through
 * checkSolution, where an empty string means the moves hold and any other text is a refusal. One
 * test turns that round and damages a good solution, so that the checker itself is shown to
 * refuse.
 */
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "solver/GameTable.h"
#include "solver/Random.h"

namespace solver {
namespace {

TEST(Solver, DrawModeDecidesTheKnownDeals) {
    struct Case {
        const std::string& line;
        int draw;
        Verdict verdict;
    };
    const Case cases[] = {
        {fixtures::kLostDrawingThreeOnly, 3, Verdict::Lost},
        {fixtures::kLostDrawingThreeOnly, 1, Verdict::Won},
        {fixtures::kLostBothWays, 3, Verdict::Lost},
        {fixtures::kLostBothWays, 1, Verdict::Lost},
    };
    for (const Case& c : cases) {
        Deal deal = fixtures::parse(c.line);
        SolveResult result = solve(deal, c.draw);
        EXPECT_EQ(result.verdict, c.verdict) << "draw " << c.draw << ": " << c.line;
        if (result.verdict == Verdict::Won) {
            EXPECT_EQ(checkSolution(deal, c.draw, result.moves), "");
        }
    }
}

// Random deals: every win replays through the move checker, and a deal won drawing three is
// never lost drawing one.
TEST(Solver, WinsReplayAndAgreeAcrossDrawModes) {
    // The fixed seed gives the same twelve deals on each run, so a failure can be repeated.
    Random random(11);
    SolveLimits limits;
    limits.maxNodes = 100'000;
    int won = 0;
    for (int k = 0; k < 12; ++k) {
        Deal deal = randomDeal(random);
        SolveResult three = solve(deal, 3, limits);
        SolveResult one = solve(deal, 1, limits);
        for (const auto& [draw, result] : {std::pair{3, &three}, std::pair{1, &one}}) {
            if (result->verdict != Verdict::Won)
                continue;
            ++won;
            EXPECT_EQ(checkSolution(deal, draw, result->moves), "") << formatDealLine(deal);
        }
        // The bound is "not Lost" rather than "Won" because 100,000 nodes may run out first and
        // leave Unknown.
        if (three.verdict == Verdict::Won) {
            EXPECT_NE(one.verdict, Verdict::Lost) << formatDealLine(deal);
        }
    }
    // Twelve deals in two modes give at most 24 wins. Thirteen or more mean some deal was won both
    // ways, so the comparison above has run at least once.
    EXPECT_GT(won, 12);
}

TEST(Solver, ADamagedSolutionIsRefused) {
    Deal deal = fixtures::parse(fixtures::kLostDrawingThreeOnly);
    SolveResult result = solve(deal, 1);
    ASSERT_EQ(result.verdict, Verdict::Won);
    // Each round takes a fresh copy, so exactly one move is missing: the first, the middle one or
    // the last.
    for (size_t drop : {size_t{0}, result.moves.size() / 2, result.moves.size() - 1}) {
        std::vector<GameMove> damaged = result.moves;
        damaged.erase(damaged.begin() + static_cast<long>(drop));
        EXPECT_NE(checkSolution(deal, 1, damaged), "") << "without move " << drop;
    }
}

TEST(Solver, StopsAtTheNodeLimitWithoutAVerdict) {
    SolveLimits limits;
    limits.maxNodes = 5;
    SolveResult result = solve(fixtures::parse(fixtures::kLostBothWays), 1, limits);
    EXPECT_EQ(result.verdict, Verdict::Unknown);
    // The count may run a little past maxNodes: with a limit of 5, up to 10 passes.
    EXPECT_LE(result.nodes, 10u);
}

TEST(Solver, SameDealSameAnswer) {
    Deal deal = fixtures::parse(fixtures::kLostDrawingThreeOnly);
    EXPECT_EQ(solve(deal, 1).moves, solve(deal, 1).moves);
}

}  // namespace
}  // namespace solver
