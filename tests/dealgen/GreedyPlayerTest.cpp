/*
 * Checks that the greedy player claims no win on a deal lost in both draw modes.
 */
#include "dealgen/GreedyPlayer.h"

#include <gtest/gtest.h>

#include "solver/Fixtures.h"

namespace dealgen {
namespace {

TEST(GreedyPlayer, LosesWhatCannotBeWon) {
    EXPECT_FALSE(greedyPlayerWins(solver::fixtures::parse(solver::fixtures::kLostBothWays)));
}

}  // namespace
}  // namespace dealgen
