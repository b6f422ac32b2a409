// The dead-end check: a table it calls dead can never be won, and the kings' columns, the stock
// cards that can never be laid, the stock's reach drawing three, twins that share one place and
// cards off the columns that hold another only once laid show deals dead that the rings of
// covered cards alone do not.
#include "solver/DeadEnd.h"

#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "solver/Cards.h"
#include "solver/GameTable.h"
#include "solver/Solver.h"
#include "solver/SolverState.h"

namespace solver {
namespace {

using fixtures::column;
using fixtures::faceUpRun;
using fixtures::foundationUpTo;
using fixtures::kClubs;
using fixtures::kDiamonds;
using fixtures::kHearts;
using fixtures::kSpades;

// Drawing three the stock comes round as the three of spades, the two and the ace (the first
// draw shows the ace), then the four: the two and the three are reached only as the ace and then
// the two go up and lay them bare. A check that let a stock card come within reach only by cards
// before it leaving would call this dead.
Position bareAtTheWasteTop() {
    Position p;
    p.drawCount = 3;
    p.foundations = {
        foundationUpTo(kHearts, 5), foundationUpTo(kClubs, 13), foundationUpTo(kDiamonds, 13), {}};
    p.columns[0] = faceUpRun({cardOf(kSpades, 13), cardOf(kHearts, 12), cardOf(kSpades, 11),
                              cardOf(kHearts, 10), cardOf(kSpades, 9), cardOf(kHearts, 8), cardOf(kSpades, 7),
                              cardOf(kHearts, 6), cardOf(kSpades, 5)});
    p.columns[1] =
        faceUpRun({cardOf(kHearts, 13), cardOf(kSpades, 12), cardOf(kHearts, 11), cardOf(kSpades, 10),
                   cardOf(kHearts, 9), cardOf(kSpades, 8), cardOf(kHearts, 7), cardOf(kSpades, 6)});
    // The stock's last card is drawn first.
    p.stock = {cardOf(kSpades, 4), cardOf(kSpades, 1), cardOf(kSpades, 2), cardOf(kSpades, 3)};
    return p;
}

// The king of hearts lies on its own queen, and no column is empty: it can leave only once the
// queen of spades has gone up and left its column empty. A check that gave a king only the
// columns empty now would call this dead.
Position kingWaitsForAColumn() {
    Position p;
    p.drawCount = 1;
    p.foundations = {foundationUpTo(kHearts, 11), foundationUpTo(kSpades, 11), foundationUpTo(kClubs, 11),
                     foundationUpTo(kDiamonds, 11)};
    p.columns[0] = {{cardOf(kHearts, 12), false}, {cardOf(kHearts, 13), true}};
    p.columns[1] = faceUpRun({cardOf(kSpades, 12)});
    p.columns[2] = faceUpRun({cardOf(kSpades, 13)});
    p.columns[3] = faceUpRun({cardOf(kClubs, 13)});
    p.columns[4] = faceUpRun({cardOf(kDiamonds, 13)});
    p.columns[5] = faceUpRun({cardOf(kClubs, 12)});
    p.columns[6] = faceUpRun({cardOf(kDiamonds, 12)});
    return p;
}

// The five of hearts lies on its own four, the five of spades and the six of clubs, so it must go
// onto the six of spades, which is in the stock and cannot go up before that five: the six has to
// be laid on a red seven first. A check that let a stock card hold no card would call this dead.
Position heldByAStockCard() {
    Position p;
    p.drawCount = 1;
    p.foundations = {foundationUpTo(kSpades, 4), foundationUpTo(kClubs, 5), foundationUpTo(kHearts, 3),
                     foundationUpTo(kDiamonds, 6)};
    p.columns[0] = {{cardOf(kClubs, 6), false},
                    {cardOf(kSpades, 5), false},
                    {cardOf(kHearts, 4), false},
                    {cardOf(kHearts, 5), true}};
    p.columns[1] = faceUpRun({cardOf(kDiamonds, 7)});
    p.columns[2] =
        faceUpRun({cardOf(kSpades, 13), cardOf(kHearts, 12), cardOf(kSpades, 11), cardOf(kHearts, 10),
                   cardOf(kSpades, 9), cardOf(kHearts, 8), cardOf(kSpades, 7), cardOf(kHearts, 6)});
    p.columns[3] = faceUpRun({cardOf(kClubs, 13), cardOf(kDiamonds, 12), cardOf(kClubs, 11),
                              cardOf(kDiamonds, 10), cardOf(kClubs, 9), cardOf(kDiamonds, 8)});
    p.columns[4] =
        faceUpRun({cardOf(kHearts, 13), cardOf(kSpades, 12), cardOf(kHearts, 11), cardOf(kSpades, 10),
                   cardOf(kHearts, 9), cardOf(kSpades, 8), cardOf(kHearts, 7)});
    p.columns[5] = faceUpRun({cardOf(kDiamonds, 13), cardOf(kClubs, 12), cardOf(kDiamonds, 11),
                              cardOf(kClubs, 10), cardOf(kDiamonds, 9), cardOf(kClubs, 8)});
    p.columns[6] = faceUpRun({cardOf(kClubs, 7)});
    p.stock = {cardOf(kSpades, 6)};
    return p;
}

// The cards that do not matter below, in runs that only ever go up.
void layRuns(Position& p) {
    p.columns[2] = column("", "KS QH JS TH 9S 8H");
    p.columns[3] = column("", "KH QS JH TS 9H 8S 7H");
    p.columns[4] = column("", "KD QC JD TC 9D 8C 7D");
    p.columns[5] = column("", "KC QD JC TD 9C 8D");
}

// The six of diamonds lies on the six of spades and the six of hearts on the fives of diamonds
// and hearts, and the seven of spades is the only black seven either can go to. The six of hearts
// must take it first: its fives go up, and the six of diamonds then goes up without it (taken the
// other way round, the six of hearts is stuck). A check that held each six back as if its twin had
// taken the seven first would call this dead.
Position twinsTakeOnePlaceInTurn() {
    Position p;
    p.drawCount = 1;
    p.foundations = {foundationUpTo(kSpades, 5), foundationUpTo(kHearts, 3), foundationUpTo(kClubs, 6),
                     foundationUpTo(kDiamonds, 4)};
    p.columns[0] = column("6S", "6D");
    p.columns[1] = column("7C 5H 5D", "6H");
    layRuns(p);
    p.columns[6] = column("7S", "4H");
    return p;
}

// The six of hearts lies above its twin in one column, and the seven of spades is the only place
// for either: the upper six goes there first and goes up, then the lower one follows. A check that
// held a card back for a twin anywhere in its column, not only above it, would call this dead.
Position upperTwinLeavesFirst() {
    Position p;
    p.drawCount = 1;
    p.foundations = {foundationUpTo(kSpades, 6), foundationUpTo(kHearts, 4), foundationUpTo(kClubs, 6),
                     foundationUpTo(kDiamonds, 4)};
    p.columns[0] = column("5D 7C 6D 5H", "6H");
    p.columns[1] = column("", "7S");
    layRuns(p);
    return p;
}

// The six of hearts lies on its five, and both black sevens are up: the seven of spades comes down
// onto the eight of diamonds to take it. A check that let no card off the columns hold another
// would call this dead.
Position heldByACardBroughtDown() {
    Position p;
    p.drawCount = 1;
    p.foundations = {foundationUpTo(kSpades, 7), foundationUpTo(kHearts, 4), foundationUpTo(kClubs, 7),
                     foundationUpTo(kDiamonds, 7)};
    p.columns[0] = column("5H", "6H");
    p.columns[1] = column("", "8D");
    p.columns[2] = column("", "KS QH JS TH 9S 8H");
    p.columns[3] = column("", "KH QS JH TS 9H 8S 7H");
    p.columns[4] = column("", "KD QC JD TC 9D 8C");
    p.columns[5] = column("", "KC QD JC TD 9C");
    return p;
}

TEST(DeadEnd, NeverCallsAWinnableTableDead) {
    const struct {
        const char* what;
        Position position;
    } cases[] = {
        {"a stock card laid bare by the card after it", bareAtTheWasteTop()},
        {"a king waiting for a column to empty", kingWaitsForAColumn()},
        {"a card held by a stock card laid first", heldByAStockCard()},
        {"twins that take one place in the one order that works", twinsTakeOnePlaceInTurn()},
        {"the upper of two twins in a column leaving first", upperTwinLeavesFirst()},
        {"a card held by one brought down from its foundation", heldByACardBroughtDown()},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(checkPosition(c.position), "") << c.what;
        EXPECT_FALSE(cannotBeWon(stateOf(c.position), c.position.drawCount)) << c.what;
        const SolveResult result = solve(c.position);
        ASSERT_EQ(result.verdict, Verdict::Won) << c.what;
        EXPECT_EQ(checkSolution(c.position, result.moves), "") << c.what;
    }
}

TEST(DeadEnd, FindsDealsThatOnlyTheNewRulesShowDead) {
    const struct {
        const char* what;
        std::string line;
        int draw;
    } cases[] = {
        // Deal 330 of seed 1. The two of spades is the first stock card, so drawing three only
        // the four of clubs after it leaving lays it bare; that four needs the ace of clubs or a
        // red five, all three beneath the four of spades, which waits for the two of spades or a
        // red five. Drawing one the deal is won.
        {"the stock's reach drawing three",
         "2-13|1-10 0-3|2-7 3-5 0-2|2-6 2-12 0-8 0-1|0-9 2-1 1-3 2-11 0-6|2-5 1-1 3-6 0-5 2-4 3-4|3-9 0-10 "
         "0-13 "
         "3-13 3-3 3-7 2-3|3-1 1-9 1-7 0-7 0-11 1-8 3-10 3-8 2-2 1-2 3-12 1-5 3-11 0-4 2-9 2-8 1-13 0-12 1-6 "
         "1-11 2-10 1-12 1-4 3-2",
         3},
        // Deal 2,665 of seed 77: the king of diamonds lies on face-down cards and must leave,
        // but no column can ever be emptied.
        {"a king with no column to go to",
         "1-7|0-11 2-6|1-12 3-6 0-13|3-12 2-7 2-3 1-11|2-5 1-8 1-10 3-10 0-7|2-13 3-1 0-12 0-6 2-8 0-9|1-5 "
         "0-10 "
         "3-8 0-8 1-2 3-13 1-3|3-9 0-5 2-2 2-4 2-11 1-13 2-10 0-3 0-1 3-5 0-2 0-4 1-1 1-6 3-2 2-9 1-9 3-3 "
         "2-1 "
         "3-11 3-7 3-4 1-4 2-12",
         1},
        // Deal 191 of seed 1, open before at 3,000,000 nodes drawing either way: the jacks of
        // clubs and spades lie on the black kings and cover the eight of clubs and the five of
        // spades, so neither can go up; each needs a red queen to move onto, and both red queens
        // are in the stock, where they could only be laid on those kings.
        {"stock cards that can never be laid",
         "1-1|1-7 0-10|3-4 1-10 2-11|2-3 2-5 2-6 0-3|3-9 1-12 2-8 3-1 3-12|3-13 3-11 2-1 1-6 2-10 2-7|3-5 "
         "0-1 "
         "1-8 0-6 2-4 1-13 1-11|3-10 0-12 2-9 0-5 3-6 3-3 0-11 3-7 1-9 0-2 1-4 0-9 0-7 3-8 0-4 1-5 2-2 0-13 "
         "3-2 1-3 2-13 2-12 1-2 0-8",
         1},
    };
    for (const auto& c : cases) {
        const Deal deal = fixtures::parse(c.line);
        EXPECT_TRUE(cannotBeWon(initialState(deal), c.draw)) << c.what;
        EXPECT_EQ(solve(deal, c.draw).decidedBy, std::string("dead-end")) << c.what;
    }
    const SolveResult drawingOne = solve(fixtures::parse(cases[0].line), 1);
    ASSERT_EQ(drawingOne.verdict, Verdict::Won);
    EXPECT_EQ(checkSolution(fixtures::parse(cases[0].line), 1, drawingOne.moves), "");
}

// Deals the settled complete search had proven lost in many nodes, now dead at the deal.
TEST(DeadEnd, FindsSlowLossesDeadAtTheDeal) {
    const struct {
        const char* what;
        std::string line;
        int draw;
    } cases[] = {
        // Deal 128 of seed 1 (998,213 nodes before). The three of diamonds lies above the three of
        // hearts and leaves first, onto the four of clubs: the four of spades is under the five of
        // diamonds, which needs a black six (under that four, or at the bottom of the threes'
        // column) or the ace of diamonds, under the three of hearts. So the three of hearts has no
        // place until the three of diamonds goes up, which waits for that ace.
        {"a twin above in the column",
         "0-12|3-9 0-2|1-5 1-1 1-12|3-12 3-8 2-12 1-4|2-1 0-13 1-6 3-4 0-5|3-1 2-4 2-7 1-3 0-9 1-8|3-6 0-1 "
         "1-2 2-3 0-3 0-7 1-7|0-6 1-13 3-11 0-11 2-5 3-3 0-4 3-13 3-5 0-10 2-13 2-8 2-2 3-7 3-10 2-9 1-11 "
         "1-10 0-8 2-10 3-2 2-6 2-11 1-9",
         1},
        // Deal 14 of seed 1 (442,662 nodes before): the black sevens top two columns, and the
        // eight of hearts lies beneath the seven of clubs, so they share the eight of diamonds;
        // whichever takes it first, the other is stuck.
        // Deal 216 of seed 1 (608,162 nodes before). The nine of hearts lies on its ace and needs
        // a black ten; both are in the stock and could only be laid on a red jack. The jack of
        // diamonds is beneath the queen of diamonds, which needs a black king, and both lie
        // beneath that ace; the jack of hearts, in the stock too, needs a black queen, and those
        // lie beneath the same cards. That the ten of spades could go up had counted as a place.
        {"stock cards that could only go up",
         "2-8|0-7 0-8|0-10 2-6 3-9|2-13 1-9 0-13 3-4|0-2 1-6 2-12 3-2 2-4|1-12 1-13 3-13 2-1 2-9 2-10|1-3 "
         "0-11 2-2 3-12 0-3 2-5 0-12|2-7 3-11 3-3 1-7 1-10 0-5 2-11 0-1 3-5 1-4 3-6 0-6 3-1 2-3 0-9 1-5 "
         "1-2 3-7 1-8 3-8 1-11 3-10 1-1 0-4",
         1},
        {"twins in either order",
         "1-4|0-8 0-4|0-10 3-8 2-3|1-5 3-9 1-1 1-8|3-10 3-6 0-3 1-6 3-7|1-3 2-8 2-1 3-12 3-2 1-7|1-10 0-9 "
         "0-2 1-12 0-5 1-11 3-4|0-12 0-13 2-12 2-10 2-6 0-1 2-9 2-7 3-11 1-2 1-13 0-6 2-4 2-11 0-11 3-13 "
         "3-1 2-5 3-5 0-7 2-2 2-13 3-3 1-9",
         3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(solve(fixtures::parse(c.line), c.draw).decidedBy, std::string("dead-end")) << c.what;
}

// Deal 180 of seed 1 drawing three is not dead at the deal, but the settled complete search soon
// reaches tables that are: asking the check after its steps that lay cards proves the loss in
// 1,121 nodes (183,503 without it).
TEST(DeadEnd, TheSettledSearchCutsOffTablesThatCannotBeWon) {
    const Deal deal = fixtures::parse(
        "3-4|2-11 3-12|0-3 0-1 1-1|0-5 2-6 0-9 2-3|3-7 3-10 1-6 1-5 2-9|1-12 3-3 2-4 1-13 1-11 2-8|1-8 2-12 "
        "0-2 3-11 3-6 0-11 1-2|0-13 1-7 0-8 3-1 3-5 3-13 3-9 1-9 2-5 0-12 0-4 1-3 2-2 0-7 1-10 0-10 3-2 2-13 "
        "2-7 3-8 2-10 2-1 1-4 0-6");
    EXPECT_FALSE(cannotBeWon(initialState(deal), 3));
    SolveLimits limits;
    limits.maxNodes = 2'000;
    EXPECT_EQ(solveSettled(deal, 3, limits).verdict, Verdict::Lost);
}

}  // namespace
}  // namespace solver
