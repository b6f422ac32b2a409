#pragma once

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/Task.h"

namespace engine {

class Scheduler;

struct TaskRecord {
    Scheduler* scheduler = nullptr;
    std::coroutine_handle<Task::promise_type> root;
    std::coroutine_handle<> resume;
    WaitState wait;
    const Node* owner = nullptr;
    long suspendFrame = 0;
    int suspendPhase = 0;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

// The phases of a frame in which suspended tasks are resumed, in frame order.
enum class TaskPhase { AfterUpdate = 1, Late = 2, EndOfFrame = 3 };

// Runs tasks. The loop calls RunPhase at each task phase of a frame; `time` and `realTime` are
// the scaled and real clocks of the current frame.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    TaskHandle Start(Task task, const Node* owner = nullptr);
    void Stop(const std::shared_ptr<TaskRecord>& record);
    void StopOwnedBy(const Node* owner);
    void StopAll();

    void BeginFrame(long frame, double time, double realTime, double timeScale);
    void RunPhase(TaskPhase phase);

    // Real seconds from now until some task is due: 0 when one needs the next frame, a large
    // value when nothing waits at all.
    double SecondsUntilDue() const;
    size_t Count() const { return records_.size(); }

private:
    friend void detail::Suspend(TaskRecord*, std::coroutine_handle<>, WaitState);
    bool IsDue(const TaskRecord& r, TaskPhase phase) const;
    void Resume(const std::shared_ptr<TaskRecord>& record);
    void Finish(const std::shared_ptr<TaskRecord>& record);
    void Prune();

    std::vector<std::shared_ptr<TaskRecord>> records_;
    long frame_ = 0;
    int phase_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    double timeScale_ = 1;
};

}  // namespace engine
