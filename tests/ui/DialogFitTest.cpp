#include "ui/DialogFit.h"

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// A dialog as the templates make one: a root stretched over the layer, a panel of fixed size
// and a row inside it with a place of its own on a wide screen.
struct DialogFitTest : testing::Test {
    DialogFitTest() {
        ui::SetBannerShown(true);
        layer->GetComponent<engine::Canvas>()->matchWidthOrHeight = 1;
        root->Stretch();
        panel->SetSizeDelta({600, 380});
        row->SetPosition({0, 100});
        row->SetSizeDelta({500, 80});
        auto* layout = root->AddComponent<ui::WideLayout>();
        layout->places = {{"Panel/Row", engine::Vec2{-150, 20}, std::nullopt}};
        app.Step();
    }

    // The root's corners on the screen, top left and bottom right.
    std::pair<engine::Vec2, engine::Vec2> Covered() {
        const engine::Rect r = root->LocalRect();
        const engine::Affine m = root->LocalToScreen();
        return {m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y})};
    }

    ~DialogFitTest() override { ui::SetBannerShown(false); }

    platform::HeadlessApp app{{1280, 720}};
    engine::Node* layer = app.engine().CreateLayer("CanvasFloat", 0);
    engine::Node* root = layer->CreateChild("Dialog");
    engine::Node* panel = root->CreateChild("Panel");
    engine::Node* row = panel->CreateChild("Row");
};

TEST_F(DialogFitTest, OnAWideScreenADialogGrowsToItsUprightSizeAndStillCoversTheScreenAboveTheBanner) {
    ASSERT_TRUE(ui::FitFloatingDialog(*root));
    // The layer is 1280 units high on a 720-pixel screen; held upright the same screen would
    // show the dialog at one pixel a unit.
    EXPECT_NEAR(root->scale().x * 720.0f / 1280.0f, 1.0f, 1e-4f);
    const auto [topLeft, bottomRight] = Covered();
    EXPECT_NEAR(topLeft.x, 0, 0.5f);
    EXPECT_NEAR(topLeft.y, 0, 0.5f);
    EXPECT_NEAR(bottomRight.x, 1280, 0.5f);
    EXPECT_LT(bottomRight.y, 700) << "the banner's strip stays clear";
    EXPECT_GT(bottomRight.y, 680);
    EXPECT_EQ(row->position(), (engine::Vec2{-150, 20}));
    EXPECT_EQ(row->sizeDelta(), (engine::Vec2{500, 80})) << "a place without a size keeps the size";

    // A panel taller than the screen allows grows only as far as the height goes, never shrinks.
    panel->SetSizeDelta({640, 1080});
    ASSERT_TRUE(ui::FitFloatingDialog(*root));
    EXPECT_NEAR(root->scale().x, 0.95f * (1280 - 60) / 1080, 1e-3f);
    panel->SetSizeDelta({640, 1400});
    ASSERT_TRUE(ui::FitFloatingDialog(*root));
    EXPECT_EQ(root->scale().x, 1);
}

TEST_F(DialogFitTest, WithoutABannerTheDialogSitsInTheMiddleOfTheWholeHeight) {
    ui::SetBannerShown(false);
    panel->SetSizeDelta({640, 1080});
    ASSERT_TRUE(ui::FitFloatingDialog(*root));
    EXPECT_NEAR(root->scale().x, 0.95f * 1280 / 1080, 1e-3f);
    EXPECT_EQ(root->position(), (engine::Vec2{0, 0}));
    const auto [topLeft, bottomRight] = Covered();
    EXPECT_NEAR(topLeft.y, 0, 0.5f);
    EXPECT_NEAR(bottomRight.y, 720, 0.5f) << "the mask covers the whole screen";
}

TEST_F(DialogFitTest, TurnedUprightTheDialogIsAsItsTemplateMadeIt) {
    ASSERT_TRUE(ui::FitFloatingDialog(*root));
    row->SetSizeDelta({520, 80});  // the dialog's own code resizes a node meanwhile
    app.platform().SetScreenSize({720, 1280});
    layer->GetComponent<engine::Canvas>()->matchWidthOrHeight = 0;
    app.Step();
    ASSERT_TRUE(ui::FitFloatingDialog(*root));
    EXPECT_EQ(root->scale(), (engine::Vec2{1, 1}));
    EXPECT_EQ(root->sizeDelta(), (engine::Vec2{0, 0}));
    EXPECT_EQ(root->position(), (engine::Vec2{0, 0}));
    EXPECT_EQ(row->position(), (engine::Vec2{0, 100}));
    EXPECT_EQ(row->sizeDelta(), (engine::Vec2{520, 80})) << "only what the wide place moved is put back";
}

TEST_F(DialogFitTest, UprightADialogGrowsOnlyOnAScreenWiderThanAPhone) {
    struct Case {
        engine::Vec2 screen;
        float match;  // a phone taller than 9:16 fits the layers to its width, a tablet to its height
        float scale;
    };
    // The 3:4 tablet's layer is 960 units wide: the 600-unit panel grows to four fifths of it.
    for (const Case c :
         {Case{{1536, 2048}, 1, 0.8f * 960 / 600}, Case{{720, 1280}, 0, 1}, Case{{1080, 2400}, 0, 1}}) {
        app.platform().SetScreenSize(c.screen);
        layer->GetComponent<engine::Canvas>()->matchWidthOrHeight = c.match;
        app.Step();
        ASSERT_TRUE(ui::FitFloatingDialog(*root));
        EXPECT_NEAR(root->scale().x, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(row->position(), (engine::Vec2{0, 100})) << "no wide places upright";
        const auto [topLeft, bottomRight] = Covered();
        EXPECT_NEAR(topLeft.y, 0, 0.5f);
        EXPECT_NEAR(bottomRight.x, c.screen.x, 0.5f);
        EXPECT_NEAR(bottomRight.y, c.screen.y, 0.5f) << "the mask covers the whole screen";
    }

    // On the tablet a tall panel grows only as far as the height, clear of the banner's strip at
    // both ends, allows, and never shrinks.
    app.platform().SetScreenSize({1536, 2048});
    layer->GetComponent<engine::Canvas>()->matchWidthOrHeight = 1;
    app.Step();
    panel->SetSizeDelta({600, 850});
    ASSERT_TRUE(ui::FitFloatingDialog(*root));
    EXPECT_NEAR(root->scale().x, 0.8f * (1280 - 120) / 850, 1e-3f);
    panel->SetSizeDelta({600, 1200});
    ASSERT_TRUE(ui::FitFloatingDialog(*root));
    EXPECT_EQ(root->scale().x, 1);
}

TEST_F(DialogFitTest, AViewWithoutAPanelOfFixedSizeIsLeftAlone) {
    panel->Stretch();
    EXPECT_FALSE(ui::FitFloatingDialog(*root));
    EXPECT_EQ(root->scale(), (engine::Vec2{1, 1}));
    EXPECT_EQ(row->position(), (engine::Vec2{0, 100}));
}

}  // namespace
