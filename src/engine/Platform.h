#pragma once

#include <vector>

#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

// What the loop needs from the machine: a clock, events, a screen and text metrics.
class Platform {
public:
    virtual ~Platform() = default;
    // Monotonic real seconds.
    virtual double Now() = 0;
    // The clock moves only as the loop moves it (headless), so work timed on other threads
    // must not decide what a frame shows: two runs must show the same frames.
    virtual bool ClockIsVirtual() const { return false; }
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Sleeps up to `seconds` (infinity: until an event), returning early when an event arrives.
    virtual void Wait(double seconds) = 0;
    // Ends a Wait early, or the next one if none is running; safe from any thread.
    virtual void Wake() {}
    // Screen size in pixels and the safe area (x, y from the top-left, in pixels).
    virtual Vec2 ScreenSize() const = 0;
    virtual Rect SafeArea() const = 0;
    virtual void Present(const DrawList& list) = 0;
    virtual TextMeasurer& Text() = 0;
    // Puts the app behind other apps without ending it (the window is minimised on a desktop).
    virtual void SendToBack() {}
};

}  // namespace engine
