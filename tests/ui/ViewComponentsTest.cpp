/*
 * Runs small view components in a headless app, each on a child of one shared layer, and steps the
 * frames by hand to check what they show after a known time.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/CircleFlash.h"
#include "ui/NoDrawingRayCast.h"
#include "ui/ShowFPS.h"

namespace {

struct ComponentsTest : testing::Test {
    // Members are initialised in order of declaration, so app has to stand before layer, which is
    // created from its engine.
    platform::HeadlessApp app;
    engine::Node* layer = app.engine().CreateLayer("layer", 0);
};

TEST_F(ComponentsTest, CircleFlashBlinksOnRealTimeEvenWhilePaused) {
    engine::Node* dot = layer->CreateChild("dot");
    auto* picture = dot->AddComponent<engine::Image>();
    auto* flash = dot->AddComponent<ui::CircleFlash>();
    flash->duration = 0.5;
    // Scaled time now stands still, so the blinking below can come only from real time.
    app.engine().SetTimeScale(0);

    // The checks fall at 0.45, 0.55 and 1.05 seconds, just before the first switch at 0.5 and just
    // after the first and second.
    app.RunFor(0.45);
    EXPECT_TRUE(picture->enabled);
    app.RunFor(0.1);
    EXPECT_FALSE(picture->enabled);
    EXPECT_FALSE(flash->isActive);
    app.RunFor(0.5);
    EXPECT_TRUE(picture->enabled);
}

TEST_F(ComponentsTest, ShowFpsMeasuresOverHalfASecond) {
    auto* fps = layer->CreateChild("fps")->AddComponent<ui::ShowFPS>();
    // Nothing is measured before half a second has gone by, so the rate is still 0 here and near
    // 60 at 0.6 seconds.
    app.RunFor(0.4);
    EXPECT_EQ(fps->fps(), 0);
    app.RunFor(0.2);
    EXPECT_NEAR(fps->fps(), 60, 1);
    auto* label = fps->node()->Find("fpsLabel")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), ui::ShowFPS::Label(fps->fps()));
    EXPECT_FLOAT_EQ(label->fontSize(), 60);
    EXPECT_EQ(ui::ShowFPS::Label(59.5), "FPS:59.50");
}

TEST_F(ComponentsTest, NoDrawingRayCastTakesTouchesAndDrawsNothing) {
    engine::Node* area = layer->CreateChild("area");
    area->SetSizeDelta({200, 200});
    area->AddComponent<ui::NoDrawingRayCast>();
    app.Step();
    EXPECT_EQ(engine::InputRouter::HitTest({360, 640}, app.engine().Layers()), area);
    EXPECT_TRUE(app.engine().lastDrawList().commands.empty());
}

}  // namespace
