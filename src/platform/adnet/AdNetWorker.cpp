#include "platform/adnet/AdNetWorker.h"

namespace platform::adnet {

AdNetWorker::AdNetWorker() : thread_([this] { Run(); }) {}

AdNetWorker::~AdNetWorker() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void AdNetWorker::Post(double delaySeconds, std::function<void()> work) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
    {
        std::lock_guard<std::mutex> hold(mutex_);
        queue_.emplace(std::make_pair(due, sequence_++), std::move(work));
    }
    wake_.notify_all();
}

void AdNetWorker::Cancel() {
    std::unique_lock<std::mutex> hold(mutex_);
    queue_.clear();
    if (!OnWorkerThread()) {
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

void AdNetWorker::Run() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (!stop_) {
        if (queue_.empty()) {
            wake_.wait(hold);
            continue;
        }
        const auto due = queue_.begin()->first.first;
        if (Clock::now() < due) {
            wake_.wait_until(hold, due);
            continue;
        }
        std::function<void()> work = std::move(queue_.begin()->second);
        queue_.erase(queue_.begin());
        busy_ = true;
        hold.unlock();
        work();
        hold.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace platform::adnet
