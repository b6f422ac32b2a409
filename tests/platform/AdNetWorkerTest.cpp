#include "platform/adnet/AdNetWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::adnet::AdNetWorker;

// On a caller's clock the work waits for that clock, whatever real time passes, and runs in due
// order on the thread that asks for it; work it posts that is due at once runs in the same call.
TEST(AdNetWorkerTest, OnACallersClockWorkRunsInDueOrderOnlyWhenAsked) {
    AdNetWorker worker;
    std::atomic<double> now = 100;
    worker.UseClock([&now] { return now.load(); });
    std::vector<std::string> ran;
    const std::thread::id caller = std::this_thread::get_id();
    const auto note = [&](const std::string& name) {
        EXPECT_EQ(std::this_thread::get_id(), caller) << name;
        ran.push_back(name);
    };
    worker.Post(2, [&] { note("late"); });
    worker.Post(1, [&] {
        note("first");
        worker.Post(0, [&] { note("posted by first"); });
        worker.Post(5, [&] { note("much later"); });
    });
    worker.Post(1, [&] { note("second"); });

    EXPECT_FALSE(worker.WaitIdle(std::chrono::milliseconds(20)));
    worker.RunDue();
    EXPECT_TRUE(ran.empty());
    now = 101;
    worker.RunDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by first"}));
    now = 103;
    worker.RunDue();
    EXPECT_EQ(ran.back(), "late");
    EXPECT_DOUBLE_EQ(worker.Now(), 103);

    // Back on real time, the rest keeps the delay it had left (3 s) on the worker's thread.
    worker.UseClock({});
    EXPECT_FALSE(worker.WaitIdle(std::chrono::milliseconds(50)));
    worker.Cancel();
    EXPECT_EQ(ran.size(), 4u);
}

// A piece of work that cancels the rest, as a reset from a callback does, must not wait for itself.
TEST(AdNetWorkerTest, WorkThatCancelsTheRestDoesNotWaitForItself) {
    AdNetWorker worker;
    worker.UseClock([] { return 0.0; });
    bool dropped = true;
    worker.Post(0, [&] { worker.Cancel(); });
    worker.Post(0, [&] { dropped = false; });
    worker.RunDue();
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(worker.WaitIdle(std::chrono::milliseconds(0)));
}

}  // namespace
