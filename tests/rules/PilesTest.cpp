/*
 * Checks the piles themselves: how they are numbered and built, what removal and clearing leave
 * behind, and when a touch is ignored. Cards are laid from a text, and the methods of the rule and
 * its piles are then called directly instead of through gestures. The test of card colours needs
 * no table.
 */
#include <gtest/gtest.h>

#include "rules/TableFixture.h"

namespace {

using rules::CardAnchor;
using rules::SlotState;

using PilesTest = TableFixture;

TEST_F(PilesTest, InitMakesThirteenPilesAndTheCardsInCodeOrder) {
    EXPECT_EQ(rule.GetSlotByUC(12), rule.playSlot[6]);
    EXPECT_EQ(rule.GetSlotByUC(5), rule.winSlot[3]);
    EXPECT_EQ(rule.GetSlotByUC(0)->type, CardAnchor::DECK_SLOT_TYPE);
    EXPECT_EQ(rule.GetSlotByUC(1)->type, CardAnchor::DRAW_SLOT_TYPE);
    ASSERT_EQ(rule.allCards.size(), 52u);
    // uc is (suit - 1) * 13 + rank - 1, so 25 is suit 2, rank 13 (13 + 12), and 26 begins suit 3.
    const struct { int uc, suit, rank; } cases[] = {{0, 1, 1}, {25, 2, 13}, {26, 3, 1}, {51, 4, 13}};
    for (const auto& c : cases) {
        const table::UICard& card = *rule.allCards[c.uc];
        EXPECT_EQ(card.uc, c.uc);
        EXPECT_EQ(card.suit, c.suit);
        EXPECT_EQ(card.rank, c.rank);
        EXPECT_FALSE(card.flip);
        EXPECT_EQ(card.parentSlot, nullptr);
    }
}

TEST(CardColours, FollowTheParityOfTheSuit) {
    using rules::CardSuit;
    EXPECT_TRUE(rules::IsSameColor(CardSuit::SUIT_HEART, CardSuit::SUIT_DIAMOND));
    EXPECT_TRUE(rules::IsSameColor(CardSuit::SUIT_SPADE, CardSuit::SUIT_CLUB));
    EXPECT_FALSE(rules::IsSameColor(CardSuit::SUIT_HEART, CardSuit::SUIT_CLUB));
}

TEST_F(PilesTest, PopAndPeekNeverTakeMoreThanThePileHolds) {
    Lay("c1: -Kd 9h");
    rules::UISlot& c1 = Pile("c1");
    // Asking for more cards than the pile holds gives none, not the two that are there, and leaves
    // the pile as it was.
    EXPECT_TRUE(c1.PopCards(3).empty());
    EXPECT_TRUE(c1.PopCards(0).empty());
    EXPECT_TRUE(c1.PeekCards(3).empty());
    EXPECT_EQ(Show("c1"), "-Kd 9h");
    const auto two = c1.PopCards(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(Name(*two[0]), "Kd");
    EXPECT_EQ(c1.Pop(), nullptr);
    EXPECT_EQ(c1.Peek(), nullptr);
    EXPECT_EQ(two[0]->parentSlot, &c1) << "a removal keeps the last pile";
}

TEST_F(PilesTest, ATouchOfACardOutsideThePileDoesNothing) {
    Lay("c1: 9h\nc2: 8s");
    // 8s would fit on c1's 9h, so if c1 acted on a card it does not hold, a move could be
    // recorded.
    Pile("c1").OnUICardClick(Card("8s"));
    Settle();
    EXPECT_EQ(Show("c2"), "8s");
    EXPECT_TRUE(Moves().empty());
}

TEST_F(PilesTest, ClearParksEveryCardFaceDownInNoPile) {
    Lay("stock: 2c\nwaste: 3c\nf1: As\nc1: -Kd 9h");
    rule.winSlot[0]->PlayParticle(1);
    rule.Clear();
    for (int uc = 0; uc <= 12; ++uc) {
        EXPECT_EQ(rule.GetSlotByUC(uc)->Count(), 0);
        EXPECT_EQ(rule.GetSlotState(uc), SlotState::none);
    }
    for (const table::UICard* card : rule.allCards) {
        EXPECT_FALSE(card->flip);
        EXPECT_EQ(card->GetPosition(), engine::Vec2(1000, 1000));
    }
    EXPECT_EQ(rule.winSlot[0]->uiPokerDown, nullptr);
}

}  // namespace
