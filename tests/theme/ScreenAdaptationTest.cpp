/*
 * Checks how screen size and safe area are turned into scale, offset and position changes for
 * theme art and layout. The expected values compare a screen with a 9:16 reference: extra height
 * stretches vertically, extra width horizontally, and a screen of the reference shape changes
 * nothing. Most screens come from a helper without notches, so the safe area enters the numbers
 * only where a test builds its own shape.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "theme/ScreenAdaptation.h"

namespace {

using theme::ScreenShape;

ScreenShape Screen(float w, float h) {
    // The safe area equals the whole screen, so the factor top - bottom is 1 and drops out of the
    // expected numbers.
    return ScreenShape::FromPlatform({w, h}, {0, 0, w, h});
}

TEST(ScreenAdaptationTest, TheSafeAreaIsMeasuredFromTheBottom) {
    // A 100-pixel notch at the top and a 50-pixel bar at the bottom.
    const ScreenShape s = ScreenShape::FromPlatform({1000, 2000}, {0, 100, 1000, 1850});
    // The platform rect counts y from the top: 2000 - 100 - 1850 leaves 50 pixels below, and 50 /
    // 2000 = 0.025. The top edge is (2000 - 100) / 2000 = 0.95.
    EXPECT_FLOAT_EQ(s.bottom, 0.025f);
    EXPECT_FLOAT_EQ(s.top, 0.95f);
}

TEST(ScreenAdaptationTest, FullScreenSpriteFitsTheReferenceShape) {
    const theme::SpriteFit exact = theme::FullScreenSpriteFit(Screen(1080, 1920), true, true, {1, 1});
    EXPECT_NEAR(exact.scale.x, 1, 1e-5);
    EXPECT_NEAR(exact.scale.y, 1, 1e-5);
    EXPECT_FALSE(exact.moved);

    const theme::SpriteFit tablet = theme::FullScreenSpriteFit(Screen(1536, 2048), false, true, {2, 2});
    // 1536 / 2048 = 0.75 against 0.5625 gives 1.3333, multiplied onto the base scale of 2 rather
    // than replacing it.
    EXPECT_NEAR(tablet.scale.x, 2 * 1.3333333f, 1e-4);
    EXPECT_EQ(tablet.scale.y, 2) << "without matchHeight the height stays";

    const ScreenShape notched = ScreenShape::FromPlatform({1080, 2400}, {0, 120, 1080, 2220});
    const theme::SpriteFit tall = theme::FullScreenSpriteFit(notched, true, true, {1, 1});
    // Here top is 0.95 and bottom 0.025, so f = 1.25 * 0.925 = 1.15625. The offset below is (0.025
    // - 0.05) * 0.5 * 1280 * f = -18.5, because the top inset is larger than the bottom one.
    const float f = (2400.0f / 1080) / 1.7777778f * (notched.top - notched.bottom);
    EXPECT_NEAR(tall.scale.x, f, 1e-4);
    EXPECT_TRUE(tall.moved);
    EXPECT_NEAR(tall.y, (notched.bottom - (1 - notched.top)) * 0.5f * 1280 * f, 1e-3);
    EXPECT_FALSE(theme::FullScreenSpriteFit(notched, false, true, {1, 1}).moved);
}

TEST(ScreenAdaptationTest, FullScreenTextureTileStretchesTheTiledSize) {
    EXPECT_EQ(theme::FullScreenTileSize(Screen(1080, 1920), true, true, {720, 1280}),
              engine::Vec2(720, 1280));
    const engine::Vec2 tall = theme::FullScreenTileSize(Screen(1080, 2400), true, false, {720, 1280});
    // 2.2222 / 1.7778 = 1.25, so the tile grows from 1280 to 1600 units high.
    EXPECT_NEAR(tall.y, 1280 * (2400.0f / 1080) / 1.7777778f, 1e-2);
    EXPECT_EQ(theme::FullScreenTileSize(Screen(1080, 2400), false, false, {720, 1280}),
              engine::Vec2(720, 1280));
    EXPECT_NEAR(theme::FullScreenTileSize(Screen(1536, 2048), true, true, {720, 1280}).x, 960, 1e-2);
}

TEST(ScreenAdaptationTest, WideScreensSpreadButtonsAndGrowPiles) {
    engine::Node root("root");
    engine::Node* button = root.CreateChild("button");
    engine::Node* slot = root.CreateChild("slot");
    theme::WideScreenAdaptation wide;
    wide.buttonObjects = {button};
    wide.slotObjects = {slot};
    const auto reset = [&] {
        button->SetPosition({-300, -600});
        slot->SetPosition({100, 400});
        slot->SetScale({1, 1});
    };

    reset();
    // Neither of these two calls may move anything, so the tablet call further down still starts
    // from the positions set by reset.
    wide.Adapt(Screen(1080, 2400));
    EXPECT_EQ(button->position(), engine::Vec2(-300, -600)) << "a narrow phone keeps the layout";
    wide.Adapt(Screen(1080, 1920));
    EXPECT_EQ(slot->position(), engine::Vec2(100, 400));

    // The width ratio is 0.75 / 0.5625 = 1.3333, which takes x from -300 to -400 and from 100 to
    // 133.33. The slot's y and scale grow by 1.2 instead, and the button's y stays.
    wide.Adapt(Screen(1536, 2048));
    EXPECT_NEAR(button->position().x, -400, 1e-3);
    EXPECT_EQ(button->position().y, -600);
    EXPECT_NEAR(slot->position().x, 133.3333f, 1e-3);
    EXPECT_NEAR(slot->position().y, 480, 1e-3);
    EXPECT_NEAR(slot->scale().x, 1.2f, 1e-5);
}

}  // namespace
