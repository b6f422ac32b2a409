/*
 * Checks that a table survives being saved and laid out again. Lay builds the table, SaveCardList
 * writes it to the playing record, Restore clears the rule and the host's counters and reads the
 * record back, and Everything turns all thirteen piles into one text to compare. Some tests spoil
 * the record in between, or save while cards are held or flying. A restorable table needs the
 * whole deck, so short layouts go through Full first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/DataGameUser.h"
#include "rules/SavedTable.h"
#include "rules/TableFixture.h"

namespace {

class SaveTest : public TableFixture {
protected:
    // A reference into the singleton's own record, so what a `spoil` function changes is what
    // Restore then reads.
    data::DataGamePlayingSave& Saved() { return data::DataGameUser::Instance()->GetDataGamePlayingSave(); }

    // Thirteen lines in the notation of Show, so that a failed comparison tells which pile
    // differs. Faces in the stock do not show up here, as Show writes no '-' for that pile.
    std::string Everything() {
        std::string all;
        for (const char* pile :
             {"stock", "waste", "f1", "f2", "f3", "f4", "c1", "c2", "c3", "c4", "c5", "c6", "c7"}) {
            all += std::string(pile) + ": " + Show(pile) + "\n";
        }
        return all;
    }

    // The table of `text` with every card it leaves out at the bottom of the stock, as a saved
    // table needs all 52.
    static std::string Full(const std::string& text) {
        // The result can have two stock lines. Lay adds the piles line by line, so the missing
        // cards go in first and lie below the stock cards that `text` names. For kMidGame the
        // added line begins "stock: 3s 4s 5s".
        std::string missing = "stock:";
        for (const char suit : std::string("shcd")) {
            for (const char rank : std::string("A23456789TJQK")) {
                const std::string card{rank, suit};
                if (text.find(card) == std::string::npos) {
                    missing += " " + card;
                }
            }
        }
        return missing + "\n" + text;
    }

    // A fresh game screen: counters cleared, then the saved table laid out again.
    bool Restore() {
        // Zeroed first, so that matching counters afterwards can come only from the saved record.
        host.score = host.moves = host.seconds = 0;
        host.draw3 = false;
        rule.Clear();
        rule.history.Clear();
        const bool restored = rule.SetSavedCards();
        Settle();
        return restored;
    }
};

// Names 26 cards, half the deck. Tests that restore it have to supply the other 26, through Full
// or by adding lines of their own.
const char* const kMidGame =
    "stock: 4d Qs 2h 9c\n"
    "waste: 7c 9s 5d Jh\n"
    "f1: As 2s\nf2: Ad\n"
    "c1: Kh\nc2: -3c 8d\nc3: -Td -4h 7s 6h\nc5: -Jc -8h -Qd 5c\nc7: -Kc Qh Js Th";

TEST_F(SaveTest, SaveThenRestoreGivesTheSameTableAndCounters) {
    Lay(Full(kMidGame));
    host.draw3 = true;
    host.score = 340;
    host.moves = 57;
    host.seconds = 75;
    host.mode = rules::GameMode::daily;
    // A real move puts an entry in the history and uncovers Qd in c5, so the save has to keep a
    // face that changed during play.
    Tap("5c");
    Settle();
    const std::string before = Everything();
    const int moves = host.moves;
    const int score = host.score;
    rule.SaveCardList();
    // The record holds the draw mode the other way round: `draw3` is true, so `isDrawOneCard` is
    // false.
    EXPECT_FALSE(Saved().isDrawOneCard);
    EXPECT_EQ(Saved().gameMode, 1);
    // List 0 is the stock, bottom to top. Full's extra cards lie underneath, so the last four
    // codes are the ones kMidGame names.
    EXPECT_EQ(std::vector<int32_t>(Saved().savedCardListUC[0].end() - 4, Saved().savedCardListUC[0].end()),
              (std::vector<int32_t>{Code("4d"), Code("Qs"), Code("2h"), Code("9c")}));
    // Drops the objects in memory, so that the restored table has to come from the store.
    ReopenStore();
    data::Singletons::ResetForTests();

    ASSERT_TRUE(Restore());
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(host.moves, moves);
    EXPECT_EQ(host.seconds, 75);
    EXPECT_EQ(host.score, score);
    EXPECT_TRUE(host.draw3) << "the saved draw mode wins over the setting";
    EXPECT_TRUE(rule.history.moveList.empty());
    EXPECT_TRUE(Card("Jh").IsCardActive());
    EXPECT_EQ(Card("Jh").GetPosition(), rule.drawSlot->GetPosition()) << "the waste's top card";
    // c7 is "-Kc Qh Js Th", so its three open cards have to be recorded again as a run.
    EXPECT_EQ(rule.playSlot[6]->OpenCardList.size(), 3u);
    EXPECT_EQ(Show("c5"), "-Jc -8h Qd");
}

TEST_F(SaveTest, ARestoredColumnIsLaidOutByTheSavedFaces) {
    Lay(Full("c1: -Kc -Qd -Jc Th 9s"));
    rule.SaveCardList();
    ASSERT_TRUE(Restore());
    const rules::UIPlaySlot& c1 = *rule.playSlot[0];
    const float y0 = c1.GetPosition().y;
    const float down = c1.unflipCardSpace;
    const float up = c1.flipCardSpace;
    // The step to a card depends on the face of the card beneath it. Th is open but lies on the
    // closed Jc, so it still sits at 3 * down; the wider or narrower `up` step first counts for
    // 9s, which lies on Th.
    const float expected[] = {y0, y0 - down, y0 - 2 * down, y0 - 3 * down, y0 - 3 * down - up};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(c1.cardList[i]->GetPosition().y, expected[i]) << i;
    }
    EXPECT_EQ(Show("c1"), "-Kc -Qd -Jc Th 9s");
}

TEST_F(SaveTest, ATableWithOnlyFoundationsIsNotSaved) {
    Lay(kMidGame);
    // This first save comes from a fuller table, so the empty list at the end shows that nothing
    // it wrote outlives the second save.
    rule.SaveCardList();
    Lay("f1: As 2s");
    rule.SaveCardList();
    EXPECT_TRUE(Saved().savedCardListUC.empty());
}

TEST_F(SaveTest, ASavedTableOfTheWrongShapeIsDiscarded) {
    // Each case breaks one rule of the saved shape. "A card twice" copies one code over another,
    // so the count stays at 52 and a check of sizes alone would let it pass.
    const struct {
        const char* name;
        void (*spoil)(data::DataGamePlayingSave&);
    } cases[] = {
        {"a missing pile", [](data::DataGamePlayingSave& s) { s.savedCardListUC.pop_back(); }},
        {"a card twice",
         [](data::DataGamePlayingSave& s) { s.savedCardListUC[0][0] = s.savedCardListUC[0][1]; }},
        {"a code out of range", [](data::DataGamePlayingSave& s) { s.savedCardListUC[0][0] = 52; }},
        {"short face flags", [](data::DataGamePlayingSave& s) { s.savedCardFlip[2].pop_back(); }},
        {"missing counters", [](data::DataGamePlayingSave& s) { s.otherStatus.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The added lines name exactly the 26 cards kMidGame leaves out, so Full is not needed.
        // The second stock line goes on top of the first.
        Lay(std::string(kMidGame) +
            "\nc4: 5h 4s\nc6: 3d\nf3: Ac 2c 3s\nf4: Ah\nstock: Kd Ks 2d 3h 4c 5s 6s 6d 6c 7d 7h 8s 8c 9h 9d "
            "Tc Ts Jd Qc");
        rule.SaveCardList();
        // Proves the record good before it is spoiled, so that the refusal below is due to the
        // spoiling alone.
        ASSERT_TRUE(rules::IsSavedTableShape(Saved(), nullptr));
        c.spoil(Saved());
        log.lines.clear();
        EXPECT_FALSE(Restore());
        EXPECT_TRUE(log.Contains("saved table discarded"));
        EXPECT_TRUE(Saved().savedCardListUC.empty());
        EXPECT_EQ(rule.deckSlot->Count() + rule.playSlot[0]->Count(), 0);
    }
}

// A pause can come while cards are in the player's hand or flying back to the stock; the saved
// table still holds all 52, the held ones back where they came from.
TEST_F(SaveTest, CardsInHandOrInFlightAreSavedInTheirPile) {
    // The starters capture `this`, which a plain function pointer cannot hold, hence
    // std::function.
    const struct {
        const char* name;
        std::function<void()> start;
    } cases[] = {
        {"a run in hand", [this] { rule.playSlot[6]->OnUICardDrag(Card("Js")); }},
        {"a waste card in hand", [this] { rule.drawSlot->OnUICardDrag(Card("Jh")); }},
        {"an undone draw on its way",
         [this] {
             Tap("9c");
             Settle();
             rule.UndoLastMove();
             // One step instead of Settle, so the card is still flying when the save comes.
             app.Step();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(Full(kMidGame));
        // Taken before the gesture starts, so the restored table has to match the piles as they
        // were before any card was picked up or drawn.
        const std::string before = Everything();
        c.start();
        rule.SaveCardList();
        ASSERT_TRUE(Restore());
        EXPECT_EQ(Everything(), before);
    }
}

// The wand's card flies for 0.2 s; a pause then keeps the lifted card home and its move and points.
TEST_F(SaveTest, ASaveDuringTheWandsFlightKeepsItsMoveAndScore) {
    // 2s lies under 9d and goes onto As in f1. The one step below leaves it in the air, which the
    // IsMoving check confirms before the save. The record must already count the lift as done: 4 +
    // 1 moves and 100 + 20 points.
    Lay(Full("f1: As\nc1: -2s 9d\nc2: 8c"));
    host.score = 100;
    host.moves = 4;
    rules::UICard* lifted = rule.GetMagicWandCard();
    ASSERT_EQ(lifted, &Card("2s"));
    ASSERT_TRUE(rule.PlayMagicWandAni(lifted));
    app.Step();
    ASSERT_TRUE(lifted->IsMoving());
    rule.SaveCardList();
    ASSERT_TRUE(Restore());
    EXPECT_EQ(Show("f1"), "As 2s");
    EXPECT_EQ(Show("c1"), "9d");
    EXPECT_EQ(host.moves, 5);
    EXPECT_EQ(host.score, 120);
}

}  // namespace
