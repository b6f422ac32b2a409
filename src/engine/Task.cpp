#include "engine/Task.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        return p.continuation;
    }
    if (p.record) {
        p.record->done = true;
    }
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("task failed: ") + e.what());
    } catch (...) {
        LogError("task failed with an unknown error");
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

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    handle_.promise().record = parent.promise().record;
    handle_.promise().continuation = parent;
    return handle_;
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
    return {{WaitKind::ScaledTime, seconds, {}}};
}
WaitAwaiter<WaitKind::RealTime> WaitRealSeconds(double seconds) {
    return {{WaitKind::RealTime, seconds, {}}};
}
WaitAwaiter<WaitKind::NextFrame> NextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
WaitAwaiter<WaitKind::EndOfFrame> EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0, {}}};
}
WaitAwaiter<WaitKind::LateUpdate> NextLateUpdate() {
    return {{WaitKind::LateUpdate, 0, {}}};
}
WaitAwaiter<WaitKind::Until> WaitUntil(std::function<bool()> predicate) {
    return {{WaitKind::Until, 0, std::move(predicate)}};
}

}  // namespace engine
