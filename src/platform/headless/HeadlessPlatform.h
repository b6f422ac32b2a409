#pragma once

#include <atomic>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/WallClock.h"

namespace platform {

// The loop's platform for headless runs: a virtual clock that moves only when told, pointer
// events queued by code, and the last draw list kept instead of shown.
class HeadlessPlatform : public engine::Platform {
public:
    explicit HeadlessPlatform(engine::Vec2 screen = {720, 1280});

    double Now() override { return now_; }
    bool ClockIsVirtual() const override { return true; }
    void PollEvents(std::vector<engine::InputEvent>& out) override;
    // Idle waits pass on the virtual clock at once.
    void Wait(double seconds) override;
    engine::Vec2 ScreenSize() const override { return screen_; }
    engine::Rect SafeArea() const override { return safeArea_; }
    void Present(const engine::DrawList& list) override;
    engine::TextMeasurer& Text() override { return *text_; }

    void SetScreenSize(engine::Vec2 size);
    // As a window is resized: the new size shows only when the next events are polled, together
    // with its resize event.
    void ResizeWithNextEvents(engine::Vec2 size);
    void SetSafeArea(engine::Rect area) { safeArea_ = area; }
    void SetTextMeasurer(std::unique_ptr<engine::TextMeasurer> text) { text_ = std::move(text); }
    void Advance(double seconds) { now_ += seconds; }
    void Queue(engine::InputEvent e) { events_.push_back(e); }
    const engine::DrawList& lastPresented() const { return presented_; }
    int presentCount() const { return presentCount_; }
    void Wake() override { ++wakes_; }
    // Runs first whenever a frame polls its events: where the answers of outside services on the
    // virtual clock arrive.
    void SetAnswers(std::function<void()> deliver) { answers_ = std::move(deliver); }
    int wakes() const { return wakes_; }

private:
    // Atomic: the wall clock of a headless run reads it from the ad network's threads too.
    std::atomic<double> now_ = 1000.0;
    engine::Vec2 screen_;
    engine::Rect safeArea_;
    std::unique_ptr<engine::TextMeasurer> text_;
    std::deque<engine::InputEvent> events_;
    std::deque<engine::Vec2> resizes_;
    engine::DrawList presented_;
    std::function<void()> answers_;
    int presentCount_ = 0;
    std::atomic<int> wakes_ = 0;
};

// While alive, the wall clock that game code reads (engine::Now) is the time at which it was made
// plus the virtual time passed since, so that calendar days, cool-downs and time stamps of a
// headless run follow the same clock as everything else.
class VirtualWallClock {
public:
    explicit VirtualWallClock(HeadlessPlatform& platform,
                              engine::WallTime start = std::chrono::system_clock::now());
    ~VirtualWallClock();
    VirtualWallClock(const VirtualWallClock&) = delete;
    VirtualWallClock& operator=(const VirtualWallClock&) = delete;
};

// An engine on a headless platform, with the stepping helpers that tests and the headless app use.
class HeadlessApp {
public:
    explicit HeadlessApp(engine::Vec2 screen = {720, 1280}, double frameSeconds = 1.0 / 60.0);

    engine::Engine& engine() { return engine_; }
    HeadlessPlatform& platform() { return platform_; }
    double frameSeconds() const { return frameSeconds_; }

    // Advances the virtual clock by one frame interval (or `dt`) and runs one frame.
    void Step();
    void Step(double dt);
    void StepFrames(int frames);
    // Runs frames of one interval each until `seconds` of virtual time have passed.
    void RunFor(double seconds);
    // Like the window loop: while nothing is due, the clock jumps to the next due time instead
    // of running empty frames. Returns the number of frames run.
    int RunIdleAware(double seconds);

    // Pointer input in screen pixels (y down); each call queues events for the next frame.
    void PointerDown(engine::Vec2 p, int id = 0);
    void PointerMove(engine::Vec2 p, int id = 0);
    void PointerUp(engine::Vec2 p, int id = 0);
    // Down, then up on the next frame.
    void Tap(engine::Vec2 p);
    // Down at `from`, moves in `steps` frames to `to`, up on the frame after.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 5);
    void Back();
    // A key press (see engine::InputEvent::key).
    void Key(int key, bool ctrl = false);

    // Screen pixel of a point given in a node's units.
    static engine::Vec2 ScreenPoint(const engine::Node& node, engine::Vec2 local = {0, 0});

private:
    HeadlessPlatform platform_;
    engine::Engine engine_;
    double frameSeconds_;
    double lastFrame_;
};

}  // namespace platform
