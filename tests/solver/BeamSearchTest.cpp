#include <gtest/gtest.h>

#include "Fixtures.h"
#include "solver/GameTable.h"
#include "solver/Random.h"
#include "solver/Solver.h"

namespace solver {
namespace {

// Deals that the depth first searches win only after 900,000 nodes or more: of `deal --count 500
// --seed 2` the 53rd and 178th drawing three, the 230th drawing one (3,000,000 nodes or more, the
// last 28,000,000), of `--seed 1` the 464th drawing three. The beam alone wins them in 10,264,
// 27,314, 22,232 and 23,772 nodes; without its second beam of the first width, whose score sees
// the columns waiting for face-down cards, the last three took it 76,491, 54,274 and 228,325.
TEST(BeamSearch, WinsHardDealsWithinAFewNodes) {
    struct Case {
        const char* line;
        int draw;
    };
    const Case cases[] = {
        {"1-8|2-6 3-7|0-2 0-5 1-7|3-9 1-12 2-1 3-2|1-11 2-5 2-12 1-5 0-9|1-10 3-6 2-10 1-4 1-13 0-7|1-9 3-12 "
         "1-6 "
         "2-8 2-4 3-1 3-11|0-8 1-3 3-3 0-10 3-10 2-3 0-4 1-2 0-11 3-13 0-13 2-13 0-3 3-4 2-2 2-11 3-5 0-1 "
         "2-7 "
         "3-8 0-6 2-9 0-12 1-1",
         3},
        {"3-4|0-10 1-10|0-2 2-2 3-10|3-1 3-2 1-2 0-13|2-8 3-11 2-4 3-7 2-11|0-5 2-13 1-13 0-11 0-6 0-9|2-7 "
         "3-8 "
         "0-1 3-13 2-6 2-5 2-12|0-7 3-5 3-3 1-12 1-1 3-12 1-5 1-4 3-6 2-9 0-4 2-10 0-3 1-6 1-7 1-9 1-8 1-11 "
         "0-8 "
         "2-3 3-9 1-3 2-1 0-12",
         3},
        {"2-1|0-2 1-6|3-9 3-6 2-11|0-5 2-5 2-6 0-8|1-5 1-11 0-11 2-7 2-13|1-13 0-13 2-8 1-8 2-12 1-12|2-2 "
         "2-9 "
         "3-13 0-7 3-12 3-7 0-6|0-4 3-8 2-10 3-2 1-4 1-2 3-1 1-7 1-3 0-1 0-9 3-10 3-5 3-4 0-12 2-4 2-3 3-3 "
         "3-11 "
         "1-1 1-9 0-3 0-10 1-10",
         1},
        {"3-5|2-9 0-2|1-9 2-3 2-12|2-8 0-1 1-7 1-13|1-6 2-4 1-3 0-10 1-5|3-6 1-8 3-4 3-7 2-7 0-11|2-1 0-7 "
         "3-8 0-12 2-11 2-10 3-12|0-4 0-13 3-2 1-1 0-3 2-13 2-6 3-9 2-2 0-8 2-5 3-10 0-6 0-5 1-4 3-11 3-13 "
         "1-12 1-10 0-9 1-11 1-2 3-3 3-1",
         3},
    };
    SolveLimits limits;
    limits.maxNodes = 30'000;
    for (const Case& c : cases) {
        Deal deal = fixtures::parse(c.line);
        SolveResult result = solveByBeam(deal, c.draw, limits);
        ASSERT_EQ(result.verdict, Verdict::Won) << "draw " << c.draw << ": " << c.line;
        EXPECT_EQ(checkSolution(deal, c.draw, result.moves), "") << c.line;
    }
}

// Every line the beam returns replays through the move checker, and a beam that finds nothing
// never calls a deal lost: it drops states, so it proves nothing.
TEST(BeamSearch, EveryWinReplaysAndNoLossIsClaimed) {
    Random random(23);
    SolveLimits limits;
    limits.maxNodes = 50'000;
    int won = 0;
    for (int k = 0; k < 12; ++k) {
        Deal deal = randomDeal(random);
        for (int draw : {3, 1}) {
            SolveResult result = solveByBeam(deal, draw, limits);
            EXPECT_NE(result.verdict, Verdict::Lost) << formatDealLine(deal);
            EXPECT_LE(result.nodes, limits.maxNodes);
            if (result.verdict != Verdict::Won)
                continue;
            ++won;
            EXPECT_EQ(checkSolution(deal, draw, result.moves), "") << formatDealLine(deal);
        }
    }
    EXPECT_GT(won, 12);
    for (int draw : {3, 1}) {
        EXPECT_EQ(solveByBeam(fixtures::parse(fixtures::kLostBothWays), draw, limits).verdict,
                  Verdict::Unknown);
    }
}

}  // namespace
}  // namespace solver
