#pragma once

#include <iosfwd>
#include <string>

#include "engine/Task.h"

namespace engine {
class Engine;
}

namespace app {

// The moments of a start that the start-up benchmark reads, each printed as one line
//   timing <event> <milliseconds since the start of main> <monotonic clock in seconds>
// as it happens: "window" (the window exists), "first-frame" (the first frame is shown),
// "loading-ended" (the loading sequence has shown the game screen) and "game-frame" (the first
// frame with the game screen on it).
class Timings {
public:
    explicit Timings(std::ostream& out);
    void Mark(const std::string& event);
    // Marks the frame moments of `engine` as they happen.
    engine::Task Follow(engine::Engine& engine);

private:
    std::ostream& out_;
    double start_;
};

// Seconds on the monotonic clock, the one the benchmark script reads too.
double MonotonicSeconds();
// The monotonic clock at the start of main (set by main).
void SetMainStart(double seconds);

}  // namespace app
