/*
 * Connects coroutines to the scheduler's records. Awaiting a Task passes control straight into the
 * child, which shares the parent's record; when the child ends, its final awaiter hands control
 * back to the parent. Awaiting a handle or a timed wait instead parks the whole chain in the
 * record until the scheduler resumes it. A failure marks the record stopped, and the chain is torn
 * down once control returns to the scheduler.
 */
#include "engine/Task.h"

#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A failed step ends the whole chain: the awaiting task does not run on as if it had succeeded.
    if (p.failed) {
        return std::noop_coroutine();
    }
    // A child continues its parent; a root has no continuation, so its end marks the task as done.
    if (p.continuation) {
        return p.continuation;
    }
    if (p.record) {
        p.record->done = true;
    }
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    LogCurrentException("task");
    failed = true;
    if (record) {
        record->stopped = true;
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<promise_type> parent) {
    TaskRecord* record = parent.promise().record;
    const Node* node = handle_.promise().node;
    if (node && (!record || record->owner != node)) {
        LogError("a task may not await a routine of '" + node->name() +
                 "' from another node: start it on its node and await its handle");
        if (record) {
            record->stopped = true;
        }
        // Nothing is resumed, so control returns to Scheduler::Resume, which sees the stopped flag
        // and destroys the chain.
        return std::noop_coroutine();
    }
    // With the shared record, a wait inside the child suspends the whole task and later resumes at
    // the child.
    handle_.promise().record = record;
    handle_.promise().continuation = parent;
    return handle_;
}

bool TaskEndAwaiter::await_ready() const noexcept {
    return !target_ || target_->done || target_->stopped;
}

bool TaskEndAwaiter::await_suspend(std::coroutine_handle<Task::promise_type> waiter) {
    TaskRecord* record = waiter.promise().record;
    if (record == target_.get()) {
        LogError("a task cannot await its own end");
        // Returning false continues the waiter at once, and the await answers false because the
        // task is not done.
        return false;
    }
    // The wait holds a shared pointer, so the target's result can still be read after the
    // scheduler has dropped its record.
    detail::Suspend(record, waiter, {WaitKind::TaskEnd, 0, {}, target_, {}});
    return true;
}

bool TaskEndAwaiter::await_resume() const noexcept {
    return target_ && target_->done;
}

void TaskHandle::Stop() {
    if (auto record = record_.lock()) {
        if (record->scheduler) {
            record->scheduler->Stop(record);
        }
    }
}

bool TaskHandle::IsRunning() const {
    auto record = record_.lock();
    return record && !record->stopped && !record->done;
}

WaitAwaiter<WaitKind::ScaledTime> WaitSeconds(double seconds) {
    return {{WaitKind::ScaledTime, seconds, {}, {}, {}}};
}
WaitAwaiter<WaitKind::RealTime> WaitRealSeconds(double seconds) {
    return {{WaitKind::RealTime, seconds, {}, {}, {}}};
}
WaitAwaiter<WaitKind::NextFrame> NextFrame() {
    return {{WaitKind::NextFrame, 0, {}, {}, {}}};
}
WaitAwaiter<WaitKind::EndOfFrame> EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0, {}, {}, {}}};
}
WaitAwaiter<WaitKind::LateUpdate> NextLateUpdate() {
    return {{WaitKind::LateUpdate, 0, {}, {}, {}}};
}
WaitAwaiter<WaitKind::Until> WaitUntil(std::function<bool()> predicate) {
    return {{WaitKind::Until, 0, std::move(predicate), {}, {}}};
}
WaitAwaiter<WaitKind::Signal> WaitSignal(const Signal& signal, double realSeconds) {
    // The wait shares the flag itself, so it stays valid even if the Signal object is gone.
    return {{WaitKind::Signal, realSeconds, {}, {}, signal.flag()}};
}

}  // namespace engine
