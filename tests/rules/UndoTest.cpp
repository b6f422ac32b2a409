/*
 * Checks UndoLastMove on tables laid out by the fixture: a tap, a stock reset or the wand changes
 * the table, and the undo has to bring back piles, faces, score and move count. Moves and undos
 * can set cards flying, so Settle runs before final piles are compared. Where it is left out, the
 * test looks at the state during the flight on purpose.
 */
#include <gtest/gtest.h>

#include "rules/TableFixture.h"

namespace {

using rules::CreateMove;

using UndoTest = TableFixture;

TEST_F(UndoTest, UndoingADrawOfThreePutsTheCardsBackInTheirOrder) {
    host.draw3 = true;
    Lay("stock: 2c 5h 3c 7d\nwaste: 9d");
    Tap("7d");
    Settle();
    // The draw takes 7d first, then 3c and 5h, so the three lie in the waste in reverse order. The
    // undo has to reverse them again, not move them as a block.
    EXPECT_EQ(Show("waste"), "9d 7d 3c 5h");
    EXPECT_TRUE(rule.UndoLastMove());
    Settle();
    EXPECT_EQ(Show("stock"), "2c 5h 3c 7d");
    for (const char* name : {"5h", "3c", "7d"}) {
        EXPECT_FALSE(Card(name).flip);
    }
    EXPECT_TRUE(Card("7d").IsCardActive());
    EXPECT_FALSE(Card("3c").IsCardActive()) << "only the stock's top card shows";
    EXPECT_EQ(Show("waste"), "9d");
    EXPECT_EQ(host.moves, 0);
    // Drawing once more shows that the stock is usable after the undo and deals the same order.
    Tap("7d");
    Settle();
    EXPECT_EQ(Show("waste"), "9d 7d 3c 5h");
}

TEST_F(UndoTest, UndoingAResetGivesTheWasteBackWithoutAFlight) {
    Lay("waste: 5h 3c 7d");
    rule.TryResetDeckCard();
    Settle();
    EXPECT_EQ(host.moves, 1);
    EXPECT_TRUE(rule.UndoLastMove());
    // Asked before any Settle, so the piles below are already right the moment the undo returns.
    EXPECT_FALSE(app.engine().tweens().HasActive());
    EXPECT_EQ(Show("waste"), "5h 3c 7d");
    EXPECT_EQ(Show("stock"), "");
    EXPECT_EQ(Card("7d").GetPosition(), rule.drawSlot->GetPosition());
    EXPECT_TRUE(Card("7d").flip);
    EXPECT_EQ(host.moves, 0);
}

TEST_F(UndoTest, UndoingAnUncoveringMoveTurnsTheCardBackAndTakesThePointsBack) {
    Lay("c1: -5d -7c 9h 8s\nc2: Tc");
    Tap("9h");
    Settle();
    EXPECT_EQ(host.score, 20);
    // Piles 6 and 7 are c1 and c2, and 2 is the number of cards moved, 9h with 8s on it.
    EXPECT_EQ(Moves().back(), CreateMove(6, 7, 2, true, 1, true));
    EXPECT_TRUE(rule.UndoLastMove());
    EXPECT_FALSE(Card("7c").flip) << "turned before the cards are back";
    Settle();
    EXPECT_EQ(Show("c1"), "-5d -7c 9h 8s");
    EXPECT_EQ(Show("c2"), "Tc");
    EXPECT_EQ(host.score, 0);
    EXPECT_EQ(host.SoundCount("se_placecard"), 1) << "a card undone lands silently";
    EXPECT_FALSE(host.undoEnabled);
}

TEST_F(UndoTest, UndoWaitsWhileAPileOfTheMoveIsBusy) {
    Lay("waste: 8h\nc1: 9s");
    Tap("8h");
    // Without Settle 8h is still flying to c1. The refused undo must leave the move in the
    // history, or the later call would have nothing to take back.
    ASSERT_EQ(rule.playSlot[0]->slotState, rules::SlotState::animation);
    EXPECT_FALSE(rule.UndoLastMove());
    EXPECT_TRUE(log.Contains("slot is playing animation"));
    EXPECT_EQ(Moves().size(), 1u);
    EXPECT_EQ(host.score, 20);
    Settle();
    EXPECT_TRUE(rule.UndoLastMove());
    Settle();
    EXPECT_EQ(Show("waste"), "8h");
    EXPECT_EQ(host.score, 0);
}

TEST_F(UndoTest, AfterTheWandUndoStaysDisabledUntilALaterMove) {
    Lay("waste: 8h\nc1: -Ah 9s\nc2: 7d");
    table::UICard* lifted = rule.GetMagicWandCard();
    ASSERT_EQ(lifted, &Card("Ah"));
    rule.PlayMagicWandAni(lifted);
    Settle();
    EXPECT_FALSE(host.undoEnabled);
    EXPECT_FALSE(rule.UndoLastMove());
    EXPECT_EQ(Show("c1"), "9s");
    // 8h goes onto 9s, the first move after the wand. Undoing it disables undo again, and Ah stays
    // in f1 because the wand's lift cannot be taken back.
    Tap("8h");
    Settle();
    EXPECT_TRUE(host.undoEnabled);
    EXPECT_TRUE(rule.UndoLastMove());
    Settle();
    EXPECT_FALSE(host.undoEnabled);
    EXPECT_EQ(Show("waste"), "8h");
    EXPECT_EQ(Show("f1"), "Ah");
}

TEST_F(UndoTest, UndoWithNoMoveDoesNothing) {
    Lay("c1: 9s");
    EXPECT_FALSE(rule.UndoLastMove());
    // A tap while no game is being played must leave no move behind to undo.
    host.playing = false;
    Tap("9s");
    EXPECT_FALSE(rule.UndoLastMove());
}

TEST_F(UndoTest, WhileAnUndoneDrawFliesBackTheStockTakesNoOtherMove) {
    host.draw3 = true;
    Lay("stock: 5h 3c 7d\nwaste: 9d");
    Tap("7d");
    Settle();
    // All three stock cards were drawn, so during the undo the stock could pass for empty. A reset
    // let through then would turn the waste over while cards are on their way back.
    ASSERT_EQ(Show("stock"), "");
    ASSERT_TRUE(rule.UndoLastMove());
    app.Step();
    EXPECT_FALSE(rule.TryResetDeckCard()) << "the stock is not empty, its cards are on their way";
    Settle();
    EXPECT_EQ(Show("stock"), "5h 3c 7d");
    EXPECT_EQ(Show("waste"), "9d");
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(host.moves, 0);
    // Clicks and the stock slot have to be free again once the flight is over.
    EXPECT_TRUE(host.canClick);
    EXPECT_TRUE(rule.deckSlot->IsIdle());
}

}  // namespace
