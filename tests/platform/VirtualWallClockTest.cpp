/*
 * Runs a headless app and checks that the engine's wall clock follows the app's virtual time while
 * a virtual clock object lives, and system time afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/WallClock.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace std::chrono_literals;

TEST(VirtualWallClockTest, TheWallClockOfAHeadlessRunIsItsStartPlusTheVirtualTime) {
    platform::HeadlessApp app;
    const engine::WallTime start = engine::FromLocal({2025, 2, 28, 23, 59, 0});
    {
        const platform::VirtualWallClock clock(app.platform(), start);
        EXPECT_EQ(engine::Now(), start);
        app.RunFor(90);
        // 23:59:00 plus 90 s is 00:00:30 on 1 March, since February 2025 has 28 days.
        EXPECT_EQ(engine::ToLocal(engine::Now()), (engine::LocalDateTime{2025, 3, 1, 0, 0, 30}));
        // An idle jump of the virtual clock moves the wall clock by the same amount.
        app.platform().Wait(3600);
        EXPECT_EQ(engine::ToLocal(engine::Now()), (engine::LocalDateTime{2025, 3, 1, 1, 0, 30}));
    }
    // The difference may have either sign, so its size is compared.
    const auto sinceSystem = engine::Now() - std::chrono::system_clock::now();
    EXPECT_LT(sinceSystem < 0s ? -sinceSystem : sinceSystem, 5s);
}

}  // namespace
