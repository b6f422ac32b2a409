// The settled searches prove losses the others cannot reach.
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "solver/Solver.h"

namespace solver {
namespace {

// Found among random deals (`deal --count 3000 --seed 77`, the 1,702nd): lost drawing three, and
// its relaxed game is won, so only a search that keeps the suits can prove it.
const std::string kLostWithTheRelaxedGameWon =
    "0-11|1-2 2-2|1-10 0-5 3-12|0-2 2-3 3-1 3-3|3-7 3-8 3-5 0-13 3-4|1-8 3-2 1-13 0-12 2-7 1-3|0-3 2-11 3-13 "
    "0-6 0-9 0-7 1-5|2-10 1-12 1-7 3-9 3-10 0-10 1-1 1-4 2-9 1-11 3-6 1-9 0-8 2-1 2-6 0-1 0-4 2-8 2-12 2-4 "
    "3-11 2-5 1-6 2-13";

TEST(SettledSearch, ProvesALossWhoseRelaxedGameIsWon) {
    const Deal deal = fixtures::parse(kLostWithTheRelaxedGameWon);
    const SolveResult relaxed = solveRelaxed(deal, 3);
    EXPECT_EQ(relaxed.verdict, Verdict::Unknown);
    EXPECT_LT(relaxed.nodes, SolveLimits{}.maxNodes) << "the relaxed game is won, not searched through";

    SolveLimits few;
    few.maxNodes = 100'000;
    EXPECT_EQ(solveSettled(deal, 3, few).verdict, Verdict::Lost);
    EXPECT_EQ(solveExhaustively(deal, 3).verdict, Verdict::Lost);
}

}  // namespace
}  // namespace solver
