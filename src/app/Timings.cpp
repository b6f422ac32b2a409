/*
 * Prints start-up moments as lines of text, timed on the monotonic clock so that a change of the
 * wall clock can't distort them. main stores its start time first, and a Timings made later counts
 * from it. Follow is a coroutine that waits frame by frame and marks its three moments in turn.
 */
#include "app/Timings.h"

#include <time.h>

#include <iomanip>
#include <ostream>

#include "engine/Engine.h"
#include "game/UIControl.h"
#include "game/UILoadingScene.h"

namespace app {
namespace {
double gMainStart = 0;
}

double MonotonicSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void SetMainStart(double seconds) {
    gMainStart = seconds;
}

// Without a recorded start the count begins at construction.
Timings::Timings(std::ostream& out) : out_(out), start_(gMainStart > 0 ? gMainStart : MonotonicSeconds()) {}

void Timings::Mark(const std::string& event) {
    const double now = MonotonicSeconds();
    // Started at 100.0 and marked at 100.25, "window" prints "timing window 250.0 100.250000";
    // std::endl flushes, so a reader gets the line at once.
    out_ << "timing " << event << " " << std::fixed << std::setprecision(1) << (now - start_) * 1000 << " "
         << std::setprecision(6) << now << std::endl;
}

engine::Task Timings::Follow(engine::Engine& engine) {
    // Checked at the end of each frame, right after it was drawn.
    while (engine.framesDrawn() < 1) {
        co_await engine::EndOfFrame();
    }
    Mark("first-frame");
    // A missing control or loading screen counts as still loading, so the wait can't end before
    // they exist.
    const auto loadingShows = [] {
        const game::UIControl* control = game::UIControl::gUIControl;
        return !control || !control->uiLoading || control->uiLoading->IsShow();
    };
    // Seen in the late phase, before the frame that hid it is drawn.
    while (loadingShows()) {
        co_await engine::NextLateUpdate();
    }
    Mark("loading-ended");
    const long drawn = engine.framesDrawn();
    while (engine.framesDrawn() == drawn) {
        co_await engine::EndOfFrame();
    }
    Mark("game-frame");
}

}  // namespace app
