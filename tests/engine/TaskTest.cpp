/*
 * Checks how coroutine tasks are started, resumed, awaited and stopped by the engine's scheduler.
 * A test starts a task, advances the headless app by frames of 1/60 s, and looks at flags, logs or
 * the frame count to see when the body went on. Later tests add nodes as owners: a task ends with
 * its node, and a component's routine is bound to the node of that component. The last group makes
 * steps and wait conditions throw, and checks that the damage stays within one chain of tasks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/LogCapture.h"

namespace {

using engine::Task;

class TaskTest : public ::testing::Test {
protected:
    platform::HeadlessApp app;
    engine::Engine& e = app.engine();
    std::vector<std::string> log;

    long Frame() const { return e.time().frameCount; }
};

// A free coroutine keeps copies of its parameters in its own frame, but here two of them are
// pointers, so what they point to must outlive the wait.
Task WaitThenMark(double seconds, long* resumedAt, const engine::Engine* e) {
    co_await engine::WaitSeconds(seconds);
    *resumedAt = e->time().frameCount;
}

TEST_F(TaskTest, RunsAtOnceUntilItsFirstWait) {
    bool before = false, after = false;
    auto body = [&]() -> Task {
        before = true;
        co_await engine::NextFrame();
        after = true;
    };
    // Start runs the body right away up to its first co_await, so before is set without any frame
    // having passed.
    e.scheduler().Start(body());
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    app.Step();
    EXPECT_TRUE(after);
    // A finished task leaves the scheduler, which then holds none.
    EXPECT_EQ(e.scheduler().Count(), 0u);
}

TEST_F(TaskTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheDeadline) {
    long resumedAt = -1;
    app.Step();  // frame 1
    e.scheduler().Start(WaitThenMark(0.2, &resumedAt, &e));
    app.StepFrames(11);  // 11/60 s < 0.2 s
    EXPECT_EQ(resumedAt, -1);
    app.Step();  // 12/60 s = 0.2 s
    // Started in frame 1 and due 12 frames later, hence frame 13.
    EXPECT_EQ(resumedAt, 13);
}

TEST_F(TaskTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    bool scaled = false, real = false;
    auto scaledBody = [&]() -> Task {
        co_await engine::WaitSeconds(1.0);
        scaled = true;
    };
    auto realBody = [&]() -> Task {
        co_await engine::WaitRealSeconds(1.0);
        real = true;
    };
    // At half speed 1.05 real seconds are 0.525 scaled ones, so only the real wait is over. After
    // 2.05 real seconds the scaled clock stands at 1.025 and the other wait ends too.
    e.SetTimeScale(0.5);
    e.scheduler().Start(scaledBody());
    e.scheduler().Start(realBody());
    app.RunFor(1.05);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    app.RunFor(1.0);
    EXPECT_TRUE(scaled);
}

TEST_F(TaskTest, AStoppedTaskNeverResumes) {
    int steps = 0;
    auto body = [&]() -> Task {
        for (;;) {
            ++steps;
            co_await engine::NextFrame();
        }
    };
    engine::TaskHandle h = e.scheduler().Start(body());
    app.StepFrames(3);
    // One step runs inside Start and one in each of the three frames.
    EXPECT_EQ(steps, 4);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    app.StepFrames(5);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(e.scheduler().Count(), 0u);
}

TEST_F(TaskTest, ATaskCanStopItselfMidStep) {
    engine::TaskHandle self;
    bool afterStop = false;
    auto body = [&]() -> Task {
        // This wait is needed: the body starts running inside Start, before its handle has been
        // assigned to self.
        co_await engine::NextFrame();
        // Stopping from inside does not cut the running step short. The body goes on to its next
        // co_await and is not resumed from there.
        self.Stop();
        co_await engine::NextFrame();
        afterStop = true;
    };
    self = e.scheduler().Start(body());
    app.StepFrames(3);
    EXPECT_FALSE(afterStop);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(TaskTest, DestroyingTheOwnerEndsItsTasks) {
    engine::Node* n = e.scene().CreateChild("owner");
    int steps = 0;
    auto body = [&]() -> Task {
        for (;;) {
            ++steps;
            co_await engine::WaitSeconds(0.05);
        }
    };
    // Started through the node, the task belongs to it and ends with it.
    engine::TaskHandle h = n->StartTask(body());
    app.RunFor(0.2);
    const int seen = steps;
    n->Destroy();
    // The handle reports the end at once, without a frame in between.
    EXPECT_FALSE(h.IsRunning());
    app.RunFor(0.5);
    EXPECT_EQ(steps, seen);
    EXPECT_EQ(e.scene().Find("owner"), nullptr);
}

// An awaited child is a part of its parent's task. After 0.12 s "a" has ended at 0.1 s and "b" has
// begun; "b" ends at about 0.2 s, and the parent goes on after that.
TEST_F(TaskTest, AwaitedTasksRunAsStepsAndStopWithTheirParent) {
    auto child = [&](std::string name) -> Task {
        log.push_back(name + " start");
        co_await engine::WaitSeconds(0.1);
        log.push_back(name + " end");
    };
    auto parent = [&]() -> Task {
        co_await child("a");
        co_await child("b");
        log.push_back("parent end");
    };
    e.scheduler().Start(parent());
    app.RunFor(0.12);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "b start"}));
    app.RunFor(0.12);
    EXPECT_EQ(log.back(), "parent end");

    log.clear();
    engine::TaskHandle h = e.scheduler().Start(parent());
    app.RunFor(0.05);
    h.Stop();
    app.RunFor(0.5);
    // The stop at 0.05 s fell inside the wait of "a", so its end line must be missing as well as
    // everything the parent would do later.
    EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
}

TEST_F(TaskTest, PhasesRunInFrameOrder) {
    auto late = [&]() -> Task {
        co_await engine::NextLateUpdate();
        log.push_back("late");
    };
    auto end = [&]() -> Task {
        co_await engine::EndOfFrame();
        log.push_back("end");
    };
    auto next = [&]() -> Task {
        co_await engine::NextFrame();
        log.push_back("next");
    };
    // They are started in an order unlike the expected one, so the result can come from the phases
    // alone.
    e.scheduler().Start(end());
    e.scheduler().Start(late());
    e.scheduler().Start(next());
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"next", "late", "end"}));
}

TEST_F(TaskTest, WaitUntilResumesOnTheFrameAfterThePredicateHolds) {
    bool flag = false, done = false;
    auto body = [&]() -> Task {
        // The test is made again in each frame while the task waits, so setting the flag is enough
        // and nobody has to wake the task.
        co_await engine::WaitUntil([&] { return flag; });
        done = true;
    };
    e.scheduler().Start(body());
    app.StepFrames(3);
    EXPECT_FALSE(done);
    flag = true;
    app.Step();
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, ASignalWaitSleepsUntilTheSignalOrItsTimeout) {
    engine::Signal signal;
    std::vector<std::pair<double, bool>> resumed;  // real time, whether the signal was set
    auto body = [&]() -> Task {
        co_await engine::WaitSignal(signal, 5);
        resumed.emplace_back(e.time().unscaledTime, signal.IsSet());
        // Clears the signal so that the second wait has to sleep until a new Set.
        signal.Reset();
        co_await engine::WaitSignal(signal);
        resumed.emplace_back(e.time().unscaledTime, signal.IsSet());
    };
    e.scheduler().Start(body());
    // Nothing asks for frames while the signal is clear: the loop sleeps until the timeout.
    EXPECT_LE(app.RunIdleAware(10), 2);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_NEAR(resumed[0].first, 5, 0.02);
    // A clear signal after the wait tells a timeout from a real signal.
    EXPECT_FALSE(resumed[0].second);
    // Without a timeout it sleeps for good; a set signal wakes it on the next frame.
    EXPECT_LE(app.RunIdleAware(100), 1);
    signal.Set();
    // Setting the signal asks for a frame at once, but the waiting task resumes inside that frame,
    // not inside Set.
    EXPECT_EQ(e.SecondsUntilNextFrame(), 0);
    app.Step();
    ASSERT_EQ(resumed.size(), 2u);
    EXPECT_TRUE(resumed[1].second);
}

// A dialog-like component that runs routines of its own and may destroy its node.
class Closer : public engine::Component {
public:
    bool open = true;
    int polls = 0;

    // Polls grows by one per step, so it also shows whether the routine was ever run at all.
    Task UntilClosed() {
        while (open) {
            ++polls;
            co_await engine::NextFrame();
        }
    }
    Task CloseAfter(double seconds) {
        co_await engine::WaitSeconds(seconds);
        open = false;
    }
    // Destroys the node that owns the component while one of the component's own routines is
    // running.
    Task DestroyAfter(double seconds) {
        co_await engine::WaitSeconds(seconds);
        node()->Destroy();
    }
};

class TaskAcrossNodesTest : public TaskTest {
protected:
    engine::Node* screen = e.scene().CreateChild("screen");
    Closer* dialog = e.scene().CreateChild("dialog")->AddComponent<Closer>();
    LogCapture capture;

    // Counts the error lines alone, so messages of other levels do not disturb the expected
    // numbers.
    int ErrorLines() const {
        int n = 0;
        for (const auto& line : capture.lines) {
            n += line.first == engine::LogLevel::Error ? 1 : 0;
        }
        return n;
    }
};

TEST_F(TaskAcrossNodesTest, AHandleIsAwaitedUntilItsTaskEndsAndTellsWhetherItRanToItsEnd) {
    std::vector<std::pair<long, bool>> heard;
    auto waiter = [&](engine::TaskHandle h) -> Task {
        // Awaiting a handle keeps the two tasks separate, which is how a task may wait for one of
        // another node. The result is true if the other task ran to its end and false if it was
        // stopped.
        const bool ended = co_await h;
        heard.emplace_back(Frame(), ended);
    };
    // Brings the frame count to 1. The close is due 0.2 s or 12 frames later, so it ends in frame
    // 13, and the waiter hears of it in that same frame.
    app.Step();
    screen->StartTask(waiter(dialog->node()->StartTask(dialog->CloseAfter(0.2))));
    app.RunFor(0.15);
    EXPECT_TRUE(heard.empty());
    app.RunFor(0.1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].second);
    EXPECT_EQ(heard[0].first, 13);  // the frame in which the close ended

    // Stopped by the destruction of the dialog's node.
    screen->StartTask(waiter(dialog->node()->StartTask(dialog->UntilClosed())));
    app.RunFor(0.1);
    dialog->node()->Destroy();
    app.Step();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[1].second);

    // A handle of a task that never started is awaited at once.
    screen->StartTask(waiter(engine::TaskHandle()));
    // No step is taken before this check: the waiter has run through inside StartTask.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FALSE(heard[2].second);
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(TaskAcrossNodesTest, AwaitingARoutineOfAnotherNodeIsRefusedAndStopsTheAwaitingTask) {
    bool after = false;
    auto screenTask = [&]() -> Task {
        // Awaiting the routine directly would make it a step of the screen's task although it
        // depends on the dialog's node. That is refused, and the awaiting task is stopped with one
        // error line.
        co_await dialog->UntilClosed();
        after = true;
    };
    dialog->node()->StartTask(dialog->DestroyAfter(0.2));
    engine::TaskHandle h = screen->StartTask(screenTask());
    app.RunFor(0.5);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(after);
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(capture.Contains("may not await a routine of 'dialog'"));
}

TEST_F(TaskAcrossNodesTest, ARoutineOfAComponentRunsOnlyOnItsOwnNode) {
    EXPECT_FALSE(screen->StartTask(dialog->UntilClosed()).IsRunning());
    EXPECT_TRUE(capture.Contains("a routine of 'dialog' may not run as a task of 'screen'"));
    // The refusal comes before the first step of the routine, so its body has not run.
    EXPECT_EQ(dialog->polls, 0);

    // Started without an owner, it still ends with its component's node.
    engine::TaskHandle h = e.scheduler().Start(dialog->UntilClosed());
    app.StepFrames(2);
    dialog->node()->Destroy();
    EXPECT_FALSE(h.IsRunning());
    app.StepFrames(3);
    EXPECT_EQ(e.scheduler().Count(), 0u);
}

TEST_F(TaskTest, AFailingStepStopsItsWholeChainWithOneLogLine) {
    LogCapture capture;
    auto child = [&]() -> Task {
        co_await engine::NextFrame();
        log.push_back("child throws");
        throw std::runtime_error("boom");
    };
    auto parent = [&]() -> Task {
        co_await child();
        log.push_back("parent runs on");
    };
    // Starts out as true, so a false value at the end proves that the waiter was resumed and told
    // of the failure.
    bool heardEnded = true;
    auto waiter = [&](engine::TaskHandle h) -> Task { heardEnded = co_await h; };
    engine::TaskHandle h = e.scheduler().Start(parent());
    e.scheduler().Start(waiter(h));
    app.StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child throws"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(heardEnded);
    // The exception passes through child and parent, yet it is logged once for the whole chain.
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].second, "task failed: boom");
    EXPECT_EQ(e.scheduler().Count(), 0u);
}

TEST_F(TaskTest, AThrowingWaitTestFailsItsTaskAndTheFrameGoesOn) {
    LogCapture capture;
    bool resumed = false;
    int otherSteps = 0;
    auto throwing = [&]() -> Task {
        // Here the wait condition throws, not the task's body. It is logged with a text of its
        // own, and the other task still gets its step in all three frames.
        co_await engine::WaitUntil([]() -> bool { throw std::runtime_error("bad test"); });
        resumed = true;
    };
    auto other = [&]() -> Task {
        for (;;) {
            co_await engine::NextFrame();
            ++otherSteps;
        }
    };
    engine::TaskHandle h = e.scheduler().Start(throwing());
    e.scheduler().Start(other());
    app.StepFrames(3);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(otherSteps, 3);
    EXPECT_TRUE(capture.Contains("task wait failed: bad test"));
}

}  // namespace
