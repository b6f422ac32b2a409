// The relaxed game lets two face-up twins stand in for each other, and nothing more.
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "solver/Cards.h"
#include "solver/GameTable.h"
#include "solver/Solver.h"
#include "solver/SolverState.h"

namespace solver {
namespace {

const int kSevenOfSpades = cardOf(0, 7);
const int kSevenOfClubs = cardOf(2, 7);
const int kEightOfHearts = cardOf(1, 8);
const int kEightOfDiamonds = cardOf(3, 8);

void lay(SolverColumn& column, std::initializer_list<int> cards, int down = 0) {
    column.size = 0;
    for (int card : cards)
        column.cards[column.size++] = static_cast<uint8_t>(card);
    column.down = static_cast<uint8_t>(down);
}

// Both black sevens face up on the red eights; clubs has reached six, spades nothing yet.
SolverState twinsFaceUp(int onHearts, int onDiamonds) {
    SolverState s;
    lay(s.columns[0], {kEightOfHearts, onHearts});
    lay(s.columns[1], {kEightOfDiamonds, onDiamonds});
    s.foundation[2] = 6;
    return s;
}

TEST(RelaxedGame, OnlyAFaceUpTwinGoesToItsTwinsFoundation) {
    SolverState s = twinsFaceUp(kSevenOfSpades, kSevenOfClubs);
    EXPECT_EQ(foundationFor(s, kSevenOfSpades, false), -1);
    EXPECT_EQ(foundationFor(s, kSevenOfSpades, true), 2);
    EXPECT_EQ(foundationFor(s, kSevenOfClubs, true), 2);

    SolverState hidden = s;
    lay(hidden.columns[1], {kSevenOfClubs, kEightOfDiamonds}, 1);
    EXPECT_EQ(foundationFor(hidden, kSevenOfSpades, true), -1) << "its twin is face down";

    SolverState inStock = s;
    lay(inStock.columns[1], {kEightOfDiamonds});
    inStock.talon[inStock.talonSize++] = static_cast<uint8_t>(kSevenOfClubs);
    EXPECT_EQ(foundationFor(inStock, kSevenOfSpades, true), -1) << "its twin is in the stock";
}

TEST(RelaxedGame, FaceUpTwinsTradePlacesAndShareAKey) {
    SolverState s = twinsFaceUp(kSevenOfSpades, kSevenOfClubs);
    SolverState traded = twinsFaceUp(kSevenOfClubs, kSevenOfSpades);
    EXPECT_NE(stateKey(s, 3, true), stateKey(traded, 3, true));
    EXPECT_EQ(relaxedStateKey(s, 3), relaxedStateKey(traded, 3));

    playAsTwin(s, kSevenOfSpades);
    EXPECT_EQ(s.columns[0].top(), kSevenOfClubs);
    EXPECT_EQ(s.columns[1].top(), kSevenOfSpades);

    SolverState hidden = twinsFaceUp(kSevenOfSpades, kSevenOfClubs);
    lay(hidden.columns[1], {kSevenOfClubs, kEightOfDiamonds}, 1);
    SolverState otherHidden = hidden;
    lay(otherHidden.columns[0], {kEightOfHearts, kSevenOfClubs});
    lay(otherHidden.columns[1], {kSevenOfSpades, kEightOfDiamonds}, 1);
    EXPECT_NE(relaxedStateKey(hidden, 3), relaxedStateKey(otherHidden, 3)) << "a face-down twin stays itself";
}

// Found among random deals (`deal --count 3000 --seed 77`, the 1,438th): won drawing one. Early on
// the two of diamonds lies on a face-down card and the two of hearts on another; the relaxed game
// once played the two of hearts' foundation from whichever column came first, turning the card
// under the two of diamonds where the game's line turns the one under the two of hearts, and so
// called the deal lost.
TEST(RelaxedGame, NeverPlaysATwinUpUnaskedWhileItsTwinCouldStandIn) {
    const Deal deal = fixtures::parse(
        "0-13|2-6 1-6|0-3 2-7 2-5|2-13 2-8 1-8 0-2|0-12 0-1 3-7 3-3 0-10|3-6 1-12 2-12 3-11 3-5 2-2|0-4 1-11 "
        "2-3 2-4 2-9 1-2 0-9|3-12 1-7 1-5 1-13 2-10 1-9 3-2 0-7 3-4 3-10 1-1 1-10 2-1 2-11 0-11 1-3 0-5 0-6 "
        "1-4 3-1 3-9 0-8 3-8 3-13");
    const SolveResult won = solve(deal, 1);
    ASSERT_EQ(won.verdict, Verdict::Won);
    EXPECT_EQ(checkSolution(deal, 1, won.moves), "");
    EXPECT_NE(solveRelaxed(deal, 1).verdict, Verdict::Lost);
    EXPECT_NE(solveSettled(deal, 1, {}, true).verdict, Verdict::Lost);
}

}  // namespace
}  // namespace solver
