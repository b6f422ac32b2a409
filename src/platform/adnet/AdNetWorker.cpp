/*
 * Keeps posted callbacks in a map ordered by due time and runs them outside the mutex, so that
 * they can call back into this class. Posting and changing the clock edit that map under the mutex
 * and then wake the thread, which sleeps until the front entry is due. While a caller's clock is
 * set the thread only waits, and RunDue takes the front entries instead. Both routes go through
 * RunFront, whose busy mark is what Cancel and WaitIdle wait on.
 */
#include "platform/adnet/AdNetWorker.h"

#include <chrono>

namespace platform::adnet {
namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The thread is the last member declared, so the mutex, queue and flags that Run uses already
// exist when it starts.
AdNetWorker::AdNetWorker() : thread_([this] { Run(); }) {}

AdNetWorker::~AdNetWorker() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // Run looks at stop_ only between pieces of work, so this waits for a running piece to end.
    thread_.join();
}

double AdNetWorker::NowLocked() const {
    return clock_ ? clock_() : SteadySeconds();
}

double AdNetWorker::Now() {
    std::lock_guard<std::mutex> hold(mutex_);
    return NowLocked();
}

void AdNetWorker::Post(double delaySeconds, std::function<void()> work) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        const double due = NowLocked() + (delaySeconds > 0 ? delaySeconds : 0);
        // The sequence number breaks ties: of two entries due at 5.0 numbered 7 and 8, number 7
        // runs first.
        queue_.emplace(std::make_pair(due, sequence_++), std::move(work));
    }
    wake_.notify_all();
}

void AdNetWorker::Cancel() {
    std::unique_lock<std::mutex> hold(mutex_);
    queue_.clear();
    // A piece that calls Cancel from inside itself would otherwise wait for its own end.
    if (runner_ != std::this_thread::get_id()) {
        idle_.wait(hold, [this] { return !busy_; });
    }
}

bool AdNetWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> hold(mutex_);
    return idle_.wait_for(hold, timeout, [this] { return queue_.empty() && !busy_; });
}

uint64_t AdNetWorker::PostedCount() {
    std::lock_guard<std::mutex> hold(mutex_);
    return sequence_;
}

void AdNetWorker::UseClock(std::function<double()> clock) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        const double before = NowLocked();
        clock_ = std::move(clock);
        const double after = NowLocked();
        decltype(queue_) moved;
        for (auto& [key, work] : queue_) {
            // Shifts each due time by the difference between the clocks: work due at 103 when the
            // old clock reads 100 is due at 3 on a clock reading 0. Keeping the sequence number
            // keeps the posting order.
            moved.emplace(std::make_pair(after + (key.first - before), key.second), std::move(work));
        }
        queue_.swap(moved);
    }
    wake_.notify_all();
}

void AdNetWorker::RunDue() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (clock_ && !queue_.empty() && queue_.begin()->first.first <= NowLocked()) {
        RunFront(hold);
    }
}

void AdNetWorker::RunFront(std::unique_lock<std::mutex>& hold) {
    std::function<void()> work = std::move(queue_.begin()->second);
    // The entry leaves the queue and busy_ is set before the lock is released, so WaitIdle cannot
    // see an idle moment in between.
    queue_.erase(queue_.begin());
    busy_ = true;
    runner_ = std::this_thread::get_id();
    hold.unlock();
    work();
    hold.lock();
    busy_ = false;
    runner_ = {};
    idle_.notify_all();
}

void AdNetWorker::Run() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (!stop_) {
        // On a caller's clock the work is the caller's to run.
        if (queue_.empty() || clock_) {
            wake_.wait(hold);
            continue;
        }
        const double wait = queue_.begin()->first.first - SteadySeconds();
        if (wait > 0) {
            wake_.wait_for(hold, std::chrono::duration<double>(wait));
            continue;
        }
        RunFront(hold);
    }
}

}  // namespace platform::adnet
