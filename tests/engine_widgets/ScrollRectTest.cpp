#include <gtest/gtest.h>

#include "WidgetTestApp.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollRect.h"

namespace {

using engine::Vec2;

// A 300x400 viewport at the layer's centre (screen y 440..840) over a 300x1000 content column
// whose top starts at the viewport's top; the content may move up by 600 units.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        view = w.Box(w.layer, "view", {0, 0}, {300, 400});
        view->AddComponent<engine::Image>();
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->inertia = false;
        content = view->CreateChild("Content");
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({300, 1000});
        w.app.Step();
    }
    // Drags vertically on the view by `dy` screen pixels (down is positive).
    void DragBy(float dy, Vec2 from = WidgetTestApp::Screen({0, 0})) {
        w.app.Drag(from, from + Vec2(0, dy), 8);
    }
    float ContentY() const { return content->position().y; }

    WidgetTestApp w;
    engine::Node* view;
    engine::ScrollRect* scroll;
    engine::Node* content;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsLimits) {
    DragBy(-150);  // finger up: content up
    EXPECT_NEAR(ContentY(), 150, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4);
    DragBy(-150);
    DragBy(-150);
    DragBy(-150);
    DragBy(-150);
    EXPECT_NEAR(ContentY(), 600, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    DragBy(700);
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    // Sideways movement is ignored on a vertical view.
    w.app.Drag(WidgetTestApp::Screen({0, 0}), WidgetTestApp::Screen({100, 0}), 4);
    EXPECT_NEAR(content->position().x, 0, 1e-3);
}

TEST_F(ScrollRectTest, ADragStartedOnAButtonScrollsAndDoesNotClick) {
    engine::Node* item = w.Box(content, "item", {0, -100}, {200, 80});
    item->SetAnchors({0.5f, 1}, {0.5f, 1});
    item->AddComponent<engine::Image>();
    int clicks = 0;
    item->AddComponent<engine::Button>()->AddListener([&clicks] { ++clicks; });
    DragBy(-50, platform::HeadlessApp::ScreenPoint(*item));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(ContentY(), 50, 1e-3);
    w.app.Tap(platform::HeadlessApp::ScreenPoint(*item));
    EXPECT_EQ(clicks, 1);
    // Scrolled out of the viewport, the button is clipped away and takes no tap.
    DragBy(-300);
    w.app.Tap(platform::HeadlessApp::ScreenPoint(*item));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, SmallContentStaysAtTheTopAndNormalizedPositionsMoveIt) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 300, 1e-3);
    content->SetSizeDelta({300, 100});
    w.app.Step();
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    DragBy(-200);
    EXPECT_NEAR(ContentY(), 0, 1e-3);
}

TEST_F(ScrollRectTest, AFlingGlidesSlowsDownAndStopsAtTheLimit) {
    scroll->inertia = true;
    const Vec2 from = WidgetTestApp::Screen({0, 0});
    w.app.Drag(from, from + Vec2(0, -100), 4);  // 25 px a frame: 1500 units a second
    const float released = ContentY();
    w.app.StepFrames(10);
    EXPECT_GT(ContentY(), released);
    EXPECT_GT(scroll->velocity().y, 0);
    w.app.RunFor(5);
    EXPECT_NEAR(ContentY(), 600, 1e-3);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
}

TEST_F(ScrollRectTest, ChildrenDrawClippedToTheViewport) {
    w.Box(content, "item", {0, -50}, {200, 80})->AddComponent<engine::Image>()->SetSprite("UI/item");
    w.app.Step();
    const auto& cmds = w.app.engine().lastDrawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FALSE(cmds[0].clipped);  // the view's own background
    EXPECT_TRUE(cmds[1].clipped);
    EXPECT_EQ(cmds[1].clip, (engine::Rect{210, 440, 300, 400}));
}

}  // namespace
