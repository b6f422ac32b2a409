/*
 * Checks which node receives a touch and which pointer events follow from it. The fixture puts two
 * overlapping recorders on one layer, and both write "node:event" lines into a shared log in the
 * order in which the events arrive. Tests queue pointer input on the headless app, step it so that
 * a frame handles the input, and compare the log. Clearing the log between gestures keeps the
 * comparisons exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using engine::PointerEventKind;
using engine::Vec2;

// A touchable square that records the pointer events it receives.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    bool RaycastTarget() const override { return true; }
    bool Handles(PointerEventKind) const override { return true; }
    void OnPointer(PointerEventKind kind, const engine::PointerEvent& e) override {
        // Indexed by the enum's value, so the order of these names must follow the order of
        // PointerEventKind.
        static const char* names[] = {"down", "up", "click", "begin", "drag", "end"};
        log_->push_back(node()->name() + ":" + names[static_cast<int>(kind)]);
        if (kind == PointerEventKind::Drag) {
            lastDelta = e.delta;
        }
    }
    Vec2 lastDelta;

private:
    std::vector<std::string>* log_;
};

class InputRoutingTest : public ::testing::Test {
protected:
    InputRoutingTest() {
        // 720x1280 screen, reference 720x1280: one unit is one pixel; screen centre is (360, 640).
        back = Add("back", {0, 0}, {400, 400});
        // Front is added after back and so lies on top. On the screen it spans x from 310 to 510,
        // while back spans 160 to 560, which leaves x = 200 to back alone.
        front = Add("front", {50, 0}, {200, 200});
    }
    engine::Node* Add(const std::string& name, Vec2 pos, Vec2 size) {
        engine::Node* n = layer->CreateChild(name);
        n->SetPosition(pos);
        n->SetSizeDelta(size);
        n->AddComponent<Recorder>(&log);
        return n;
    }
    platform::HeadlessApp app;
    engine::Engine& e = app.engine();
    engine::Node* layer = e.CreateLayer("layer", 0);
    std::vector<std::string> log;
    engine::Node* back;
    engine::Node* front;
};

TEST_F(InputRoutingTest, TheTopmostNodeTakesTheTap) {
    app.Tap({410, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "front:up", "front:click"}));
    log.clear();
    app.Tap({200, 640});  // outside front, inside back
    EXPECT_EQ(log, (std::vector<std::string>{"back:down", "back:up", "back:click"}));
}

TEST_F(InputRoutingTest, HiddenNodesAndNonBlockingGroupsTakeNothing) {
    front->SetActive(false);
    app.Tap({410, 640});
    EXPECT_EQ(log.front(), "back:down");
    log.clear();
    front->SetActive(true);
    // The group leaves the node visible but lets touches through to whatever lies below it.
    front->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    app.Tap({410, 640});
    EXPECT_EQ(log.front(), "back:down");
    log.clear();
    app.Tap({10, 10});  // over nothing
    EXPECT_TRUE(log.empty());
}

// The limit itself still counts as a tap: 10.0 pixels gives a click, 10.5 a drag. A drag replaces
// the click, and its end is reported after the up event.
TEST_F(InputRoutingTest, APressBecomesADragOnlyPastTheThreshold) {
    struct Case {
        float distance;
        bool drag;
    };
    for (const Case c : {Case{10.0f, false}, Case{10.5f, true}, Case{30.0f, true}}) {
        log.clear();
        app.PointerDown({410, 640});
        app.Step();
        app.PointerMove({410 + c.distance, 640});
        app.Step();
        app.PointerUp({410 + c.distance, 640});
        app.Step();
        const std::vector<std::string> expected =
            c.drag
                ? std::vector<std::string>{"front:down", "front:begin", "front:drag", "front:up", "front:end"}
                : std::vector<std::string>{"front:down", "front:up", "front:click"};
        EXPECT_EQ(log, expected) << c.distance;
    }
}

TEST_F(InputRoutingTest, DragDeltasAreInPixelsAndADestroyedTargetHearsNoMore) {
    app.PointerDown({410, 640});
    app.Step();
    app.PointerMove({430, 650});
    app.Step();
    app.PointerMove({440, 630});
    app.Step();
    // The delta runs from the previous move, not from the press: (440, 630) - (430, 650) = (10,
    // -20), where the press would have given (30, -10).
    EXPECT_EQ(front->GetComponent<Recorder>()->lastDelta, Vec2(10, -20));
    front->Destroy();
    log.clear();
    app.PointerMove({450, 630});
    app.PointerUp({450, 630});
    app.Step();
    // Back lies under the pointer too, yet it hears nothing: a press whose target has gone is not
    // handed to another node.
    EXPECT_TRUE(log.empty());
}

// Neither the pressed node nor the one under the release may report a click.
TEST_F(InputRoutingTest, ReleasingOverAnotherNodeIsNoClick) {
    app.PointerDown({410, 640});
    app.Step();
    app.PointerUp({200, 640});  // moved 210 px: a drag, which cancels the click anyway
    app.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "front:click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "back:click"), 0);
}

TEST_F(InputRoutingTest, APointerHeldStillLetsTheLoopSleepAndItsReleaseStillClicks) {
    app.PointerDown({410, 640});
    app.Step();
    EXPECT_TRUE(std::isinf(e.SecondsUntilNextFrame()));
    // A held pointer asks for no frames by itself, so five idle seconds cost one frame at most.
    EXPECT_LE(app.RunIdleAware(5), 1);
    app.PointerUp({410, 640});
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "front:up", "front:click"}));
}

TEST_F(InputRoutingTest, BackKeyReachesTheHook) {
    int backs = 0;
    e.onBackKey = [&] { ++backs; };
    app.Back();
    app.Step();
    EXPECT_EQ(backs, 1);
}

}  // namespace
