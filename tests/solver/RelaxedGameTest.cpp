// The relaxed game lets two face-up twins stand in for each other, and nothing more.
#include <gtest/gtest.h>

#include "solver/Cards.h"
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

}  // namespace
}  // namespace solver
