/*
 * Pins down the card rules with tables of cases: how a card code maps to suit and rank, which card
 * may go on which pile, and how many score units a move is worth. The functions under test are
 * called with plain values and need no game or fixture. Each table row is one call with its
 * expected answer, and a failure prints the inputs that identify the row.
 */
#include "cardrules/KlondikeRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using cardrules::Card;
using cardrules::Gesture;
using cardrules::Pile;

// The numbers must match the suits that CardOfCode returns. Spades and clubs are the black suits,
// so 1 and 3 share a colour, as do 2 and 4.
constexpr int kSpade = 1;
constexpr int kHeart = 2;
constexpr int kClub = 3;
constexpr int kDiamond = 4;

TEST(KlondikeRulesTest, CardCodesGiveSuitAndRank) {
    EXPECT_EQ(cardrules::CardOfCode(0).suit, kSpade);
    EXPECT_EQ(cardrules::CardOfCode(0).rank, cardrules::kAce);
    // Codes run through the suits 13 at a time: 25 = 1 * 13 + 12 is the last card of the second
    // suit, the king of hearts, and 51 = 3 * 13 + 12 falls in the fourth suit.
    EXPECT_EQ(cardrules::CardOfCode(25).suit, kHeart);
    EXPECT_EQ(cardrules::CardOfCode(25).rank, cardrules::kKing);
    EXPECT_EQ(cardrules::CardOfCode(51).suit, kDiamond);
}

// Columns take a king when empty, else the other colour one rank lower; foundations take an ace
// when empty, else the next rank of their suit.
TEST(KlondikeRulesTest, WhereACardFits) {
    struct Case {
        Pile pile;
        Card card;
        // No value means the pile is empty; the failure message shows that as rank 0.
        std::optional<Card> top;
        bool fits;
    };
    const Case cases[] = {
        {Pile::column, {kSpade, cardrules::kKing}, std::nullopt, true},
        {Pile::column, {kHeart, 12}, std::nullopt, false},
        {Pile::column, {kHeart, 12}, Card{kSpade, 13}, true},
        {Pile::column, {kDiamond, 12}, Card{kClub, 13}, true},
        {Pile::column, {kClub, 12}, Card{kSpade, 13}, false},
        {Pile::column, {kDiamond, 12}, Card{kHeart, 13}, false},
        {Pile::column, {kHeart, 11}, Card{kSpade, 13}, false},
        {Pile::column, {kHeart, 13}, Card{kSpade, 12}, false},
        {Pile::foundation, {kClub, cardrules::kAce}, std::nullopt, true},
        {Pile::foundation, {kClub, 2}, std::nullopt, false},
        {Pile::foundation, {kClub, 2}, Card{kClub, 1}, true},
        {Pile::foundation, {kSpade, 2}, Card{kClub, 1}, false},
        {Pile::foundation, {kClub, 3}, Card{kClub, 1}, false},
        {Pile::foundation, {kClub, 1}, Card{kClub, 2}, false},
    };
    for (const Case& c : cases) {
        // Rows may name just these two piles, as every pile other than a column is tested as a
        // foundation.
        const bool fits = c.pile == Pile::column ? cardrules::FitsColumn(c.card, c.top)
                                                 : cardrules::FitsFoundation(c.card, c.top);
        EXPECT_EQ(fits, c.fits) << (c.pile == Pile::column ? "column: " : "foundation: ") << c.card.suit
                                << "/" << c.card.rank << " on " << (c.top ? c.top->rank : 0);
    }
}

TEST(KlondikeRulesTest, MovesScoreByPilesAndGesture) {
    struct Case {
        Pile from;
        Pile to;
        Gesture gesture;
        int units;
    };
    // The gesture matters between column and foundation alone. Moving up earns 1 by tap and 2 by
    // drag, and moving back costs 2 by tap and 1 by drag, so a dragged round trip gains 2 - 1 = 1
    // and a tapped one loses 1.
    const Case cases[] = {
        {Pile::waste, Pile::column, Gesture::tap, 1},
        {Pile::waste, Pile::column, Gesture::drag, 1},
        {Pile::waste, Pile::foundation, Gesture::tap, 2},
        {Pile::waste, Pile::foundation, Gesture::drag, 2},
        {Pile::column, Pile::foundation, Gesture::tap, 1},
        {Pile::column, Pile::foundation, Gesture::drag, 2},
        {Pile::foundation, Pile::column, Gesture::tap, -2},
        {Pile::foundation, Pile::column, Gesture::drag, -1},
        {Pile::foundation, Pile::foundation, Gesture::tap, 0},
        {Pile::foundation, Pile::foundation, Gesture::drag, 0},
        {Pile::stock, Pile::waste, Gesture::tap, 0},
        {Pile::waste, Pile::stock, Gesture::tap, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cardrules::MoveUnits(c.from, c.to, c.gesture), c.units)
            << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to) << " by "
            << static_cast<int>(c.gesture);
    }
}

TEST(KlondikeRulesTest, AColumnRunScoresWhenWholeAndAKingOnlyWhenItLeavesCards) {
    struct Case {
        cardrules::Run run;
        int units;
    };
    // Part of a run scores nothing. A whole run led by a king scores just when cards stay behind
    // in its column, so shifting a king from one otherwise empty column to another earns nothing.
    const Case cases[] = {
        {{.whole = true, .ledByKing = false, .leavesCards = false}, 1},
        {{.whole = true, .ledByKing = false, .leavesCards = true}, 1},
        {{.whole = false, .ledByKing = false, .leavesCards = true}, 0},
        {{.whole = true, .ledByKing = true, .leavesCards = true}, 1},
        {{.whole = true, .ledByKing = true, .leavesCards = false}, 0},
        {{.whole = false, .ledByKing = true, .leavesCards = true}, 0},
    };
    for (const Case& c : cases) {
        // Between columns the gesture makes no difference, so each row must hold for both.
        for (Gesture gesture : {Gesture::tap, Gesture::drag}) {
            EXPECT_EQ(cardrules::MoveUnits(Pile::column, Pile::column, gesture, c.run), c.units)
                << c.run.whole << c.run.ledByKing << c.run.leavesCards;
        }
    }
}

}  // namespace
