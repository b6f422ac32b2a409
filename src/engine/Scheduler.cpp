/*
 * Start wraps a coroutine in a shared record and runs it to its first wait; Suspend, called by the
 * awaiters, stores in that record what to wait for and where to continue. In each frame BeginFrame
 * must set the clocks before RunPhase compares them with the stored waits and resumes the tasks
 * that are due. A task that ends, fails or is stopped goes through Finish, which destroys its
 * coroutine and drops its record. While a step is running, that teardown is put off until the step
 * returns.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {
// Slack for rounding in the clocks, so a wait is not held back a frame by a tiny shortfall.
constexpr double kEpsilon = 1e-9;
}

namespace detail {

void Suspend(TaskRecord* record, std::coroutine_handle<> resume, WaitState wait) {
    Scheduler* s = record->scheduler;
    // Durations become deadlines on the matching clock: 0.5 seconds awaited at time 2.0 gives 2.5.
    // An infinite timeout stays infinite.
    if (wait.kind == WaitKind::ScaledTime) {
        wait.until += s->time_;
    } else if (wait.kind == WaitKind::RealTime || wait.kind == WaitKind::Signal) {
        wait.until += s->realTime_;
    }
    record->wait = std::move(wait);
    record->resume = resume;
    // IsDue compares this frame and phase with the current ones to keep a task from resuming too
    // early.
    record->suspendFrame = s->frame_;
    record->suspendPhase = s->phase_;
}

}  // namespace detail

Scheduler::~Scheduler() {
    StopAll();
}

TaskHandle Scheduler::Start(Task task, const Node* owner) {
    auto root = task.Release();
    if (!root) {
        return {};
    }
    // A routine of a component runs on its component's node, so that it ends with that node.
    if (const Node* node = root.promise().node) {
        if (owner && owner != node) {
            LogError("a routine of '" + node->name() + "' may not run as a task of '" + owner->name() +
                     "': start it on its own node");
            root.destroy();
            return {};
        }
        owner = node;
    }
    auto record = std::make_shared<TaskRecord>();
    record->scheduler = this;
    record->owner = owner;
    record->root = root;
    // Must be set before the first Resume, because the awaiters reach the record through the
    // promise.
    record->root.promise().record = record.get();
    record->resume = record->root;
    records_.push_back(record);
    Resume(record);
    return TaskHandle(record);
}

void Scheduler::Resume(const std::shared_ptr<TaskRecord>& record) {
    // This copy keeps the record alive while the step runs and while Finish removes it from the
    // list.
    std::shared_ptr<TaskRecord> keep = record;
    // Cleared before the step, since the step stores its next wait here through Suspend.
    keep->wait = {};
    keep->running = true;
    keep->resume.resume();
    keep->running = false;
    if (keep->done || keep->stopped) {
        Finish(keep);
    }
}

void Scheduler::Finish(const std::shared_ptr<TaskRecord>& record) {
    record->stopped = true;
    if (record->root) {
        // The handle is emptied before the frame is destroyed, so code run by destructors in that
        // frame finds no root to destroy again. Awaited child tasks live in the frame and go with
        // it.
        auto root = std::exchange(record->root, {});
        root.destroy();
    }
    // Without a scheduler, a later TaskHandle::Stop does nothing.
    record->scheduler = nullptr;
    Prune();
}

void Scheduler::Prune() {
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const auto& r) { return r->stopped && !r->running && !r->root; }),
                   records_.end());
}

void Scheduler::Stop(const std::shared_ptr<TaskRecord>& record) {
    record->stopped = true;
    // A task that stops itself is torn down once its current step has returned.
    if (!record->running) {
        Finish(record);
    }
}

void Scheduler::StopOwnedBy(const Node* owner) {
    // Stopping a task can prune records_, so the loop walks a copy.
    auto snapshot = records_;
    for (auto& r : snapshot) {
        if (r->owner == owner && !r->stopped) {
            Stop(r);
        }
    }
}

void Scheduler::StopAll() {
    auto snapshot = records_;
    for (auto& r : snapshot) {
        if (!r->stopped) {
            Stop(r);
        }
    }
}

void Scheduler::BeginFrame(long frame, double time, double realTime, double timeScale) {
    frame_ = frame;
    time_ = time;
    realTime_ = realTime;
    timeScale_ = timeScale;
    phase_ = 0;
}

bool Scheduler::IsDue(const TaskRecord& r, TaskPhase phase) const {
    // The end of another task is checked in every phase, so the waiter may resume in the same
    // frame.
    if (r.wait.kind == WaitKind::TaskEnd) {
        return r.wait.task->done || r.wait.task->stopped;
    }
    // Timed waits need a later frame even at zero length: WaitSeconds(0) resumes in the next frame
    // at the earliest.
    const bool earlierFrame = r.suspendFrame < frame_;
    switch (r.wait.kind) {
        case WaitKind::ScaledTime:
            return phase == TaskPhase::AfterUpdate && earlierFrame && time_ + kEpsilon >= r.wait.until;
        case WaitKind::RealTime:
            return phase == TaskPhase::AfterUpdate && earlierFrame && realTime_ + kEpsilon >= r.wait.until;
        case WaitKind::NextFrame:
            return phase == TaskPhase::AfterUpdate && earlierFrame;
        case WaitKind::Signal:
            return phase == TaskPhase::AfterUpdate && earlierFrame &&
                   (*r.wait.signal || realTime_ + kEpsilon >= r.wait.until);
        case WaitKind::Until:
            return phase == TaskPhase::AfterUpdate && earlierFrame && r.wait.predicate && r.wait.predicate();
        case WaitKind::LateUpdate:
            // A task suspended in an earlier phase of this frame still resumes in this late phase;
            // one suspended during it waits for the next frame.
            return phase == TaskPhase::Late &&
                   (earlierFrame || r.suspendPhase < static_cast<int>(TaskPhase::Late));
        case WaitKind::EndOfFrame:
            return phase == TaskPhase::EndOfFrame &&
                   (earlierFrame || r.suspendPhase < static_cast<int>(TaskPhase::EndOfFrame));
        case WaitKind::None:
        case WaitKind::TaskEnd:
            return false;
    }
    return false;
}

void Scheduler::RunPhase(TaskPhase phase) {
    phase_ = static_cast<int>(phase);
    // Tasks started during this phase are not in the copy, so they are first considered in the
    // next one.
    auto snapshot = records_;
    for (auto& r : snapshot) {
        if (r->stopped || r->running || !r->root) {
            continue;
        }
        bool due = false;
        // A wait whose test throws fails its task, as a throwing step does.
        if (!RunGuarded("task wait", [&] { due = IsDue(*r, phase); })) {
            Stop(r);
        } else if (due) {
            Resume(r);
        }
    }
}

double Scheduler::SecondsUntilDue() const {
    double best = std::numeric_limits<double>::infinity();
    for (const auto& r : records_) {
        if (r->stopped) {
            continue;
        }
        switch (r->wait.kind) {
            case WaitKind::ScaledTime:
                if (timeScale_ > 0) {
                    // Converts scaled time to real time: 0.5 scaled seconds left at scale 0.5 take
                    // 1 real second. At scale 0 such a wait sets no bound.
                    best = std::min(best, std::max(0.0, (r->wait.until - time_) / timeScale_));
                }
                break;
            case WaitKind::RealTime:
                best = std::min(best, std::max(0.0, r->wait.until - realTime_));
                break;
            case WaitKind::TaskEnd:
                if (r->wait.task->done || r->wait.task->stopped) {
                    return 0;
                }
                break;
            case WaitKind::Signal:
                if (*r->wait.signal) {
                    return 0;
                }
                best = std::min(best, std::max(0.0, r->wait.until - realTime_));
                break;
            case WaitKind::None:
                break;
            // Frame waits and predicates have no known deadline, so they need the next frame.
            default:
                return 0;
        }
    }
    return best;
}

}  // namespace engine
