#include "solver/GameTable.h"

#include <gtest/gtest.h>

#include <utility>

#include "Fixtures.h"

namespace solver {
namespace {

constexpr int kAceOfDiamonds = 39;

TEST(GameTable, DrawThreeLeavesTheThirdCardFromTheTopOnTheWaste) {
    GameTable table(fixtures::orderedDeal(), 3);
    ASSERT_EQ(table.apply({kStockPile, kWastePile, 3}), "");
    EXPECT_EQ(table.waste(), (std::vector<int>{51, 50, 49}));
    EXPECT_EQ(table.stock().size(), 21u);
}

TEST(GameTable, DrawThreeTakesWhatIsLeftAndResetRestoresTheDrawOrder) {
    Deal deal = fixtures::orderedDeal();
    std::swap(deal.order[49], deal.order[kAceOfDiamonds]);
    GameTable table(deal, 3);
    ASSERT_EQ(table.apply({kStockPile, kWastePile, 3}), "");
    ASSERT_EQ(table.apply({kWastePile, kFirstFoundationPile, 1}), "");
    while (table.stock().size() >= 3)
        ASSERT_EQ(table.apply({kStockPile, kWastePile, 3}), "");
    ASSERT_EQ(table.stock().size(), 0u);
    std::vector<int> waste = table.waste();
    ASSERT_EQ(table.apply({kWastePile, kStockPile, 23}), "");
    // The first card ever drawn is on top of the stock again.
    EXPECT_EQ(table.stock(), std::vector<int>(waste.rbegin(), waste.rend()));
    EXPECT_EQ(table.stock().back(), 51);
    while (table.stock().size() >= 3)
        ASSERT_EQ(table.apply({kStockPile, kWastePile, 3}), "");
    EXPECT_NE(table.apply({kStockPile, kWastePile, 3}), "");
    EXPECT_EQ(table.apply({kStockPile, kWastePile, 2}), "");
}

TEST(GameTable, RefusesMovesTheGameDoesNotAllow) {
    struct Case {
        GameMove move;
        bool legal;
    };
    const Case cases[] = {
        {{6, 2, 1}, true},    // ace of spades to a foundation
        {{7, 8, 1}, false},   // three of spades onto the six of spades
        {{7, 8, 2}, false},   // takes a face-down card along
        {{1, 6, 1}, false},   // empty waste
        {{1, 0, 0}, false},   // reset while the stock holds cards
        {{0, 1, 1}, false},   // drawing three gives three cards
        {{10, 2, 1}, false},  // a two onto an empty foundation
        {{6, 6, 1}, false},   // onto its own pile
        {{12, 2, 2}, false},  // several cards onto a foundation
        {{2, 6, 1}, false},   // from an empty foundation
    };
    for (const Case& c : cases) {
        GameTable table(fixtures::orderedDeal(), 3);
        std::string fault = table.apply(c.move);
        EXPECT_EQ(fault.empty(), c.legal) << toString(c.move) << ": " << fault;
        if (!c.legal) {
            EXPECT_EQ(table.column(1).size(), 2u);
        }
    }
}

TEST(GameTable, ChecksThatTheMovesEndInAWin) {
    EXPECT_EQ(checkSolution(fixtures::orderedDeal(), 3, {{6, 2, 1}}), "moves end without a win");
    EXPECT_NE(checkSolution(fixtures::orderedDeal(), 3, {{7, 8, 1}}).find("move 1"), std::string::npos);
}

}  // namespace
}  // namespace solver
