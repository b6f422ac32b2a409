// The table key of a state: states that play alike share it, and no two others do.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "solver/Cards.h"
#include "solver/GameTable.h"
#include "solver/Random.h"
#include "solver/Solver.h"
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

// Every move of each kind that the rules allow in `s`, from any talon card.
std::vector<SolverMove> movesOf(const SolverState& s) {
    std::vector<SolverMove> moves;
    auto add = [&](MoveKind kind, int from, int to, int count) {
        moves.push_back(
            {kind, static_cast<uint8_t>(from), static_cast<uint8_t>(to), static_cast<uint8_t>(count)});
    };
    auto fits = [&](int card, int c) {
        const SolverColumn& column = s.columns[c];
        return column.size == 0 ? rankOf(card) == 13 : stacksOn(card, column.top());
    };
    for (int c = 0; c < kColumnCount; ++c) {
        const SolverColumn& column = s.columns[c];
        if (column.size > 0 && fitsFoundationOf(column.top(), s.foundation[suitOf(column.top())]))
            add(MoveKind::ColumnToFoundation, c, suitOf(column.top()), 1);
        for (int base = column.down; base < column.size; ++base) {
            for (int to = 0; to < kColumnCount; ++to) {
                if (to != c && fits(column.cards[base], to))
                    add(MoveKind::ColumnToColumn, c, to, column.size - base);
            }
        }
    }
    for (int i = 0; i < s.talonSize; ++i) {
        int card = s.talon[i];
        if (fitsFoundationOf(card, s.foundation[suitOf(card)]))
            add(MoveKind::TalonToFoundation, i, suitOf(card), 1);
        for (int to = 0; to < kColumnCount; ++to) {
            if (fits(card, to))
                add(MoveKind::TalonToColumn, i, to, 1);
        }
    }
    for (int suit = 0; suit < kFoundationCount; ++suit) {
        for (int to = 0; s.foundation[suit] > 0 && to < kColumnCount; ++to) {
            if (fits(cardOf(suit, s.foundation[suit]), to))
                add(MoveKind::FoundationToColumn, suit, to, 1);
        }
    }
    return moves;
}

// What lies on each face-up card of the columns (-1: nothing).
std::array<int, kCardCount> aboveOf(const SolverState& s) {
    std::array<int, kCardCount> above;
    above.fill(-1);
    for (const SolverColumn& column : s.columns) {
        for (int k = column.down; k + 1 < column.size; ++k)
            above[column.cards[k]] = column.cards[k + 1];
    }
    return above;
}

// The runs on two twins both covered trade into one order, the lower card on the lower twin,
// and nothing else moves: what lies on every other card stays.
bool tradedInOrder(const SolverState& before, const SolverState& after) {
    std::array<int, kCardCount> was = aboveOf(before);
    std::array<int, kCardCount> is = aboveOf(after);
    for (int low = 0; low < kCardCount / 2; ++low) {
        int high = twinOf(low);
        bool pair = was[low] >= 0 && was[high] >= 0;
        std::array<int, 2> expected = {was[low], was[high]};
        if (pair && was[low] > was[high])
            std::swap(expected[0], expected[1]);
        if (is[low] != expected[0] || is[high] != expected[1])
            return false;
    }
    return true;
}

// The searches keep the key's parts up move by move instead of working them out for each state,
// and go back to a state's parts when they try its next move. Random walks through many deals,
// with twin trades, traded runs and steps back, compare the kept parts with the parts worked out
// anew.
TEST(StateKey, KeptUpMoveByMoveItMatchesTheKeyWorkedOutAnew) {
    Random random(5);
    std::array<int, 5> played{};
    int trades = 0;
    int runTrades = 0;
    int backs = 0;
    for (int d = 0; d < 60; ++d) {
        struct Keyed {
            SolverState state;
            StateKeys keys;
        };
        SolverState start = initialState(randomDeal(random));
        std::vector<Keyed> line = {{start, keysOf(start)}};
        for (int step = 0; step < 300; ++step) {
            if (line.size() > 1 && random.below(8) == 0) {
                line.resize(line.size() - 1 - random.below(line.size() - 1));
                ++backs;
            }
            Keyed next = line.back();
            std::vector<SolverMove> moves = movesOf(next.state);
            if (moves.empty())
                break;
            SolverMove move = moves[random.below(moves.size())];
            std::string what = "move kind " + std::to_string(static_cast<int>(move.kind));
            for (int c = 0; c < kColumnCount && random.below(2) == 0; ++c) {
                const SolverColumn& column = next.state.columns[c];
                if (column.size == 0 || twinFoundationFor(next.state, column.top()) < 0)
                    continue;
                // The relaxed game's trade: the top goes up to its twin's foundation as that twin.
                int twin = twinOf(column.top());
                playAsTwin(next.state, next.keys, column.top());
                ASSERT_EQ(next.keys, keysOf(next.state)) << "twin trade, deal " << d << ", step " << step;
                move = {MoveKind::ColumnToFoundation, static_cast<uint8_t>(c),
                        static_cast<uint8_t>(suitOf(twin)), 1};
                what = "twin trade";
                ++trades;
                break;
            }
            applyMove(next.state, next.keys, move);
            ++played[static_cast<int>(move.kind)];
            ASSERT_EQ(next.keys, keysOf(next.state)) << what << ", deal " << d << ", step " << step;
            ASSERT_EQ(relaxedStateKey(next.state, next.keys, 3), relaxedStateKey(next.state, 3));
            // The settled complete search's key trades twins' runs on a copy with its keys.
            Keyed traded = next;
            tradeRunsInOrder(traded.state, traded.keys);
            ASSERT_TRUE(tradedInOrder(next.state, traded.state)) << "deal " << d << ", step " << step;
            ASSERT_EQ(traded.keys, keysOf(traded.state)) << "runs traded, deal " << d << ", step " << step;
            ASSERT_EQ(tradedStateKey(next.state, next.keys, 3), stateKey(traded.state, 3, true));
            runTrades += traded.keys != next.keys;
            // What the searches ask with the face-up mask instead of a scan.
            ASSERT_EQ(hopOntoLowerTwin(next.state, next.keys.faceUp), hopOntoLowerTwin(next.state));
            for (int card = 0; card < kCardCount; ++card)
                ASSERT_EQ(twinFoundationFor(next.state, next.keys.faceUp, card),
                          twinFoundationFor(next.state, card));
            line.push_back(next);
        }
    }
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_GT(played[kind], 0) << "move kind " << kind << " never played";
    EXPECT_GT(trades, 0);
    EXPECT_GT(runTrades, 0);
    EXPECT_GT(backs, 0);
}

// Deals 9,595 (drawing three), 1,826 and 3,251 (drawing one) of `deal --count 10000 --seed 1`:
// with the old key the relaxed game or the complete search proved each lost within 1,000,000
// nodes, yet each is won within 20,000.
TEST(StateKey, DealsOnceCalledLostThroughSharedKeysAreWon) {
    struct Case {
        std::string line;
        int draw;
    };
    const Case cases[] = {
        {"0-12|3-13 0-5|1-13 0-1 3-3|2-8 1-12 3-5 3-2|1-8 1-10 3-4 3-8 0-2|3-11 2-2 0-6 1-4 0-8 3-12|0-9 3-7 "
         "2-9 1-11 0-4 0-3 1-1|2-10 0-11 1-2 1-5 2-3 1-3 3-9 0-13 1-6 2-12 2-11 1-7 2-7 3-6 3-10 2-6 2-5 1-9 "
         "0-10 2-4 2-1 2-13 0-7 3-1",
         3},
        {"1-6|2-11 1-5|3-10 3-11 2-7|2-4 0-9 2-10 1-12|3-1 1-10 3-7 2-6 0-11|3-8 1-7 2-5 0-7 0-2 0-5|3-3 2-3 "
         "1-2 1-9 1-13 3-12 0-10|3-4 2-12 2-1 0-6 0-3 2-13 2-2 3-6 3-9 1-11 2-8 1-1 2-9 0-8 0-1 3-5 0-13 1-8 "
         "1-4 0-12 1-3 3-2 0-4 3-13",
         1},
        {"3-10|3-12 3-11|1-5 2-9 2-8|3-6 1-1 0-3 2-5|0-2 3-4 2-4 3-5 0-5|2-11 0-7 1-11 1-3 0-6 3-3|2-10 3-13 "
         "0-9 1-7 0-10 1-8 2-13|2-12 3-9 0-13 0-4 1-6 0-11 0-12 1-9 1-10 3-2 3-7 1-12 1-4 2-3 1-13 3-1 0-1 "
         "2-7 0-8 2-6 1-2 3-8 2-2 2-1",
         1},
    };
    for (const Case& c : cases) {
        Deal deal = fixtures::parse(c.line);
        SolveResult result = solve(deal, c.draw);
        ASSERT_EQ(result.verdict, Verdict::Won) << "draw " << c.draw << ": " << c.line;
        EXPECT_EQ(checkSolution(deal, c.draw, result.moves), "") << c.line;
        EXPECT_NE(solveRelaxed(deal, c.draw).verdict, Verdict::Lost) << "draw " << c.draw << ": " << c.line;
    }
}

}  // namespace
}  // namespace solver
