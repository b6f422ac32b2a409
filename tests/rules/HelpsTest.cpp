/*
 * Checks the helpers offered to a player: the hint, the auto-complete offer, the sorted stock, the
 * wand that lifts a buried card to a foundation, and the foundations' effects. Most tests lay a
 * table from a short text, in which a minus marks a face-down card and the last card of a pile is
 * its top. They then call the rule or tap a card, let the app's clock run, and compare the piles,
 * the recorded moves and the host's fields. Hints and flights take time, so the moment of each
 * check matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "rules/TableFixture.h"

namespace {

using rules::CreateMove;

class HelpsTest : public TableFixture {
protected:
    // A hint's ghost is told from a real card by being untouchable. Destroyed nodes can still be
    // listed among the children, so they are left out; otherwise a finished hint would seem to go
    // on.
    std::vector<table::UICard*> Ghosts() const {
        std::vector<table::UICard*> ghosts;
        for (const auto& child : tableNode->children()) {
            auto* card = child->GetComponent<table::UICard>();
            if (card && !card->touchable && !child->IsDestroyed()) {
                ghosts.push_back(card);
            }
        }
        return ghosts;
    }
    // The stock's box hangs on the table node, while a card hint's box hangs on the ghost, so this
    // looks for the former. A destroyed box counts as none.
    engine::Node* StockHintBox() const {
        engine::Node* box = tableNode->Find("UIHintBox(Clone)");
        return box && !box->IsDestroyed() ? box : nullptr;
    }
};

struct HintCase {
    const char* name;
    const char* table;
    std::vector<const char*> shown;  // ghost cards, bottom first
    const char* to;                  // the pile they fly to
};

TEST_F(HelpsTest, TheHintShowsTheFirstUsefulMoveWithAGhost) {
    // In the first layout 8h also fits on 9s, but the ace comes before it. In the third Kh could
    // move to an empty column and uncover 3d, but the waste card is shown instead.
    const HintCase cases[] = {
        {"an ace on a column goes home first", "waste: 8h\nc1: 9s\nc2: -4d Ah\nc3: Ts 9d", {"Ah"}, "f1"},
        {"a run to a column", "waste: 3c\nc1: -4d 9h 8s\nc2: Ts", {"9h", "8s"}, "c2"},
        {"the waste card", "waste: 8h\nc1: 9s\nc2: -3d Kh\nc3: ", {"8h"}, "c1"},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.table);
        const std::string before = Show("c1") + Show("c2") + Show("waste");
        const int count = static_cast<int>(c.shown.size());
        // Taken before the hint runs. For a foundation the pile's own position will do; a column
        // gives the places that the next count cards would take, two for 9h 8s on Ts.
        const std::vector<engine::Vec2> places = std::string(c.to)[0] == 'f'
                                                     ? std::vector<engine::Vec2>(1, Pile(c.to).GetPosition())
                                                     : Pile(c.to).GetEmptyPosition(count);
        rule.Hint();
        EXPECT_FALSE(host.canHint);
        app.RunFor(0.55);
        // At 0.55 s the ghosts have landed and are still there; at 0.95 s they are gone and
        // canHint is back. A change to the hint's timing has to keep both true.
        const auto ghosts = Ghosts();
        ASSERT_EQ(ghosts.size(), c.shown.size());
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(Name(*ghosts[i]), c.shown[i]);
            EXPECT_EQ(ghosts[i]->GetPosition(), places[i]);
            EXPECT_EQ(ghosts[i]->node()->Find("UIHintBox(Clone)") != nullptr, i + 1 == count);
        }
        app.RunFor(0.4);
        EXPECT_TRUE(Ghosts().empty());
        EXPECT_TRUE(host.canHint);
        EXPECT_EQ(Show("c1") + Show("c2") + Show("waste"), before) << "a hint changes nothing";
        EXPECT_TRUE(Moves().empty());
    }
}

TEST_F(HelpsTest, TheHintBoxFramesTheCardsItShows) {
    const char* tables[] = {"c1: -4d 9h 8s 7h\nc2: Ts", "c1: 9s\nc2: -4d Ah", "waste: 8h\nc1: 9s",
                            "stock: 2d\nc1: 9s"};
    for (const char* t : tables) {
        SCOPED_TRACE(t);
        Lay(t);
        rule.Hint();
        app.RunFor(0.55);
        std::vector<table::UICard*> ghosts = Ghosts();
        engine::Node* light = nullptr;
        if (ghosts.empty()) {
            // The stock hint makes no ghost, so the stock's own top card stands for the framed
            // cards.
            ghosts = {rule.deckSlot->Peek()};
            light = StockHintBox()->FindDeep("mLight");
        } else {
            light = ghosts.back()->node()->FindDeep("mLight");
        }
        ASSERT_NE(light, nullptr);
        auto [cardsLow, cardsHigh] = RootSpan(*ghosts.front()->node());
        for (const table::UICard* ghost : ghosts) {
            const auto [low, high] = RootSpan(*ghost->node());
            cardsLow = {std::min(cardsLow.x, low.x), std::min(cardsLow.y, low.y)};
            cardsHigh = {std::max(cardsHigh.x, high.x), std::max(cardsHigh.y, high.y)};
        }
        const auto [low, high] = RootSpan(*light);
        EXPECT_LT(low.x, cardsLow.x);
        EXPECT_LT(low.y, cardsLow.y);
        EXPECT_GT(high.x, cardsHigh.x);
        EXPECT_GT(high.y, cardsHigh.y);
        // A frame around the cards, not around the table below them.
        EXPECT_LT(cardsLow.y - low.y, 12);
        EXPECT_LT(high.y - cardsHigh.y, 12);
        // With the 0.55 s above this makes 1.15 s, enough for either kind of hint to end before
        // the next layout.
        app.RunFor(0.6);
    }
}

TEST_F(HelpsTest, WithNothingToShowTheHintPointsAtTheStock) {
    // The first layout has an empty stock, and its king could uncover 3d by moving to an empty
    // column, yet the hint still points at the stock.
    const char* tables[] = {"c1: -3d Kh\nc2: ", "stock: 2d\nc1: 9s"};
    for (const char* t : tables) {
        SCOPED_TRACE(t);
        Lay(t);
        rule.Hint();
        app.Step();
        EXPECT_TRUE(Ghosts().empty());
        EXPECT_NE(StockHintBox(), nullptr);
        // The stock box lasts longer than a ghost: it still blocks a new hint after 0.9 s and is
        // gone by about 1.1 s.
        app.RunFor(0.9);
        EXPECT_FALSE(host.canHint);
        app.RunFor(0.2);
        EXPECT_TRUE(host.canHint);
        EXPECT_EQ(StockHintBox(), nullptr);
    }
}

struct OfferCase {
    const char* name;
    bool draw3;
    const char* table;
    bool offered;
};

TEST_F(HelpsTest, AutoCompleteIsOfferedOnceEveryColumnIsFaceUp) {
    // Drawing one, a stock of several cards is no obstacle. Drawing three, stock and waste
    // together may hold one card: 0 + 1 is offered, 1 + 1 is not.
    const OfferCase cases[] = {
        {"draw one with a full stock", false, "stock: 2d 3d 4d\nwaste: 5d\nc1: Kh Qs\nc2: ", true},
        {"a face-down card left", false, "c1: -Kh Qs", false},
        {"draw three with one card left", true, "waste: 5d\nc1: Kh Qs", true},
        {"draw three with two cards left", true, "stock: 2d\nwaste: 5d\nc1: Kh Qs", false},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.draw3 = c.draw3;
        Lay(c.table);
        EXPECT_EQ(rule.CheckCanAutoPlay(), c.offered);
        EXPECT_EQ(host.autoPlayShown, c.offered);
    }
}

TEST_F(HelpsTest, AnUncoveringMoveOffersAutoComplete) {
    Lay("f1: As\nc1: -Kh 2s\nc2: 3h");
    EXPECT_FALSE(host.autoPlayShown);
    Tap("2s");
    Settle();
    EXPECT_TRUE(host.autoPlayShown);
}

TEST_F(HelpsTest, SortingTheStockPutsTheLowestRankOnTop) {
    Lay("stock: 4d Qs 2h\nwaste: 7c 9s Ad");
    rule.SortDeckCardList();
    // Stock and waste are merged with ranks falling from the bottom, so Ad is drawn first. Show
    // puts no minus on stock cards, which is why the facing of 9s is checked by itself.
    EXPECT_EQ(Show("stock"), "Qs 9s 7c 4d 2h Ad");
    EXPECT_EQ(Show("waste"), "");
    EXPECT_FALSE(Card("9s").flip);
}

TEST_F(HelpsTest, TheWandLiftsTheLowestBuriedCardThatAFoundationTakes) {
    // In the first layout 2c would fit on Ac, but the lower Ah wins though it lies deeper. In the
    // second the aces tie and the first column holding one decides.
    const struct {
        const char* name;
        const char* table;
        const char* lifted;
        const char* to;
    } cases[] = {
        {"an ace before a two", "f1: Ac\nc1: -2c 9s\nc2: -Ah -5s 9d", "Ah", "f2"},
        {"the first of two aces", "c1: -4d 9s\nc2: -Ad 9d\nc3: -As 9h", "Ad", "f1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.table);
        host.score = 0;
        host.moves = 0;
        table::UICard* card = rule.GetMagicWandCard();
        ASSERT_EQ(card, &Card(c.lifted));
        rule.PlayMagicWandAni(card);
        Settle();
        EXPECT_EQ(Show(c.to).substr(Show(c.to).size() - 2), c.lifted);
        EXPECT_EQ(host.score, 20);
        EXPECT_EQ(host.moves, 1);
        // The lift earns 20 points, but its record holds zeros for piles, count and score.
        EXPECT_EQ(Moves().back(), CreateMove(0, 0, 0, false, 0, false));
        EXPECT_TRUE(host.clockRunning);
        EXPECT_EQ(host.SoundCount("se_placewincard"), 1);
        host.sounds.clear();
    }
}

// A foundation or a column in the player's hand is busy: the wand neither searches it nor, when
// it became busy during the wand's own animation, lifts onto or out of it.
TEST_F(HelpsTest, TheWandLeavesBusyPilesAlone) {
    Lay("f1: Ah\nc1: -As 9d");
    // With Ah in hand the foundation's card list is empty, so it would look fit for As if only its
    // cards were asked.
    rule.winSlot[0]->OnUICardDrag(Card("Ah"));
    EXPECT_EQ(rule.GetMagicWandCard(), &Card("As"));
    EXPECT_EQ(rule.magicWandToSlot, rule.winSlot[1]);

    Lay("c1: -As 9d\nc2: -Ad 9s");
    rule.playSlot[0]->OnUICardDrag(Card("9d"));
    EXPECT_EQ(rule.GetMagicWandCard(), &Card("Ad"));
    rule.playSlot[1]->OnUICardDrag(Card("9s"));
    // Ad was a valid choice until its column was picked up, so this call has to check the piles
    // again.
    EXPECT_FALSE(rule.PlayMagicWandAni(&Card("Ad")));
    rule.playSlot[0]->OnUICardDrop(Card("9d"));
    rule.playSlot[1]->OnUICardDrop(Card("9s"));
    Settle();
    EXPECT_EQ(Show("c1"), "-As 9d");
    EXPECT_EQ(Show("c2"), "-Ad 9s");
    EXPECT_EQ(Show("f1"), "");
    EXPECT_EQ(host.moves, 0);

    // While the lifted card flies, its foundation takes no other card and gives none to a finger.
    Lay("c1: -As 9d\nc2: 2s");
    ASSERT_TRUE(rule.PlayMagicWandAni(rule.GetMagicWandCard()));
    EXPECT_FALSE(rule.winSlot[0]->CanDropCard(Card("2s")));
    rule.winSlot[0]->OnUICardDrag(Card("As"));
    Settle();
    EXPECT_EQ(Show("f1"), "As");
    EXPECT_TRUE(rule.winSlot[0]->CanDropCard(Card("2s")));
}

TEST_F(HelpsTest, WithNoLiftableCardTheWandFindsNothing) {
    Lay("f1: Ac\nc1: -3c 9s\nc2: -Kh 9d");
    EXPECT_EQ(rule.GetMagicWandCard(), nullptr);
    EXPECT_EQ(rule.magicWandToSlot, nullptr);
}

TEST_F(HelpsTest, FoundationEffectsFollowTheSuitOfTheirCards) {
    engine::Node* holder = tableNode->CreateChild("effects");
    rule.winSlot[0]->SetParticleParent(holder, 0);
    ASSERT_NE(rule.winSlot[0]->uiPokerDown, nullptr);
    EXPECT_EQ(rule.winSlot[0]->uiPokerDown->suit(), 1);
    EXPECT_EQ(rule.winSlot[0]->uiPokerDown->playCount(), 0);
    rule.Clear();
    // Clear turned every card face down, so the cards to be tapped and those under them are turned
    // up after it.
    for (const char* move : {"Ah", "2h"}) {
        Card(move).Flip(true, false);
    }
    rule.playSlot[0]->AddCards({&Card("9s"), &Card("Ah")});
    rule.playSlot[1]->AddCards({&Card("8c"), &Card("2h")});
    Card("9s").Flip(true, false);
    Card("8c").Flip(true, false);
    rule.playSlot[0]->SetRefresh();
    rule.playSlot[1]->SetRefresh();
    Tap("Ah");
    Settle();
    const table::UIPokerDown* first = rule.winSlot[0]->uiPokerDown.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->suit(), 2) << "the first card replaces the effect made for the layout";
    EXPECT_EQ(first->playCount(), 1);
    Tap("2h");
    Settle();
    EXPECT_EQ(rule.winSlot[0]->uiPokerDown.get(), first) << "the same suit replays its effect";
    EXPECT_EQ(first->playCount(), 2);
}

// The game screen may end its table while a hint still shows; the ghost and the box go with
// the table and their timers never call back into it.
TEST_F(HelpsTest, AHintEndsWithItsTable) {
    for (const bool withAce : {true, false}) {
        SCOPED_TRACE(withAce ? "a ghost card" : "the stock box");
        // Declared before the rule that is given it, so the host is destroyed after the rule even
        // when an assertion leaves the test early.
        RecordingHost otherHost;
        engine::Node* other = tableNode->CreateChild("otherTable");
        auto otherRule = std::make_unique<rules::DataSolitaireRule>();
        otherHost.owner = other;
        otherHost.rule = otherRule.get();
        otherRule->Init(other, otherHost);
        if (withAce) {
            table::UICard* ace = otherRule->CardByCode(Code("Ah"));
            ace->Flip(true, false);
            otherRule->playSlot[0]->AddCard(ace);
        }
        otherRule->Hint();
        app.RunFor(0.1);
        ASSERT_FALSE(otherHost.canHint);
        otherRule.reset();
        // Longer than either kind of hint lasts, so a timer that outlived the rule would have set
        // canHint by now.
        app.RunFor(1.5);
        EXPECT_FALSE(otherHost.canHint);
        for (const auto& child : other->children()) {
            EXPECT_TRUE(child->IsDestroyed()) << child->name();
        }
    }
}

}  // namespace
