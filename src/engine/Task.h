#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Node;
struct TaskRecord;

// A timed routine written as a C++20 coroutine. Start it with Scheduler::Start (or Node::StartTask);
// it runs at once up to its first wait. Inside, `co_await` one of the waits below or another Task.
class Task {
public:
    struct promise_type {
        TaskRecord* record = nullptr;
        std::coroutine_handle<> continuation;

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
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    std::coroutine_handle<promise_type> handle_;
};

// Stops a started task. Copies refer to the same task; an empty handle does nothing.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRecord> record) : record_(std::move(record)) {}
    void Stop();
    bool IsRunning() const;

private:
    std::weak_ptr<TaskRecord> record_;
};

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, LateUpdate, Until };

// What a suspended task waits for.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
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

}  // namespace engine
