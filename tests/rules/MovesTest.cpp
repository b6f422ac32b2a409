/*
 * Plays taps, drags, draws, resets and undos on laid tables and checks what each leaves behind:
 * the piles, the recorded move, the score, the move count and the sounds. A gesture starts a
 * flight and marks its piles busy; Settle lets the flights end, so results are mostly read after
 * it, while tests of busy piles act before it. Some tests call a pile's drag and drop handlers
 * directly to stand for another finger. The last test mixes all of this at random over full deals
 * and checks after each step that no card is lost or doubled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

#include "rules/TableFixture.h"

namespace {

using rules::CreateMove;
using rules::Move;
using rules::SlotState;

using MovesTest = TableFixture;

// card is the card touched and target the pile it is dragged to. The arguments of CreateMove begin
// with the source pile, the target pile, the number of cards, whether a face-down card was turned
// up, and the score in units. Piles are numbered 0 for the stock, 1 for the waste, 2 to 5 for the
// foundations and 6 to 12 for the columns.
struct ScoreCase {
    const char* name;
    const char* table;
    const char* card;
    const char* target;  // empty: a tap
    Move recorded;
    const char* targetAfter;
};

// Each gesture's record and units, starting from a score of 100 points.
const ScoreCase kScoreCases[] = {
    {"waste to column by tap", "waste: 8h\nc1: 9s", "8h", "", CreateMove(1, 6, 1, false, 1, true), "9s 8h"},
    {"waste to foundation by drag", "waste: 2h\nf2: Ah\nc1: 3s", "2h", "f2",
     CreateMove(1, 3, 1, false, 2, true), "Ah 2h"},
    {"column to foundation by tap", "f1: Ah\nc1: -Ks 2h", "2h", "", CreateMove(6, 2, 1, true, 1, true),
     "Ah 2h"},
    {"column to foundation by drag", "f1: Ah\nc1: -Ks 2h", "2h", "f1", CreateMove(6, 2, 1, true, 2, true),
     "Ah 2h"},
    {"foundation to column by tap", "f1: Ah 2h 3h\nc1: 4s", "3h", "", CreateMove(2, 6, 1, false, -2, true),
     "4s 3h"},
    {"foundation to column by drag", "f1: Ah 2h 3h\nc1: 4s", "3h", "c1", CreateMove(2, 6, 1, false, -1, true),
     "4s 3h"},
    {"foundation to foundation", "f1: Ah\nc1: 4s", "Ah", "", CreateMove(2, 3, 1, false, 0, true), "Ah"},
    {"whole run to column", "c1: -5d 9h 8s\nc2: Tc", "9h", "c2", CreateMove(6, 7, 2, true, 1, true),
     "Tc 9h 8s"},
    {"upper part of a run", "c1: -5d Th 9s 8h\nc2: Td", "9s", "", CreateMove(6, 7, 2, false, 0, true),
     "Td 9s 8h"},
    {"king leaving an empty column", "c1: Kh\nc2: 5s", "Kh", "", CreateMove(6, 8, 1, false, 0, true), "Kh"},
    {"king over a face-down card", "c1: -5s Kh\nc2: ", "Kh", "c2", CreateMove(6, 7, 1, true, 1, true), "Kh"},
};

TEST_F(MovesTest, EveryGestureRecordsAndScoresItsMove) {
    for (const ScoreCase& c : kScoreCases) {
        SCOPED_TRACE(c.name);
        Lay(c.table);
        host.score = 100;
        host.moves = 0;
        if (std::string(c.target).empty()) {
            Tap(c.card);
        } else {
            DragTo(c.card, c.target);
        }
        Settle();
        // A failed ASSERT ends the whole test, later cases included; it has to stand before the
        // read of the first record.
        ASSERT_EQ(Moves().size(), 1u);
        EXPECT_EQ(Moves()[0], c.recorded);
        // A unit is 20 points: the tap that takes 3h off its foundation leaves 100 - 2 * 20 = 60.
        EXPECT_EQ(host.score, 100 + c.recorded.score * 20);
        EXPECT_EQ(host.moves, 1);
        const rules::UISlot& to = *rule.GetSlotByUC(c.recorded.to);
        std::string shown;
        for (const table::UICard* card : to.cardList) {
            shown += (shown.empty() ? "" : " ") + Name(*card);
        }
        EXPECT_EQ(shown, c.targetAfter);
        EXPECT_TRUE(host.canClick);
        for (int uc = 0; uc <= 12; ++uc) {
            EXPECT_EQ(rule.GetSlotState(uc), SlotState::none) << uc;
        }
    }
}

TEST_F(MovesTest, AnUncoveredCardTurnsFaceUp) {
    Lay("c1: -5d -7c 9h 8s\nc2: Tc");
    Tap("9h");
    Settle();
    EXPECT_EQ(Show("c1"), "-5d 7c");
    EXPECT_EQ(Show("c2"), "Tc 9h 8s");
    EXPECT_EQ(rule.playSlot[0]->OpenCardList.size(), 1u);
}

TEST_F(MovesTest, ATappedTopCardTriesTheFoundationsFirst) {
    // 5h fits both on 4h and on the black 6s; the foundation wins.
    Lay("f1: Ah 2h 3h 4h\nc1: 6s\nc2: 5h");
    Tap("5h");
    Settle();
    EXPECT_EQ(Show("f1"), "Ah 2h 3h 4h 5h");
    EXPECT_EQ(Show("c1"), "6s");
}

TEST_F(MovesTest, ATappedRunGoesToTheFirstColumnThatTakesIt) {
    // f1 would take 9h alone, but 8s lies on it. Td has the colour of 9h, so Ts is the first
    // column that fits, and Tc, which fits too, is not reached.
    Lay("f1: Ah 2h 3h 4h 5h 6h 7h 8h\nc1: -2c 9h 8s\nc2: 4d\nc3: Td\nc4: Ts\nc5: Tc");
    Tap("9h");
    Settle();
    EXPECT_EQ(Show("c4"), "Ts 9h 8s");
    EXPECT_EQ(Show("c5"), "Tc");
    EXPECT_EQ(Show("f1"), "Ah 2h 3h 4h 5h 6h 7h 8h");
}

TEST_F(MovesTest, AnIllegalTapShakesTheCardsWithOneSound) {
    // The two of spades matches the ace of clubs in colour only.
    Lay("waste: 8h\nf1: Ac\nc1: -2c 9h 8s\nc2: 4d\nc3: 2s");
    Tap("8h");
    Tap("9h");
    Tap("2s");
    Settle();
    EXPECT_EQ(host.SoundCount("se_errowcard"), 3);
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(Show("c1"), "-2c 9h 8s");
    EXPECT_EQ(Show("f1"), "Ac");
}

TEST_F(MovesTest, DrawThreeWithTwoCardsLeftDrawsTwo) {
    host.draw3 = true;
    Lay("stock: 5h 3c\nwaste: 9d");
    Tap("3c");
    Settle();
    ASSERT_EQ(Moves().size(), 1u);
    // The two cards drawn make one record and one move, with a count of 2 instead of 3.
    EXPECT_EQ(Moves()[0], CreateMove(0, 1, 2, false, 0, true));
    EXPECT_EQ(Show("waste"), "9d 3c 5h") << "the lower stock card ends on top";
    EXPECT_EQ(host.SoundCount("se_drawcard3"), 1);
    EXPECT_EQ(host.moves, 1);
    // The top card lies on the waste's own position and the cards below it step back by one
    // cardSpace each, so 9d under two cards is 2 * space away.
    const float x = rule.drawSlot->GetPosition().x;
    const float space = rule.drawSlot->cardSpace;
    EXPECT_FLOAT_EQ(Card("5h").GetPosition().x, x);
    EXPECT_FLOAT_EQ(Card("3c").GetPosition().x, x - space);
    EXPECT_FLOAT_EQ(Card("9d").GetPosition().x, x - 2 * space);
}

TEST_F(MovesTest, ABusyWasteOrStockRefusesDraws) {
    Lay("stock: 5h 3c 7d");
    Tap("7d");
    app.Step();
    // Makes sure that the second tap falls into the first card's flight, which is what has to
    // refuse it.
    EXPECT_EQ(rule.deckSlot->slotState, SlotState::animation);
    Tap("3c");
    Settle();
    EXPECT_EQ(Show("waste"), "7d");
    EXPECT_EQ(Moves().size(), 1u);
}

TEST_F(MovesTest, TheStockResetsAgainAndAgainAtNoCost) {
    Lay("waste: 5h 3c 7d");
    host.score = 60;
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(rule.TryResetDeckCard());
        Settle();
        // The waste is turned over, so its top card 7d becomes the stock's bottom and 5h is drawn
        // first again; each round therefore ends with the same waste.
        EXPECT_EQ(Show("stock"), "7d 3c 5h");
        EXPECT_EQ(Show("waste"), "");
        for (int draw = 0; draw < 3; ++draw) {
            Tap(Name(*rule.deckSlot->Peek()));
            Settle();
        }
        EXPECT_EQ(Show("waste"), "5h 3c 7d");
    }
    EXPECT_EQ(host.score, 60);
    // Each round counts one reset and three draws: 3 * (1 + 3) = 12.
    EXPECT_EQ(host.moves, 12);
    EXPECT_EQ(host.SoundCount("se_resetdeckcard"), 3);
    EXPECT_EQ(Moves()[0], CreateMove(1, 0, 3, false, 0, true));
}

TEST_F(MovesTest, TheEmptyStocksTurnOverArrowShowsOnlyWhileTheWasteHoldsCards) {
    engine::Node* arrow = rule.deckSlot->parentTrans->CreateChild("imgReset");
    Lay("stock: 5h\nc1: 6s");
    EXPECT_FALSE(arrow->activeSelf()) << "under the stock's cards";
    Tap("5h");
    Settle();
    EXPECT_TRUE(arrow->activeSelf()) << "the drawn card can be turned over";
    DragTo("5h", "c1");
    Settle();
    EXPECT_FALSE(arrow->activeSelf()) << "stock and waste both empty";
    EXPECT_TRUE(rule.UndoLastMove());
    Settle();
    EXPECT_TRUE(arrow->activeSelf()) << "the card is back on the waste";
    Tap("5h");
    Settle();
    EXPECT_EQ(Show("c1"), "6s 5h");
    EXPECT_FALSE(arrow->activeSelf());
    Lay("waste: 7d");
    EXPECT_TRUE(arrow->activeSelf());
    rule.Clear();
    EXPECT_FALSE(arrow->activeSelf()) << "a cleared table";
}

TEST_F(MovesTest, TwoCardsDroppedOnAFoundationFlyBack) {
    // 2h alone would fit on Ah, but it is held together with 3c, and a foundation takes one card
    // at a time.
    Lay("f1: Ah\nc1: -Ks 3c 2h\nc2: 9d");
    const engine::Vec2 before = Card("3c").GetPosition();
    DragTo("3c", "f1");
    EXPECT_EQ(rule.playSlot[0]->slotState, SlotState::drop);
    Settle();
    EXPECT_EQ(Card("3c").GetPosition(), before);
    EXPECT_EQ(Show("c1"), "-Ks 3c 2h");
    EXPECT_EQ(rule.playSlot[0]->slotState, SlotState::none);
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(host.moves, 0);
}

TEST_F(MovesTest, ARefusedDropFliesBackAndPlaysNothing) {
    // Both cards have the right rank for their target, so the colour or the suit alone must refuse
    // them.
    const struct {
        const char* name;
        const char* table;
        const char* card;
        const char* target;
    } cases[] = {
        {"same colour on a column", "waste: 8h\nc1: 9h", "8h", "c1"},
        {"same colour, other suit on a foundation", "waste: 2c\nf1: As", "2c", "f1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.table);
        host.sounds.clear();
        const engine::Vec2 before = Card(c.card).GetPosition();
        DragTo(c.card, c.target);
        Settle();
        EXPECT_EQ(Card(c.card).GetPosition(), before);
        EXPECT_EQ(Show("waste"), c.card);
        EXPECT_EQ(host.SoundCount("se_placecard"), 0);
        EXPECT_TRUE(Moves().empty());
    }
}

// A pile in hand is busy, so a card let go over its own pile is given back: no move, no points.
TEST_F(MovesTest, ADropBackOnItsOwnPileCountsNoMove) {
    // Ah would take 2h again by suit and rank, so it is the pile's busy state that has to refuse
    // it.
    const struct {
        const char* table;
        const char* card;
        const char* pile;
        const char* shown;
    } cases[] = {
        {"f1: Ah 2h\nc1: 9s", "2h", "f1", "Ah 2h"},
        {"c1: -5d 9h 8s\nc2: Kd", "9h", "c1", "-5d 9h 8s"},
        // The column's card below fits the dropped run.
        {"c1: -5d Ts 9h 8s\nc2: Kd", "9h", "c1", "-5d Ts 9h 8s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        Lay(c.table);
        host.score = 100;
        host.moves = 0;
        const engine::Vec2 before = Card(c.card).GetPosition();
        DragTo(c.card, c.pile, {0, 0});
        Settle();
        EXPECT_EQ(Show(c.pile), c.shown);
        EXPECT_EQ(Card(c.card).GetPosition(), before);
        EXPECT_TRUE(Moves().empty());
        EXPECT_EQ(host.moves, 0);
        EXPECT_EQ(host.score, 100);
    }
}

// One finger holds a foundation's only ace; another ace reaches the table by a second finger.
TEST_F(MovesTest, AFoundationInHandTakesNoOtherCard) {
    const struct {
        const char* name;
        bool drop;
        const char* f2;
        const char* c1;
    } cases[] = {
        {"a tapped ace goes to the next foundation", false, "As", "Kd"},
        {"an ace dropped on it flies back", true, "", "-Kd As"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay("f1: Ah\nc1: -Kd As\nc2: 9c");
        // Calls the pile's handler in place of a first finger and leaves the hold open while the
        // other ace is tapped or dragged.
        rule.winSlot[0]->OnUICardDrag(Card("Ah"));
        ASSERT_EQ(rule.winSlot[0]->slotState, SlotState::drag);
        if (c.drop) {
            DragTo("As", "f1", {0, 0});
        } else {
            Tap("As");
        }
        Settle();
        // The hold ends only now. Had As been let into f1 meanwhile, the returning Ah would find
        // its place taken.
        rule.winSlot[0]->OnUICardDrop(Card("Ah"));
        Settle();
        EXPECT_EQ(Show("f1"), "Ah");
        EXPECT_EQ(Show("f2"), c.f2);
        EXPECT_EQ(Show("c1"), c.c1);
        EXPECT_EQ(Card("Ah").parentSlot, rule.winSlot[0]);
    }
}

// The waste closes up for 0.3 s after its top card leaves; its new top card is taken at once.
TEST_F(MovesTest, ACardPickedUpInFlightFollowsTheFinger) {
    Lay("waste: 5h 3c 8h\nc1: 9s\nc2: 4d");
    Tap("8h");
    // Guards the test's premise: 3c is still sliding when it is picked up, so the slide has to
    // give way to the finger.
    ASSERT_TRUE(Card("3c").IsMoving());
    DragTo("3c", "c2");
    Settle();
    EXPECT_EQ(Show("c2"), "4d 3c");
    EXPECT_EQ(Show("waste"), "5h");
    EXPECT_EQ(Moves().size(), 2u);
}

TEST_F(MovesTest, TheScoreNeverFallsBelowZeroAndUndoGivesTheWholeMoveBack) {
    Lay("f1: Ah 2h 3h\nc1: 4s");
    // The tap costs 2 units, 40 points, but only 20 are there, so the score stops at 0. Undo
    // returns the full 40, which leaves more than the 20 at the start.
    host.score = 20;
    Tap("3h");
    Settle();
    EXPECT_EQ(host.score, 0);
    EXPECT_TRUE(rule.UndoLastMove());
    Settle();
    EXPECT_EQ(host.score, 40);
    EXPECT_EQ(Show("f1"), "Ah 2h 3h");
    EXPECT_EQ(host.moves, 0);
}

TEST_F(MovesTest, ADraggedFaceDownCardStaysInItsPile) {
    Lay("c1: -5d 9h\nc2: Tc");
    rule.playSlot[0]->OnUICardDrag(Card("5d"));
    EXPECT_EQ(rule.playSlot[0]->slotState, SlotState::none);
    EXPECT_EQ(Show("c1"), "-5d 9h");
}

// A second quick tap lands on a card that is still flying; the pile it flies to is busy and
// takes no tap, so its flight ends and the table never stays busy.
TEST_F(MovesTest, ACardTappedWhileItStillFliesStaysOnItsWay) {
    // Each layout has another pile that could take the card on a second tap: 9s for the drawn 8h,
    // 9c for the one sent to a column, 3s for the 2h sent home. A second tap that was accepted
    // would thus show as a second move.
    const struct {
        const char* name;
        const char* table;
        const char* first;  // the tap that starts the flight
        const char* card;   // tapped again in flight
        const char* pile;
        const char* shown;
    } cases[] = {
        {"a drawn card", "stock: 8h\nc1: 9s", "8h", "8h", "waste", "8h"},
        {"a card sent to a column", "waste: 8h\nc1: 9s\nc2: 9c", "8h", "8h", "c1", "9s 8h"},
        {"a card sent home", "f1: Ah\nc1: -Ks 2h\nc2: 3s", "2h", "2h", "f1", "Ah 2h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.table);
        Tap(c.first);
        ASSERT_FALSE(Pile(c.pile).IsIdle());
        Tap(c.card);
        Settle();
        EXPECT_EQ(Show(c.pile), c.shown);
        EXPECT_EQ(Moves().size(), 1u);
        EXPECT_TRUE(host.canClick);
        for (int uc = 0; uc <= 12; ++uc) {
            EXPECT_EQ(rule.GetSlotState(uc), SlotState::none) << uc;
        }
    }
}

// A second finger on the reset button while the waste's top card is in hand.
TEST_F(MovesTest, TheStockIsNotResetWhileAWasteCardIsInHand) {
    Lay("waste: 5h 3c 7d\nc1: 9s");
    rule.drawSlot->OnUICardDrag(Card("7d"));
    ASSERT_EQ(rule.drawSlot->slotState, SlotState::drag);
    // 7d is in hand and not in the waste's cardList, so a reset now would turn over only the two
    // cards below it.
    EXPECT_FALSE(rule.TryResetDeckCard());
    rule.drawSlot->OnUICardDrop(Card("7d"));
    Settle();
    EXPECT_EQ(Show("waste"), "5h 3c 7d");
    EXPECT_EQ(Show("stock"), "");
    EXPECT_TRUE(Moves().empty());
}

// Two fingers at random over a whole dealt table, with the wand, undo and reset between their
// touches: after every frame each of the 52 cards lies in exactly one pile (or in the hand of the
// pile it was taken from) and every foundation runs up from its ace in one suit.
class TwoFingerTest : public TableFixture {
protected:
    // Counts each card once for every pile that lists it and once for the hand of a pile in the
    // drag state. A lost card leaves fewer than 52 entries, and one held in two places gets a
    // count of 2. The fatal assertions end only this helper, so the caller has to ask
    // HasFatalFailure.
    void ExpectSoundTable(const std::string& when) {
        std::map<const table::UICard*, int> seen;
        for (int uc = 0; uc <= 12; ++uc) {
            const rules::UISlot& slot = *rule.GetSlotByUC(uc);
            for (const table::UICard* card : slot.cardList) {
                ++seen[card];
                EXPECT_EQ(card->parentSlot, &slot) << when;
            }
            if (slot.slotState == SlotState::drag) {
                for (const table::UICard* card : slot.moveCtrl.cardList) {
                    ++seen[card];
                }
            }
        }
        ASSERT_EQ(seen.size(), 52u) << when;
        for (const auto& [card, times] : seen) {
            ASSERT_EQ(times, 1) << Name(*card) << " " << when;
        }
        for (const rules::UIWinSlot* win : rule.winSlot) {
            // Place i holds rank i + 1 in the suit of the first card; an empty foundation passes.
            for (size_t i = 0; i < win->cardList.size(); ++i) {
                ASSERT_EQ(win->cardList[i]->rank, static_cast<int>(i) + 1) << when;
                ASSERT_EQ(win->cardList[i]->suit, win->cardList[0]->suit) << when;
            }
        }
    }

    // Half the time a card that a tap would move somewhere, else any card in sight.
    table::UICard* AnyCardOnTable(std::mt19937& random) {
        std::vector<table::UICard*> shown;
        std::vector<table::UICard*> movable;
        for (table::UICard* card : rule.allCards) {
            if (card->IsCardActive() && card->parentSlot) {
                shown.push_back(card);
                if (card->flip && rule.GetAvailableSlot(*card)) {
                    movable.push_back(card);
                }
            }
        }
        // With no movable card the choice falls on the first list. The chosen list must not be
        // empty, since its size is the divisor below.
        const auto& from = movable.empty() || random() % 2 == 0 ? shown : movable;
        return from[random() % from.size()];
    }

    engine::Vec2 AnyPileTop(std::mt19937& random) {
        const rules::UISlot& pile = *rule.GetSlotByUC(static_cast<int>(random() % 13));
        const engine::Vec2 at = pile.Peek() ? pile.Peek()->GetPosition() : pile.GetPosition();
        return platform::HeadlessApp::ScreenPoint(*tableNode, at + engine::Vec2{0, -20});
    }
};

TEST_F(TwoFingerTest, NoTouchLeavesACardOutsideEveryPile) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // The seed drives the deal as well as each touch, so the seed in the trace identifies the
        // run that failed.
        std::mt19937 random(seed);
        std::vector<int> order(52);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        // The aces on top of the first four columns, so that the foundations fill from the start.
        const int aceTops[] = {0, 2, 5, 9};
        for (int suit = 0; suit < 4; ++suit) {
            // A swap keeps each card code in the order exactly once, and no later swap moves an
            // ace already placed.
            std::iter_swap(std::find(order.begin(), order.end(), rules::CardCode(suit + 1, 1)),
                           order.begin() + aceTops[suit]);
        }
        rule.Clear();
        // An undo must not reach back into the game of the seed before.
        rule.history.Clear();
        host.playing = true;
        host.draw3 = seed % 2 == 0;
        rule.Deal(order);
        // The last point and state of each finger: it is released where it was last put down or
        // moved to, and a finger already down is not put down again.
        engine::Vec2 at[2];
        bool down[2] = {false, false};
        // Stops at the first fatal failure, since later steps would start from a table already
        // known to be broken.
        for (int step = 0; step < 400 && !HasFatalFailure(); ++step) {
            const int finger = static_cast<int>(random() % 2);
            // Actions 0 to 6 touch the table or call the wand, undo or reset; 7 and 8 let 0 to
            // 0.22 s pass, so later touches meet flights at different stages.
            const int action = static_cast<int>(random() % 9);
            switch (action) {
                case 0:
                case 1:
                    if (!down[finger]) {
                        at[finger] = Grip(*AnyCardOnTable(random));
                        app.PointerDown(at[finger], finger);
                        down[finger] = true;
                    } else {
                        // Action 0 carries the finger to a pile where its cards may be dropped;
                        // action 1 only nudges it.
                        at[finger] = action == 0 ? AnyPileTop(random) : at[finger] + engine::Vec2{15, 15};
                        app.PointerMove(at[finger], finger);
                    }
                    break;
                case 2:
                case 3:
                    if (down[finger]) {
                        app.PointerUp(at[finger], finger);
                        down[finger] = false;
                    } else {
                        const engine::Vec2 p = Grip(*AnyCardOnTable(random));
                        app.PointerDown(p, finger);
                        app.Step();
                        app.PointerUp(p, finger);
                    }
                    break;
                case 4:
                    if (table::UICard* card = rule.GetMagicWandCard()) {
                        rule.PlayMagicWandAni(card);
                    }
                    break;
                case 5:
                    rule.UndoLastMove();
                    break;
                case 6:
                    host.BtnResetDeckCard();
                    break;
                default:
                    app.RunFor(0.02 * static_cast<double>(random() % 12));
                    break;
            }
            app.Step();
            ExpectSoundTable("step " + std::to_string(step) + " action " + std::to_string(action));
        }
        // A finger still down could keep its pile busy, so both are lifted before every pile is
        // expected to be idle.
        for (int finger = 0; finger < 2; ++finger) {
            if (down[finger]) {
                app.PointerUp(at[finger], finger);
            }
        }
        app.Step();
        Settle();
        ExpectSoundTable("at the end");
        for (int uc = 0; uc <= 12; ++uc) {
            EXPECT_EQ(rule.GetSlotState(uc), SlotState::none) << uc;
        }
        EXPECT_TRUE(host.canClick);
    }
}

}  // namespace
