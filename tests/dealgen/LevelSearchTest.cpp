#include "dealgen/LevelSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "solver/Fixtures.h"
#include "solver/GameTable.h"
#include "solver/Solver.h"

namespace dealgen {
namespace {

using namespace solver;

constexpr uint64_t kMaxTables = 5'000'000;

// Won in both draw modes within a few dozen nodes of the solver.
const std::string kWonBothWays =
    "1-2|3-13 0-13|1-3 1-6 2-8|1-7 2-7 1-10 2-6|1-13 1-12 2-10 3-6 3-10|0-6 3-7 1-9 2-3 3-1 3-9|0-3 0-2 "
    "0-12 3-2 0-1 2-5 2-11|0-4 1-11 0-11 3-11 0-7 3-4 2-2 2-9 3-3 2-4 1-1 0-10 0-8 0-9 1-8 1-5 2-13 2-12 "
    "3-12 0-5 2-1 3-8 1-4 3-5";

Verdict verdictOf(const Position& position) {
    return searchByLevels(position, kMaxTables, kMaxTables).verdict;
}

TEST(LevelSearch, ProvesTheKnownLossesAgain) {
    const std::pair<std::string, int> lost[] = {
        {fixtures::kLostBothWays, 3}, {fixtures::kLostBothWays, 1}, {fixtures::kLostDrawingThreeOnly, 3}};
    for (const auto& [line, draw] : lost) {
        LevelSearchResult result =
            searchByLevels(dealtPosition(fixtures::parse(line), draw), kMaxTables, kMaxTables);
        EXPECT_EQ(result.verdict, Verdict::Lost) << "draw " << draw << ": " << line;
        EXPECT_GT(result.tables, 1u);
    }
}

// Drawing three only the top of the three cards drawn can be played: the king of spades goes to
// an empty column, and the queen under it only onto a red king brought down from its foundation.
TEST(LevelSearch, WinsWithACardBroughtDownFromItsFoundation) {
    Position position;
    position.drawCount = 3;
    position.stock = fixtures::cards("KS QS JS");  // the jack is drawn first
    position.foundations = {
        fixtures::foundationUpTo(fixtures::kSpades, 10), fixtures::foundationUpTo(fixtures::kHearts, 13),
        fixtures::foundationUpTo(fixtures::kClubs, 13), fixtures::foundationUpTo(fixtures::kDiamonds, 13)};
    LevelSearchResult result = searchByLevels(position, kMaxTables, kMaxTables);
    EXPECT_EQ(result.verdict, Verdict::Won);
    EXPECT_GT(result.tables, 2u);
}

// Every table of a checked winning line can still be won; a move the search left out would show
// as a loss on some of them. The last tables of each line, where little is left face down or in
// the stock, are searched through quickly.
TEST(LevelSearch, WinsEveryLateTableOfAWonLine) {
    const std::pair<std::string, int> won[] = {
        {kWonBothWays, 3}, {kWonBothWays, 1}, {fixtures::kLostDrawingThreeOnly, 1}};
    for (const auto& [line, draw] : won) {
        const Deal deal = fixtures::parse(line);
        const SolveResult solved = solve(deal, draw);
        ASSERT_EQ(solved.verdict, Verdict::Won) << "draw " << draw << ": " << line;
        GameTable table(deal, draw);
        int late = 0;
        for (const GameMove& move : solved.moves) {
            ASSERT_EQ(table.apply(move), "");
            const Position here = table.position();
            int left = static_cast<int>(here.stock.size() + here.waste.size());
            for (const auto& column : here.columns) {
                for (const TableCard& card : column)
                    left += card.faceUp ? 0 : 1;
            }
            if (left > 5)
                continue;
            ++late;
            EXPECT_EQ(verdictOf(here), Verdict::Won) << "draw " << draw << ", " << left << " left: " << line;
        }
        EXPECT_GT(late, 5) << line;
    }
}

}  // namespace
}  // namespace dealgen
