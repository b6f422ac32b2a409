/*
 * Exercises the typed message bus, then the engine's frame loop run on a headless app. The bus
 * tests register lambdas and check which of them a broadcast reaches and what it returns. The loop
 * tests build layers or components, step the app, and read back three things: how often a draw
 * list was presented, what it held, and how long the engine says it may sleep. Time moves when a
 * test calls Step, StepFrames, RunFor or RunIdleAware, so a change made between those calls shows
 * up in the frame after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/MessageBus.h"
#include "engine/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/LogCapture.h"

namespace {

// The second listener adds ten times the number, so the sum tells who was called: 2 + 10 * 2 = 22
// with both, then 22 + 1 = 23 once the second is removed.
TEST(MessageBusTest, DeliversTypedArgumentsToEveryListener) {
    engine::MessageBus bus;
    int sum = 0;
    std::string last;
    bus.AddListener<int, std::string>("msg", [&](int n, std::string s) {
        sum += n;
        last = s;
    });
    const auto second = bus.AddListener<int, std::string>("msg", [&](int n, std::string) { sum += 10 * n; });
    const bool sent = bus.Broadcast<int, std::string>("msg", 2, "x");
    EXPECT_TRUE(sent);
    EXPECT_EQ(sum, 22);
    EXPECT_EQ(last, "x");
    bus.RemoveListener(second);
    bus.Broadcast<int, std::string>("msg", 1, "y");
    EXPECT_EQ(sum, 23);
}

TEST(MessageBusTest, RefusesListenersAndBroadcastsOfOtherTypes) {
    LogCapture logs;
    engine::MessageBus bus;
    int calls = 0;
    bus.AddListener("ready", [&] { ++calls; });
    // An id of 0 means the listener was refused. The types of the first listener, here no
    // arguments at all, fix what the message accepts from then on.
    EXPECT_EQ(bus.AddListener<int>("ready", [&](int) { ++calls; }), 0);
    EXPECT_TRUE(logs.Contains("message 'ready': listener registered with arguments"));
    // A broadcast with other types returns false and reaches nobody, which is why calls is still 0
    // on the next line.
    EXPECT_FALSE(bus.Broadcast<int>("ready", 3));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(bus.Broadcast("ready"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bus.ListenerCount("ready"), 1);

    // As many arguments, of another type.
    int sum = 0;
    bus.AddListener<int>("count", [&](int n) { sum += n; });
    // The argument count matches here, so this refusal must come from comparing the types
    // themselves.
    EXPECT_EQ(bus.AddListener<std::string>("count", [&](std::string) { ++calls; }), 0);
    EXPECT_TRUE(logs.Contains("message 'count': listener registered with arguments"));
    EXPECT_FALSE(bus.Broadcast<std::string>("count", "3"));
    EXPECT_TRUE(bus.Broadcast<int>("count", 3));
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bus.ListenerCount("count"), 1);
}

// Something that draws, so that frames with changes present a draw list.
class Box : public engine::Component {
public:
    void Draw(engine::DrawContext& ctx) const override {
        ctx.FillRect(node()->LocalRect(), engine::Color::White());
    }
};

TEST(LoopTest, IdleLoopSleepsUntilTheNextDueTaskAndDrawsOnlyChanges) {
    platform::HeadlessApp app;
    engine::Engine& e = app.engine();
    engine::Node* layer = e.CreateLayer("layer", 0);
    layer->CreateChild("box")->AddComponent<Box>();
    app.Step();
    EXPECT_EQ(app.platform().presentCount(), 1);
    // Infinity means that no task, tween or other work is due, so the loop may sleep until
    // something outside wakes it.
    EXPECT_TRUE(std::isinf(e.SecondsUntilNextFrame()));

    bool fired = false;
    // The closure is kept in a named local because the coroutine reaches its captures through it.
    // A temporary lambda would be gone by the time the task resumes.
    auto tick = [&]() -> engine::Task {
        co_await engine::WaitSeconds(600);
        fired = true;
    };
    e.scheduler().Start(tick());
    EXPECT_NEAR(e.SecondsUntilNextFrame(), 600, 1e-6);
    // 600 seconds at 60 frames a second would be 36000 frames; at most 3 are run because the loop
    // skips the gap up to the due task.
    const int frames = app.RunIdleAware(601);
    EXPECT_TRUE(fired);
    EXPECT_LE(frames, 3);
    // The task changed nothing that is drawn, so the count stays at the one present of the first
    // frame.
    EXPECT_EQ(app.platform().presentCount(), 1);

    // As in the window loop, a tween is made inside a frame (here, the one after the idle gap).
    app.Step();
    engine::DoLocalMove(layer->Find("box"), {100, 0}, 0.5);
    EXPECT_EQ(e.SecondsUntilNextFrame(), 0);
    app.RunFor(0.6);
    // A tween of 0.5 s changes the picture in about 30 frames of 1/60 s. After it ends the count
    // must stand still again.
    EXPECT_GE(app.platform().presentCount(), 30);
    const int afterMove = app.platform().presentCount();
    app.RunFor(1.0);
    EXPECT_EQ(app.platform().presentCount(), afterMove);
}

TEST(LoopTest, LayersDrawInSortingOrderAndScaleToTheScreen) {
    platform::HeadlessApp app({360, 640});
    engine::Engine& e = app.engine();
    // The layer with the higher order is created first, so creation order cannot produce the
    // expected result by accident.
    engine::Node* top = e.CreateLayer("top", 10);
    engine::Node* bottom = e.CreateLayer("bottom", 0);
    engine::Node* a = top->CreateChild("a");
    a->AddComponent<Box>();
    bottom->CreateChild("b")->AddComponent<Box>();
    // The layer is scaled by 360 / 720 = 0.5, so the box becomes 360 x 50 pixels around the centre
    // (180, 320) and its top edge lies at 320 - 25 = 295.
    a->SetSizeDelta({720, 100});
    app.Step();
    const auto& cmds = app.platform().lastPresented().commands;
    ASSERT_EQ(cmds.size(), 2u);
    // The 720-unit wide box fills the 360-pixel screen from left to right and is drawn last.
    EXPECT_NEAR(cmds[1].corners[0].x, 0, 1e-3);
    EXPECT_NEAR(cmds[1].corners[1].x, 360, 1e-3);
    EXPECT_NEAR(cmds[1].corners[0].y, 320 - 25, 1e-3);
}

TEST(LoopTest, AResizeThatArrivesWithTheEventsIsDrawnAtTheNewSizeInTheSameFrame) {
    platform::HeadlessApp app({720, 1280});
    engine::Node* box = app.engine().CreateLayer("layer", 0)->CreateChild("box");
    box->AddComponent<Box>();
    box->SetSizeDelta({720, 100});
    // This frame is laid out at the old size, so the next one has a real change to pick up.
    app.Step();
    // A window learns its new size from its events, in the middle of the frame.
    app.platform().ResizeWithNextEvents({360, 640});
    app.Step();
    const engine::DrawList& shown = app.platform().lastPresented();
    EXPECT_EQ(shown.screenSize, engine::Vec2(360, 640));
    ASSERT_EQ(shown.commands.size(), 1u);
    EXPECT_NEAR(shown.commands[0].corners[1].x, 360, 1e-3) << "the layer is fitted to the new screen";
}

TEST(LoopTest, PauseAndResumeReachComponentsOnce) {
    struct Listener : engine::Component {
        int pauses = 0, resumes = 0;
        void OnApplicationPause(bool p) override { p ? ++pauses : ++resumes; }
    };
    platform::HeadlessApp app;
    auto* l = app.engine().scene().CreateChild("l")->AddComponent<Listener>();
    app.platform().Queue({engine::InputKind::Pause, 0, {}});
    // A second pause while already paused must not reach the component again.
    app.platform().Queue({engine::InputKind::Pause, 0, {}});
    app.Step();
    app.platform().Queue({engine::InputKind::Resume, 0, {}});
    app.Step();
    EXPECT_EQ(l->pauses, 1);
    EXPECT_EQ(l->resumes, 1);
}

}  // namespace

namespace {

// Counts polls; "pending" requests keep the idle loop polling.
class CountingHttp : public engine::HttpClient {
public:
    // Requests are dropped and their callbacks never run; the test sets the pending count by hand.
    void Get(const std::string&, Callback, double, size_t) override {}
    void Poll() override { ++polls; }
    int Pending() const override { return pending; }
    int polls = 0;
    int pending = 0;
};

TEST(LoopTest, PendingDownloadsArePolledEveryFrameAndWakeTheIdleLoop) {
    CountingHttp http;
    // The service pointer is global, so it is set before the app exists and cleared after the
    // inner block has destroyed the app. The client is declared first and therefore outlives both.
    engine::GetServices().http = &http;
    {
        platform::HeadlessApp app;
        app.StepFrames(3);
        EXPECT_EQ(http.polls, 3);
        EXPECT_TRUE(std::isinf(app.engine().SecondsUntilNextFrame()));
        http.pending = 1;
        // One pending request turns the endless sleep into a wait of at most 0.05 s, so that its
        // result is polled for.
        EXPECT_NEAR(app.engine().SecondsUntilNextFrame(), 0.05, 1e-9);
    }
    engine::GetServices().http = nullptr;
}

}  // namespace
