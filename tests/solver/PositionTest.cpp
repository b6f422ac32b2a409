// The solver asked about a table in play rather than a fresh deal.
#include "solver/Position.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "Fixtures.h"
#include "solver/Cards.h"
#include "solver/GameTable.h"
#include "solver/Random.h"
#include "solver/Solver.h"

namespace solver {
namespace {

using fixtures::faceUpRun;
using fixtures::foundationUpTo;
using fixtures::kClubs;
using fixtures::kDiamonds;
using fixtures::kHearts;
using fixtures::kSpades;

// Each six needs a red seven, and both lie face down beneath the two sixes; the five each six
// would follow on its foundation lies beneath it too.
Position lockedPosition() {
    Position p;
    p.drawCount = 3;
    p.foundations = {foundationUpTo(kHearts, 6), foundationUpTo(kSpades, 4), foundationUpTo(kDiamonds, 6),
                     foundationUpTo(kClubs, 4)};
    p.columns[0] = {{cardOf(kSpades, 5), false}, {cardOf(kHearts, 7), false}, {cardOf(kSpades, 6), true}};
    p.columns[1] = {{cardOf(kClubs, 5), false}, {cardOf(kDiamonds, 7), false}, {cardOf(kClubs, 6), true}};
    p.columns[2] = faceUpRun({cardOf(kSpades, 13), cardOf(kHearts, 12), cardOf(kSpades, 11),
                              cardOf(kHearts, 10), cardOf(kSpades, 9), cardOf(kHearts, 8)});
    p.columns[3] = faceUpRun({cardOf(kClubs, 13), cardOf(kDiamonds, 12), cardOf(kClubs, 11),
                              cardOf(kDiamonds, 10), cardOf(kClubs, 9), cardOf(kDiamonds, 8)});
    for (int card :
         {cardOf(kSpades, 7), cardOf(kSpades, 8), cardOf(kSpades, 10), cardOf(kSpades, 12), cardOf(kClubs, 7),
          cardOf(kClubs, 8), cardOf(kClubs, 10), cardOf(kClubs, 12), cardOf(kHearts, 9), cardOf(kHearts, 11),
          cardOf(kHearts, 13), cardOf(kDiamonds, 9), cardOf(kDiamonds, 11), cardOf(kDiamonds, 13)})
        p.stock.push_back(card);
    return p;
}

TEST(Position, CheckRefusesTablesNoGameReaches) {
    const Position dealt = dealtPosition(fixtures::parse(fixtures::kLostBothWays), 3);
    struct Case {
        const char* what;
        std::function<void(Position&)> damage;
    };
    const Case cases[] = {
        {"draw count", [](Position& p) { p.drawCount = 2; }},
        {"a card twice", [](Position& p) { p.stock[0] = p.stock[1]; }},
        {"a card missing", [](Position& p) { p.stock.pop_back(); }},
        {"a card code out of range", [](Position& p) { p.waste.push_back(52); }},
        {"a face-down top", [](Position& p) { p.columns[3].back().faceUp = false; }},
        {"face down above face up", [](Position& p) { p.columns[3][0].faceUp = true; }},
        {"seven face down",
         [](Position& p) {
             p.columns[6].insert(p.columns[6].begin(), {p.stock.back(), false});
             p.stock.pop_back();
         }},
        {"a face-up part that is no run",
         [](Position& p) {
             p.columns[6].push_back({p.columns[0][0].card, true});
             p.columns[0].clear();
         }},
        {"a foundation out of order",
         [](Position& p) {
             p = lockedPosition();
             std::swap(p.foundations[0][1], p.foundations[0][2]);
         }},
    };
    EXPECT_EQ(checkPosition(dealt), "");
    EXPECT_EQ(checkPosition(lockedPosition()), "");
    for (const Case& c : cases) {
        Position damaged = dealt;
        c.damage(damaged);
        EXPECT_NE(checkPosition(damaged), "") << c.what;
        EXPECT_EQ(solve(damaged).verdict, Verdict::Unknown) << c.what;
    }
}

// Halfway along the solver's own line the table is still won, by moves that start from it and
// use the foundations where that game put its aces.
TEST(Position, ATableInPlayIsWonFromWhereItStands) {
    Random random(5);
    for (int draw : {1, 3}) {
        for (int found = 0; found < 3;) {
            const Deal deal = randomDeal(random);
            const SolveResult whole = solve(deal, draw);
            if (whole.verdict != Verdict::Won)
                continue;
            ++found;
            GameTable table(deal, draw);
            for (size_t k = 0; k < whole.moves.size() / 2; ++k)
                ASSERT_EQ(table.apply(whole.moves[k]), "");
            const Position halfway = table.position();
            ASSERT_EQ(checkPosition(halfway), "");
            const SolveResult rest = solve(halfway);
            ASSERT_EQ(rest.verdict, Verdict::Won) << "draw " << draw << ": " << formatDealLine(deal);
            EXPECT_EQ(checkSolution(halfway, rest.moves), "")
                << "draw " << draw << ": " << formatDealLine(deal);
        }
    }
}

// Cards written as in the deal files: suit digit 0 diamonds, 1 clubs, 2 hearts, 3 spades.
int fileCard(int suitDigit, int rank) {
    return cardOf(3 - suitDigit, rank);
}

// Won, but only by bringing the seven of diamonds down from its foundation to hold the run of
// the six of clubs, so that the six of diamonds can come down onto the seven of spades and take
// the five of spades: a search that settled every state would lift both back up and call it lost.
// The searches that prove the losses must not, the settled ones included: they bring the cards
// down within the step that lays a card on them.
TEST(Position, ATableWonOnlyThroughCardsBroughtDownIsNeverLost) {
    Position p;
    p.drawCount = 3;
    auto up = [](std::initializer_list<std::pair<int, int>> cards) {
        std::vector<TableCard> column;
        for (auto [suit, rank] : cards)
            column.push_back({fileCard(suit, rank), true});
        return column;
    };
    auto withDown = [&up](std::initializer_list<std::pair<int, int>> down,
                          std::initializer_list<std::pair<int, int>> faceUp) {
        std::vector<TableCard> column;
        for (auto [suit, rank] : down)
            column.push_back({fileCard(suit, rank), false});
        for (const TableCard& t : up(faceUp))
            column.push_back(t);
        return column;
    };
    p.columns[0] = up({{3, 8}, {2, 7}});
    p.columns[1] = up(
        {{0, 13}, {1, 12}, {0, 11}, {3, 10}, {2, 9}, {1, 8}, {0, 7}, {1, 6}, {2, 5}, {3, 4}, {2, 3}, {1, 2}});
    p.columns[3] = withDown({{3, 11}, {3, 3}, {2, 13}}, {{0, 12}, {1, 11}});
    p.columns[4] = withDown({{3, 13}, {3, 12}, {0, 9}, {1, 13}}, {{2, 8}});
    p.columns[5] = up({{3, 7}, {0, 6}});
    p.columns[6] = withDown({{1, 7}, {2, 10}, {3, 6}, {0, 10}, {2, 6}, {1, 1}}, {{3, 5}, {2, 4}, {1, 3}});
    for (auto [suit, rank] : {std::pair{3, 9}, {2, 12}, {2, 11}})
        p.stock.push_back(fileCard(suit, rank));
    for (auto [suit, rank] : {std::pair{1, 4}, {0, 8}, {1, 10}, {1, 9}, {1, 5}})
        p.waste.push_back(fileCard(suit, rank));
    p.foundations[0] = {fileCard(2, 1), fileCard(2, 2)};
    p.foundations[1] = {fileCard(3, 1), fileCard(3, 2)};
    p.foundations[2] = {fileCard(0, 1), fileCard(0, 2), fileCard(0, 3), fileCard(0, 4), fileCard(0, 5)};
    ASSERT_EQ(checkPosition(p), "");
    EXPECT_EQ(solveRelaxed(p).verdict, Verdict::Unknown);
    EXPECT_EQ(solveSettled(p, {}, true).verdict, Verdict::Unknown);
    const SolveResult settled = solveSettled(p);
    ASSERT_EQ(settled.verdict, Verdict::Won);
    EXPECT_EQ(checkSolution(p, settled.moves), "");
    const SolveResult result = solve(p);
    ASSERT_EQ(result.verdict, Verdict::Won);
    EXPECT_EQ(checkSolution(p, result.moves), "");
}

TEST(Position, ATableThatCanNoLongerBeWonIsLost) {
    for (int draw : {1, 3}) {
        Position locked = lockedPosition();
        locked.drawCount = draw;
        EXPECT_EQ(solve(locked).verdict, Verdict::Lost) << "draw " << draw;
        // The settled complete search, with no dead-end check, confirms it.
        EXPECT_EQ(solveSettled(locked).verdict, Verdict::Lost) << "draw " << draw;
    }
}

TEST(Position, AWonTableNeedsNoMoves) {
    Position done;
    for (int suit = 0; suit < kFoundationCount; ++suit)
        done.foundations[suit] = foundationUpTo(suit, 13);
    const SolveResult result = solve(done);
    EXPECT_EQ(result.verdict, Verdict::Won);
    EXPECT_TRUE(result.moves.empty());
}

TEST(Position, ACancelledSearchIsUnknown) {
    const std::atomic<bool> cancel{true};
    SolveLimits limits;
    limits.cancel = &cancel;
    const SolveResult result = solve(fixtures::parse(fixtures::kLostDrawingThreeOnly), 1, limits);
    EXPECT_EQ(result.verdict, Verdict::Unknown);
    EXPECT_TRUE(result.moves.empty());
}

}  // namespace
}  // namespace solver
