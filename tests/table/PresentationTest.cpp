/*
 * Checks how the card table is laid out and drawn, from plain arithmetic up to a running table.
 * The LayoutScale and PileLayout tests need no app: they compare results computed from screen
 * sizes and card counts. The CardViewTest cases go through the table fixture: they act on cards by
 * direct calls or by the pointer, let the app run where time matters, and then read the state of
 * the nodes.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Image.h"
#include "rules/TableFixture.h"
#include "settings/DataSetting.h"
#include "table/CardTheme.h"
#include "table/LayoutScale.h"
#include "table/PileLayout.h"

namespace {

using table::LayoutScale;

TEST(LayoutScaleTest, TheScreenDecidesTheRateAndTheSpacings) {
    const struct {
        float w, h;
        bool matchWidth;
        float rate;
    } cases[] = {{1080, 2400, true, 1.0f},
                 {1080, 1920, false, 1.0f},
                 {1200, 1920, false, 1.1111111f},
                 {1536, 2048, false, 1.2f}};
    // The expected rate is the screen's width / height divided by the reference 720 / 1280 =
    // 0.5625, held between 1 and 1.2. So 1200x1920 gives 0.625 / 0.5625 = 1.1111, 1536x2048 gives
    // 1.3333 and is cut to 1.2, and 1080x2400 gives 0.8 and is raised to 1. A screen of exactly
    // the reference shape, 1080x1920, does not match the width.
    for (const auto& c : cases) {
        const LayoutScale s = LayoutScale::ForScreen({c.w, c.h});
        EXPECT_EQ(s.isMatchWidth, c.matchWidth) << c.w;
        EXPECT_NEAR(s.Rate, c.rate, 1e-5) << c.w;
    }
    const LayoutScale wide = LayoutScale::ForScreen({1536, 2048});
    EXPECT_NEAR(wide.CorrectionFactor(), 16.9f, 1e-4);
    // The capped rate of 1.2 enters these spacings in two ways: 38.4 is 32 * 1.2 and 62.4 is 52 *
    // 1.2, but the space of an unflipped card is divided by it, 20 / 1.2 = 16.67.
    EXPECT_NEAR(wide.CardSpace(), 38.4f, 1e-4);
    EXPECT_NEAR(wide.FlipCardSpace(), 62.4f, 1e-4);
    EXPECT_NEAR(wide.UnflipCardSpace(), 20 / 1.2f, 1e-4);
    const LayoutScale narrow = LayoutScale::ForScreen({1080, 2400});
    // On a screen narrower than the reference the divisor is the raw ratio, 0.45 / 0.5625 = 0.8,
    // and not the Rate of 1: the space grows to 25.
    EXPECT_NEAR(narrow.UnflipCardSpace(), 20 / (0.45f / 0.5625f), 1e-3);
    // The side that the layout matches gives the drag rate: the width on the narrow screen, the
    // height on 1080x1920.
    EXPECT_NEAR(narrow.DragRate(), 720 / 1080.0f, 1e-6);
    EXPECT_NEAR(LayoutScale::ForScreen({1080, 1920}).DragRate(), 1280 / 1920.0f, 1e-6);
}

TEST(PileLayoutTest, TheBaseLiesBelowTheAnchor) {
    const LayoutScale reference = LayoutScale::ForScreen({720, 1280});
    const engine::Vec2 base = table::PileLayout::BasePosition({10, 100}, reference.CorrectionFactor());
    // Layout y grows upwards, so a base below the anchor has the smaller y: 100 - 67.9 = 32.1.
    EXPECT_NEAR(100 - base.y, 67.9f, 1e-4);
    EXPECT_EQ(base.x, 10);
}

TEST(PileLayoutTest, TheWasteShowsItsTopFourCards) {
    int shownOfTen = 0;
    for (int i = 0; i < 10; ++i) {
        shownOfTen += table::PileLayout::WasteCardShown(i, 10) ? 1 : 0;
    }
    EXPECT_EQ(shownOfTen, 4);
    // A waste of fewer than four cards hides none of them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(table::PileLayout::WasteCardShown(i, 3));
    }
    const auto fan = table::PileLayout::WasteFan({0, 0}, 4, 32);
    // The last card lies on the anchor and the ones before it step left by the spacing of 32. The
    // fan is only two steps wide, so the first of four cards shares the place of the second.
    EXPECT_EQ(fan[0].x, -64);
    EXPECT_EQ(fan[1].x, -64);
    EXPECT_EQ(fan[2].x, -32);
    EXPECT_EQ(fan[3].x, 0);
}

class CardViewTest : public TableFixture {
protected:
    // The theme is one shared object whose hooks a test may replace; without the reset those
    // lambdas would carry over into later tests.
    ~CardViewTest() override { table::ResetCardTheme(); }
};

TEST_F(CardViewTest, TurningAFaceUpCardFaceUpAgainDoesNothing) {
    table::UICard& card = Card("9h");
    card.Flip(true, false);
    card.Flip(true, true);
    // The second call asks for an animation, but the card already shows that face, so no tween may
    // be started.
    EXPECT_FALSE(app.engine().tweens().HasActive());
    EXPECT_TRUE(card.frontParent->activeSelf());
    EXPECT_FALSE(card.backParent->activeSelf());
}

TEST_F(CardViewTest, ATurnShowsBothSidesUntilItsSecondHalfEnds) {
    table::UICard& card = Card("9h");
    card.Flip(true, true, 0.1, 0.2);
    EXPECT_TRUE(card.flip) << "the rules see the new face at once";
    // The card is read in mid-turn, at 0.25, when the back has begun to narrow but is still
    // active, and again at 0.45, when the turn is over.
    app.RunFor(0.25);
    EXPECT_TRUE(card.backParent->activeSelf());
    EXPECT_TRUE(card.frontParent->activeSelf());
    EXPECT_LT(card.mCardBackScale->scale().x, 1);
    app.RunFor(0.2);
    EXPECT_FALSE(card.backParent->activeSelf());
    EXPECT_EQ(card.mCardFrontScale->scale().x, 1);
}

TEST_F(CardViewTest, TheFrontThemeChoosesTheRankPictures) {
    table::CardTheme& theme = table::GetCardTheme();
    // The two hooks return names that tell which one was called: a "plain_" name comes from the
    // hook that sees the rank alone, a "red_" or "black_" name from the one that also gets the
    // suit.
    theme.GetRankImageByRank1 = [](int rank) { return "plain_" + std::to_string(rank); };
    theme.GetRankImageByRank2 = [](int rank, int suit) {
        return std::string(suit % 2 ? "black_" : "red_") + std::to_string(rank);
    };
    const struct {
        int front;
        const char* sprite;
    } cases[] = {{2, "plain_9"}, {3, "red_9"}, {1, "plain_9"}};
    // Front 3 alone asks for the picture by rank and suit. Going from 3 to 1 also shows that a new
    // skin replaces the coloured name.
    for (const auto& c : cases) {
        settings::DataSetting::Instance()->SetThemeCardFront(c.front);
        table::UICard& card = Card("9h");
        card.SetSkinFront();
        EXPECT_EQ(card.cardFront->name(), table::FrontLayoutName(c.front));
        engine::Node* number = card.cardFront->FindDeep("Heart_N")->FindDeep("Suit_Number");
        EXPECT_EQ(number->GetComponent<engine::Image>()->sprite(), c.sprite) << c.front;
    }
}

TEST_F(CardViewTest, CourtCardsUseTheirOwnPicturesWhenTheLayoutHasThem) {
    engine::Node* plain = tableNode->CreateChild("plain");
    EXPECT_EQ(table::Suit2ObjectName(plain, 2, 12), "Heart_N");
    // This one child marks a layout with court pictures for every suit asked here: the queen of
    // hearts then gets "Heart_12", although no such child exists in the node. The nine keeps the
    // common object.
    plain->CreateChild("Diamonds_13");
    EXPECT_EQ(table::Suit2ObjectName(plain, 2, 12), "Heart_12");
    EXPECT_EQ(table::Suit2ObjectName(plain, 2, 9), "Heart_N");
    table::Suit2ObjectName(plain, 7, 1);
    EXPECT_TRUE(log.Contains("SetSuitObject unknown suit: 7"));
}

// A card covered by the next one of its column shows its index only: no sliver of its picture
// peeks out above the card that lies on it.
TEST_F(CardViewTest, AFannedColumnShowsNoStripOfACoveredPicture) {
    for (const int front : {1, 2, 3}) {
        SCOPED_TRACE(front);
        settings::DataSetting::Instance()->SetThemeCardFront(front);
        Lay("c1: Ks 9h Qd 5c");
        const char* column[] = {"Ks", "9h", "Qd", "5c"};
        // The loop stops before the last card, since nothing lies on it.
        for (int i = 0; i + 1 < 4; ++i) {
            table::UICard& covered = Card(column[i]);
            covered.SetSkinFront();
            // The covering card gets its skin before it is measured, so that both cards have the
            // same front when their spans are compared.
            Card(column[i + 1]).SetSkinFront();
            const float coverTop = RootSpan(*Card(column[i + 1]).node()).second.y;
            for (const auto& suitObject : covered.cardFront->children()) {
                // Objects of the layout that are switched off are not drawn, so their extent does
                // not matter.
                if (!suitObject->activeSelf()) {
                    continue;
                }
                for (const char* part : {"Figure", "Suit_Big"}) {
                    if (const engine::Node* picture = suitObject->Find(part)) {
                        EXPECT_LE(RootSpan(*picture).second.y, coverTop) << column[i] << " " << part;
                    }
                }
            }
        }
    }
}

TEST_F(CardViewTest, ADragFollowsTheFingerInLayoutUnits) {
    Lay("c1: 9h\nc2: 5s");
    table::UICard& card = Card("9h");
    const engine::Vec2 start = card.GetPosition();
    const engine::Vec2 grip = Grip(card);
    app.PointerDown(grip);
    app.Step();
    app.PointerMove(grip + engine::Vec2{30, 40});
    app.Step();
    EXPECT_EQ(rule.playSlot[0]->slotState, rules::SlotState::drag);
    // The finger moves by (30, 40) and the card by (30, -40), one layout unit for each pixel here.
    EXPECT_EQ(card.GetPosition(), start + engine::Vec2(30, -40)) << "screen y grows downwards";
    EXPECT_TRUE(host.clockRunning);
    app.PointerUp(grip + engine::Vec2{30, 40});
    Settle();
    // A nine cannot go on the five, so the release sends the card home. Settle must come first, as
    // the way back takes time.
    EXPECT_EQ(card.GetPosition(), start);
    EXPECT_EQ(rule.playSlot[0]->slotState, rules::SlotState::none);
}

}  // namespace
