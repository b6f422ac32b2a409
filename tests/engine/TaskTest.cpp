#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using engine::Task;

class TaskTest : public ::testing::Test {
protected:
    platform::HeadlessApp app;
    engine::Engine& e = app.engine();
    std::vector<std::string> log;

    long Frame() const { return e.time().frameCount; }
};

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
    e.scheduler().Start(body());
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    app.Step();
    EXPECT_TRUE(after);
    EXPECT_EQ(e.scheduler().Count(), 0u);
}

TEST_F(TaskTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheDeadline) {
    long resumedAt = -1;
    app.Step();  // frame 1
    e.scheduler().Start(WaitThenMark(0.2, &resumedAt, &e));
    app.StepFrames(11);  // 11/60 s < 0.2 s
    EXPECT_EQ(resumedAt, -1);
    app.Step();  // 12/60 s = 0.2 s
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
        co_await engine::NextFrame();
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
    engine::TaskHandle h = n->StartTask(body());
    app.RunFor(0.2);
    const int seen = steps;
    n->Destroy();
    EXPECT_FALSE(h.IsRunning());
    app.RunFor(0.5);
    EXPECT_EQ(steps, seen);
    EXPECT_EQ(e.scene().Find("owner"), nullptr);
}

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
    e.scheduler().Start(end());
    e.scheduler().Start(late());
    e.scheduler().Start(next());
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"next", "late", "end"}));
}

TEST_F(TaskTest, WaitUntilResumesOnTheFrameAfterThePredicateHolds) {
    bool flag = false, done = false;
    auto body = [&]() -> Task {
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

}  // namespace
