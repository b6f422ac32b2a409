// The settled searches prove losses the others cannot reach.
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "solver/Cards.h"
#include "solver/GameTable.h"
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

using fixtures::cards;
using fixtures::column;

// Won (a table of `deal --count 3000 --seed 77`, the 10th, drawing three), and only by moving the
// three of diamonds from the four of spades onto the four of clubs so that the four of spades goes
// up. That move alone only trades the two fours' runs, which the settled search makes no step of:
// its step plays the four up as well, and without it the search calls the table lost at once.
TEST(SettledSearch, PlaysATwinUpFromBeneathTheRunItTradesAway) {
    Position p;
    p.drawCount = 3;
    p.columns = {column("", "TH 9C 8D"),
                 column("8S", "5H 4S 3D"),
                 column("", "KC"),
                 column("QS JD", "KH QC JH TC 9H 8C 7H"),
                 column("6D JS 9D", "5S 4H"),
                 column("2D 2C 3H", "4C"),
                 column("QH 7S 6S 3C QD TS", "KS")};
    p.stock = cards("TD KD 9S 5D 6H 6C");
    p.waste = cards("7C 8H JC 4D 7D 5C");
    p.foundations = {cards("AH 2H"), cards("AC"), cards("AD"), cards("AS 2S 3S")};
    ASSERT_EQ(checkPosition(p), "");
    const SolveResult settled = solveSettled(p);
    ASSERT_EQ(settled.verdict, Verdict::Won);
    EXPECT_EQ(checkSolution(p, settled.moves), "");
}

// Won (a table on the line of the 1,045th deal of `deal --count 3000 --seed 77`, drawing three).
// Settling lifts the three of clubs and the four of hearts beneath it; the three of spades can go
// up once the two of diamonds leaves it, and the only card left to take that two is the three of
// clubs, brought down with the four of hearts. So a step that brings cards down must lay on them a
// run that lies on a face-up card too, the card the run leaves going up within the step.
TEST(SettledSearch, BringsCardsDownToTakeTheRunOffATwin) {
    Position p;
    p.drawCount = 3;
    p.columns = {column("", "KH QC JD TC 9H 8C 7D 6C 5D 4S"),
                 column("", "KC QD JC TD 9S 8D 7S 6D 5C 4D 3S 2D"),
                 column("", "KD"),
                 column("9D", "TS"),
                 column("6S QS 4C", "5S 4H 3C"),
                 column("JS 6H AD", "QH"),
                 column("7H JH 3D", "7C")};
    p.stock = cards("8S");
    p.waste = cards("TH 5H 8H 9C KS");
    p.foundations = {cards("AC 2C"), cards("AS 2S"), cards("AH 2H 3H"), {}};
    ASSERT_EQ(checkPosition(p), "");
    const SolveResult settled = solveSettled(p);
    ASSERT_EQ(settled.verdict, Verdict::Won);
    EXPECT_EQ(checkSolution(p, settled.moves), "");
}

}  // namespace
}  // namespace solver
