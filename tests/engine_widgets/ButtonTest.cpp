/*
 * Checks buttons and toggles through simulated taps: who gets the click, when a press turns into a
 * drag, and how the pressed look is set and undone. The fixture's listeners push the button's name
 * into one list, so that list shows both who was clicked and in what order. Positions are given in
 * layer units from the centre and turned into screen points before they are sent to the app. Other
 * tests destroy a button or throw inside a listener, and check that the remaining listeners are
 * still called.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "WidgetTestApp.h"
#include "engine/Canvas.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/TouchArea.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;

// Takes the drags that start on the buttons, as a scroll view or the card table would.
class DragSink : public engine::Component {
public:
    bool Handles(engine::PointerEventKind kind) const override {
        return kind == engine::PointerEventKind::BeginDrag || kind == engine::PointerEventKind::Drag ||
               kind == engine::PointerEventKind::EndDrag;
    }
    void OnPointer(engine::PointerEventKind kind, const engine::PointerEvent&) override {
        // Counts the beginnings alone, so one gesture adds one however many moves it has.
        drags += kind == engine::PointerEventKind::BeginDrag ? 1 : 0;
    }
    int drags = 0;
};

// Two overlapping buttons: "back" 400x400 at the centre, "front" 200x200 to its right.
class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        back = MakeButton(w.layer, "back", {0, 0}, {400, 400});
        // Made second and therefore on top. It spans x from -50 to 150 and back spans -200 to 200,
        // so x = 100 hits both and x = -150 only back.
        front = MakeButton(w.layer, "front", {50, 0}, {200, 200});
    }
    engine::Button* MakeButton(engine::Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
        engine::Node* n = w.Box(parent, name, pos, size);
        n->AddComponent<engine::Image>();
        auto* b = n->AddComponent<engine::Button>();
        // The name is copied into the listener, because the reference parameter may be gone by the
        // time of a click.
        b->AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    WidgetTestApp w;
    std::vector<std::string> clicks;
    engine::Button* back;
    engine::Button* front;
};

TEST_F(ButtonTest, ATapClicksTheTopmostButtonOnly) {
    w.app.Tap(WidgetTestApp::Screen({100, 0}));
    w.app.Tap(WidgetTestApp::Screen({-150, 0}));
    // Outside both buttons, so this tap must add nothing to the list.
    w.app.Tap(WidgetTestApp::Screen({300, 300}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));
}

// The distance is the straight line from the press: (6, 8) has a length of exactly 10 and still
// clicks, although its parts add up to 14.
TEST_F(ButtonTest, MovingTenPixelsIsStillATapElevenIsADrag) {
    struct Case {
        Vec2 move;
        bool clicks;
    };
    const Case cases[] = {
        {{10, 0}, true}, {{0, -10}, true}, {{6, 8}, true}, {{11, 0}, false}, {{0, 11}, false}};
    // The sink sits on the parent layer, so it also shows that a drag begun on a button is passed
    // up to an ancestor.
    auto* sink = w.layer->AddComponent<DragSink>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        clicks.clear();
        sink->drags = 0;
        const Vec2 start = WidgetTestApp::Screen({100, 0});
        w.app.PointerDown(start);
        w.app.Step();
        w.app.PointerMove(start + c.move);
        w.app.Step();
        w.app.PointerUp(start + c.move);
        w.app.Step();
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u);
        EXPECT_EQ(sink->drags, c.clicks ? 0 : 1);
    }
}

TEST_F(ButtonTest, HiddenBlockedAndDisabledButtonsTakeNoClick) {
    const Vec2 onFront = WidgetTestApp::Screen({100, 0});
    front->node()->SetActive(false);
    w.app.Tap(onFront);
    front->node()->SetActive(true);
    auto* group = front->node()->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    // Hiding the button and letting touches pass have the same effect: the tap lands on the button
    // below.
    w.app.Tap(onFront);
    EXPECT_EQ(clicks, (std::vector<std::string>{"back", "back"}));

    // A disabled button still covers what is under it.
    clicks.clear();
    group->blocksRaycasts = true;
    front->SetInteractable(false);
    w.app.Tap(onFront);
    // The group can disable the button as well. The button's own flag is set back to true, so this
    // tap tests the group alone.
    group->interactable = false;
    front->SetInteractable(true);
    w.app.Tap(onFront);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, APressTintsAndScalesUntilRelease) {
    front->pressedScale = 0.9f;
    auto* image = front->node()->GetComponent<engine::Image>();
    const Vec2 p = WidgetTestApp::Screen({100, 0});
    w.app.PointerDown(p);
    w.app.Step();
    EXPECT_TRUE(front->pressed());
    // The look changes in the frame that handles the press, without waiting for the release.
    EXPECT_EQ(front->node()->scale(), Vec2(0.9f, 0.9f));
    EXPECT_EQ(image->tint(), front->pressedColor);
    // Released outside: no click, state restored.
    w.app.PointerUp(WidgetTestApp::Screen({300, 300}));
    w.app.Step();
    EXPECT_FALSE(front->pressed());
    EXPECT_EQ(front->node()->scale(), Vec2(1, 1));
    EXPECT_EQ(image->tint(), front->normalColor);
    EXPECT_TRUE(clicks.empty());

    // Hidden while pressed: the release never reaches it, yet it does not stay pressed.
    w.app.PointerDown(p);
    w.app.Step();
    front->node()->SetActive(false);
    w.app.PointerUp(p);
    w.app.Step();
    front->node()->SetActive(true);
    w.app.Step();
    EXPECT_FALSE(front->pressed());
    EXPECT_EQ(front->node()->scale(), Vec2(1, 1));
}

// The listeners run in the order they were added. The one added after the destroying listener is
// still called, so the list must stay usable until the click has been handed out completely.
TEST_F(ButtonTest, AListenerMayDestroyTheButton) {
    front->AddListener([this] { front->node()->Destroy(); });
    front->AddListener([this] { clicks.push_back("after"); });
    w.app.Tap(WidgetTestApp::Screen({100, 0}));
    w.app.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "after"}));
    w.app.Tap(WidgetTestApp::Screen({100, 0}));
    // The destroyed button no longer covers the one beneath it.
    EXPECT_EQ(clicks.back(), "back");
}

TEST(ToggleTest, TapsFlipAndAGroupKeepsOneOn) {
    WidgetTestApp w;
    engine::Node* tabs = w.Box(w.layer, "tabs", {0, 0}, {600, 100});
    tabs->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // Places the tabs at x = -200, 0 and 200, so a tap at the centre hits tab 1.
        engine::Node* n = w.Box(tabs, "tab" + std::to_string(i), {-200.0f + 200 * i, 0}, {100, 100});
        n->AddComponent<engine::TouchArea>();
        n->CreateChild("Checkmark");
        auto* t = n->AddComponent<engine::Toggle>();
        // Captures i by value, since it changes with the loop, and notes "+" for on and "-" for
        // off.
        t->AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    // The second argument suppresses the listeners, which is why "0+" is missing from the list
    // checked below.
    toggles[0]->SetIsOn(true, false);
    EXPECT_TRUE(toggles[0]->checkmark()->activeSelf());
    EXPECT_FALSE(toggles[1]->checkmark()->activeSelf());

    w.app.Tap(WidgetTestApp::Screen({0, 0}));
    // The group switches the old toggle off before the new one reports that it is on.
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_EQ(tabs->GetComponent<engine::ToggleGroup>()->ActiveToggle(), toggles[1]);
    EXPECT_FALSE(toggles[0]->checkmark()->activeSelf());
    EXPECT_TRUE(toggles[1]->checkmark()->activeSelf());

    // The only one on stays on; with switching off allowed it goes off.
    heard.clear();
    w.app.Tap(WidgetTestApp::Screen({0, 0}));
    EXPECT_TRUE(heard.empty());
    tabs->GetComponent<engine::ToggleGroup>()->allowSwitchOff = true;
    w.app.Tap(WidgetTestApp::Screen({0, 0}));
    EXPECT_EQ(heard, (std::vector<std::string>{"1-"}));
    EXPECT_EQ(tabs->GetComponent<engine::ToggleGroup>()->ActiveToggle(), nullptr);
}

// The exception is caught per listener: the one added before and the one added after both hear the
// click, and the error ends up in the log.
TEST_F(ButtonTest, AThrowingListenerIsLoggedAndTheOthersStillHearTheClick) {
    LogCapture capture;
    front->AddListener([] { throw std::runtime_error("boom"); });
    front->AddListener([this] { clicks.push_back("after"); });
    w.app.Tap(WidgetTestApp::Screen({100, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "after"}));
    EXPECT_TRUE(capture.Contains("button listener failed: boom"));
}

}  // namespace
