#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::InputEvent;
using engine::InputKind;

// The demo player's touches go through the window's own event path: queued, they come out of the
// next frame's events in order, and a loop about to sleep until the next event does not sleep
// over them (in the window the demo player made no move at all while they were dropped).
TEST(SdlPlatformTest, QueuedTouchesComeOutOfTheNextFrameInOrderAndKeepTheLoopAwake) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    const auto window = platform::SdlPlatform::Create({}, error);
    ASSERT_TRUE(window) << error;
    std::vector<InputEvent> drained;
    window->PollEvents(drained);

    window->Queue({InputKind::PointerDown, 0, {100, 200}});
    window->Queue({InputKind::PointerUp, 0, {100, 200}});
    // Should the wait sleep over the queued touches, a watchdog ends it after ten seconds.
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    bool woken = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!returned.wait_for(lock, std::chrono::seconds(10), [&] { return done; })) {
            woken = true;
            SDL_Event e{};
            e.type = SDL_USEREVENT;
            SDL_PushEvent(&e);
        }
    });
    window->Wait(std::numeric_limits<double>::infinity());
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    returned.notify_one();
    watchdog.join();
    EXPECT_FALSE(woken) << "the loop slept with touches queued";

    std::vector<InputEvent> events;
    window->PollEvents(events);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputKind::PointerDown);
    EXPECT_EQ(events[1].kind, InputKind::PointerUp);
    EXPECT_EQ(events[1].position, engine::Vec2(100, 200));
    std::vector<InputEvent> later;
    window->PollEvents(later);
    for (const InputEvent& e : later) {
        EXPECT_NE(e.kind, InputKind::PointerDown) << "each touch comes out once";
    }
}

}  // namespace
