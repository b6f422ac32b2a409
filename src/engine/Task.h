#pragma once

#include <concepts>
#include <coroutine>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace engine {

class Node;
struct TaskRecord;

// A timed routine written as a C++20 coroutine. Start it with Scheduler::Start (or Node::StartTask);
// it runs at once up to its first wait. Inside, `co_await` one of the waits below, a TaskHandle,
// or another Task of the same node.
//
// An awaited Task runs as a step of the awaiting task and stops only with it, so a routine of a
// component may be awaited only by a task of the component's own node: awaiting one of another
// node (a screen waiting for a dialog that destroys itself) is refused with an error line and
// stops the awaiting task. Start such a routine on its own node and `co_await` its handle instead.
class Task {
public:
    struct promise_type {
        TaskRecord* record = nullptr;
        std::coroutine_handle<> continuation;
        // The node of the component whose member routine this is (none for other routines).
        const Node* node = nullptr;
        bool failed = false;

        promise_type() = default;
        template <typename Self, typename... Args>
        requires requires(Self& self) {
            { self.node() } -> std::convertible_to<const Node*>;
        }
        explicit promise_type(Self& self, Args&... /*args*/) : node(self.node()) {}

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Awaiting a task runs it as a step of the awaiting task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    std::coroutine_handle<promise_type> handle_;
};

// Waits in a task for another started task: resumes once that task has ended, and answers
// whether it ran to its end (false when it was stopped, failed or never started).
class TaskEndAwaiter {
public:
    explicit TaskEndAwaiter(std::shared_ptr<const TaskRecord> target) : target_(std::move(target)) {}
    bool await_ready() const noexcept;
    bool await_suspend(std::coroutine_handle<Task::promise_type> waiter);
    bool await_resume() const noexcept;

private:
    std::shared_ptr<const TaskRecord> target_;
};

// Stops a started task, or waits for it: `bool ended = co_await handle;`. Copies refer to the
// same task; an empty handle does nothing and is awaited at once.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRecord> record) : record_(std::move(record)) {}
    void Stop();
    bool IsRunning() const;
    TaskEndAwaiter operator co_await() const { return TaskEndAwaiter(record_.lock()); }

private:
    std::weak_ptr<TaskRecord> record_;
};

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, LateUpdate, Until, TaskEnd, Signal };

// What a suspended task waits for.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<const TaskRecord> task;
    std::shared_ptr<const bool> signal;
};

namespace detail {
void Suspend(TaskRecord* record, std::coroutine_handle<> resume, WaitState wait);
}

// The waits a task can await.
template <WaitKind K>
struct WaitAwaiter {
    WaitState wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) {
        detail::Suspend(h.promise().record, h, std::move(wait));
    }
    void await_resume() const noexcept {}
};

WaitAwaiter<WaitKind::ScaledTime> WaitSeconds(double seconds);
WaitAwaiter<WaitKind::RealTime> WaitRealSeconds(double seconds);
WaitAwaiter<WaitKind::NextFrame> NextFrame();
WaitAwaiter<WaitKind::EndOfFrame> EndOfFrame();
WaitAwaiter<WaitKind::LateUpdate> NextLateUpdate();
// g++ 12 may destroy a temporary made inside a co_await expression twice: pass a named predicate,
// or one that captures only plain pointers and references.
WaitAwaiter<WaitKind::Until> WaitUntil(std::function<bool()> predicate);

// A flag that tasks wait for without being asked every frame, unlike WaitUntil: the loop sleeps
// until it is set. Set it on the loop's thread; the tasks waiting for it resume on the next frame.
// Copies share one flag.
class Signal {
public:
    void Set() { *set_ = true; }
    void Reset() { *set_ = false; }
    bool IsSet() const { return *set_; }
    std::shared_ptr<const bool> flag() const { return set_; }

private:
    std::shared_ptr<bool> set_ = std::make_shared<bool>(false);
};

// Resumes once `signal` is set, or after `realSeconds` (on the real clock) if that comes first;
// the task looks at the signal to tell which.
WaitAwaiter<WaitKind::Signal> WaitSignal(const Signal& signal,
                                         double realSeconds = std::numeric_limits<double>::infinity());

}  // namespace engine
