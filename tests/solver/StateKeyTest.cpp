// The table key of a state: states that play alike share it, and no two others do.
#include <gtest/gtest.h>

#include <set>

#include "solver/Cards.h"
#include "solver/SolverState.h"

namespace solver {
namespace {

// `down` face-down cards (which ones the deal decides, so any will do) under `faceUp`.
void lay(SolverColumn& column, int down, std::initializer_list<int> faceUp) {
    column.size = 0;
    for (int k = 0; k < down; ++k)
        column.cards[column.size++] = static_cast<uint8_t>(k);
    for (int card : faceUp)
        column.cards[column.size++] = static_cast<uint8_t>(card);
    column.down = static_cast<uint8_t>(down);
}

// One card face up on each number of face-down cards in each column, the rest of the table empty:
// the face-down cards of a column are its own, so only the columns with none face down are
// alike. A key that mixed the count of face-down cards and the first face-up card with one xor
// merged some of these (three face down under the 24 and four under the 29, both in the seventh
// column), and a search took the second for the first and cut off its winning line.
TEST(StateKey, OnlyColumnsWithNothingFaceDownAreAlike) {
    for (bool relaxed : {false, true}) {
        std::set<uint64_t> keys;
        std::set<uint64_t> bare;
        for (int c = 0; c < kColumnCount; ++c) {
            for (int down = 0; down < kColumnCount; ++down) {
                for (int card = 0; card < kCardCount; ++card) {
                    SolverState s;
                    lay(s.columns[c], down, {card});
                    uint64_t key = relaxed ? relaxedStateKey(s, 3) : stateKey(s, 3, true);
                    keys.insert(key);
                    if (down == 0 && c == 0) {
                        bare.insert(key);
                    } else if (down == 0) {
                        EXPECT_TRUE(bare.count(key)) << "column " << c << ", card " << card;
                    }
                }
            }
        }
        EXPECT_EQ(keys.size(), size_t{kCardCount + kColumnCount * (kColumnCount - 1) * kCardCount})
            << (relaxed ? "relaxed" : "plain");
    }
}

TEST(StateKey, FaceUpCardsCountInOrderAndWhereTheyLie) {
    const int kKingOfSpades = cardOf(0, 13);
    const int kQueenOfHearts = cardOf(1, 12);
    const int kJackOfClubs = cardOf(2, 11);
    SolverState s;
    lay(s.columns[0], 0, {kKingOfSpades, kQueenOfHearts});
    lay(s.columns[1], 2, {kJackOfClubs});
    SolverState swapped;
    lay(swapped.columns[2], 0, {kKingOfSpades, kQueenOfHearts});
    lay(swapped.columns[1], 2, {kJackOfClubs});
    EXPECT_EQ(stateKey(s, 3, true), stateKey(swapped, 3, true)) << "a bare column may lie anywhere";

    SolverState reversed;
    lay(reversed.columns[0], 0, {kQueenOfHearts, kKingOfSpades});
    lay(reversed.columns[1], 2, {kJackOfClubs});
    SolverState moved;
    lay(moved.columns[0], 0, {kKingOfSpades, kQueenOfHearts, kJackOfClubs});
    lay(moved.columns[1], 2, {});
    SolverState otherColumn;
    lay(otherColumn.columns[0], 0, {kKingOfSpades, kQueenOfHearts});
    lay(otherColumn.columns[2], 2, {kJackOfClubs});
    for (const SolverState* other : {&reversed, &moved, &otherColumn})
        EXPECT_NE(stateKey(s, 3, true), stateKey(*other, 3, true));
}

}  // namespace
}  // namespace solver
