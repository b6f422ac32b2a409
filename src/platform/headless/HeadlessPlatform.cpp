/*
 * Drives the engine without a window on a virtual clock, so that a run does not depend on real
 * time. HeadlessPlatform hands over queued input and keeps the last draw list, while HeadlessApp
 * moves the clock and runs one engine frame per step. VirtualWallClock derives the engine's wall
 * time from the same clock. The single pointer, key and back calls only queue an event, so a step
 * must follow them; Tap and Drag do their own stepping.
 */
#include "platform/headless/HeadlessPlatform.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform(engine::Vec2 screen)
    : screen_(screen),
      safeArea_{0, 0, screen.x, screen.y},
      text_(std::make_unique<engine::FixedTextMeasurer>()) {}

void HeadlessPlatform::PollEvents(std::vector<engine::InputEvent>& out) {
    // Runs before the queue is emptied, so events it adds go out in this same poll.
    if (answers_) {
        answers_();
    }
    while (!events_.empty()) {
        out.push_back(events_.front());
        events_.pop_front();
    }
    // These sizes take effect only here, after the queued input, whereas SetScreenSize changes the
    // size at once and queues just the event. With several waiting, each sends an event and the
    // last size stays.
    while (!resizes_.empty()) {
        screen_ = resizes_.front();
        safeArea_ = {0, 0, screen_.x, screen_.y};
        resizes_.pop_front();
        out.push_back({engine::InputKind::Resize, 0, {}});
    }
}

void HeadlessPlatform::Wait(double seconds) {
    // An infinite or undefined wait would spoil the clock for good, and a negative one would turn
    // it back, so such values leave it unchanged.
    if (std::isfinite(seconds) && seconds > 0) {
        now_ += seconds;
    }
}

void HeadlessPlatform::Present(const engine::DrawList& list) {
    presented_ = list;
    ++presentCount_;
}

void HeadlessPlatform::SetScreenSize(engine::Vec2 size) {
    screen_ = size;
    safeArea_ = {0, 0, size.x, size.y};
    events_.push_back({engine::InputKind::Resize, 0, {}});
}

void HeadlessPlatform::ResizeWithNextEvents(engine::Vec2 size) {
    resizes_.push_back(size);
}

VirtualWallClock::VirtualWallClock(HeadlessPlatform& platform, engine::WallTime start) {
    // Wall time begins at start however long the platform has run: with an origin of 5 and a clock
    // at 7.5 it reads start plus 2.5 seconds. The installed function refers to the platform, which
    // must therefore outlive its use.
    const double origin = platform.Now();
    engine::SetNow([&platform, start, origin] {
        const double passed = platform.Now() - origin;
        // Rounded to the microsecond: sums of frame intervals fall just short of whole seconds.
        return start + std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(passed));
    });
}

VirtualWallClock::~VirtualWallClock() {
    engine::SetNow({});
}

HeadlessApp::HeadlessApp(engine::Vec2 screen, double frameSeconds)
    : platform_(screen), engine_(platform_), frameSeconds_(frameSeconds), lastFrame_(platform_.Now()) {}

void HeadlessApp::Step() {
    Step(frameSeconds_);
}

void HeadlessApp::Step(double dt) {
    // The clock moves first, so the frame already sees the new time.
    platform_.Advance(dt);
    lastFrame_ = platform_.Now();
    engine_.RunFrame();
}

void HeadlessApp::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

void HeadlessApp::RunFor(double seconds) {
    // The small slack absorbs rounding: sixty steps of 1/60 may add up to slightly less than 1
    // second, which would otherwise cost an extra frame.
    const double end = platform_.Now() + seconds - 1e-9;
    while (platform_.Now() < end) {
        Step();
    }
}

int HeadlessApp::RunIdleAware(double seconds) {
    const double end = platform_.Now() + seconds;
    int frames = 0;
    while (platform_.Now() < end) {
        // The loop's answer counts from its last frame, which an earlier call may have left
        // some idle time behind.
        const double due = std::max(0.0, engine_.SecondsUntilNextFrame() - (platform_.Now() - lastFrame_));
        // If the engine asked for 2 seconds and 0.5 have passed since its last frame, 1.5 remain
        // and are skipped in one step. A shorter remainder is raised to one frame interval, so the
        // loop always advances when that interval is positive.
        const double gap = std::max(due, frameSeconds_);
        // A frame due after the end is not run. Only the clock moves to the end, and lastFrame_
        // stays, so the next call counts this idle time as already waited.
        if (platform_.Now() + gap > end) {
            platform_.Advance(end - platform_.Now());
            break;
        }
        Step(gap);
        ++frames;
    }
    return frames;
}

void HeadlessApp::PointerDown(engine::Vec2 p, int id) {
    platform_.Queue({engine::InputKind::PointerDown, id, p});
}
void HeadlessApp::PointerMove(engine::Vec2 p, int id) {
    platform_.Queue({engine::InputKind::PointerMove, id, p});
}
void HeadlessApp::PointerUp(engine::Vec2 p, int id) {
    platform_.Queue({engine::InputKind::PointerUp, id, p});
}

void HeadlessApp::Tap(engine::Vec2 p) {
    // Press and release get a frame each, so the engine runs with the pointer down in between.
    PointerDown(p);
    Step();
    PointerUp(p);
    Step();
}

void HeadlessApp::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    PointerDown(from);
    Step();
    // Starts at 1 because the press already covers the starting point: four steps from 0 to 100
    // move to 25, 50, 75 and 100. With zero steps the pointer goes straight to the release.
    for (int i = 1; i <= steps; ++i) {
        PointerMove(engine::Lerp(from, to, static_cast<float>(i) / steps));
        Step();
    }
    PointerUp(to);
    Step();
}

void HeadlessApp::Back() {
    platform_.Queue({engine::InputKind::Back, 0, {}});
}

void HeadlessApp::Key(int key, bool ctrl) {
    platform_.Queue({engine::InputKind::Key, 0, {}, key, ctrl});
}

engine::Vec2 HeadlessApp::ScreenPoint(const engine::Node& node, engine::Vec2 local) {
    return node.LocalToScreen().Apply(local);
}

}  // namespace platform
