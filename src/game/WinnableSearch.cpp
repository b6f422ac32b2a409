#include "game/WinnableSearch.h"

#include <exception>
#include <utility>

namespace game {

WinnableSearch::WinnableSearch(WinnableCheck check) : check_(std::move(check)) {}

WinnableSearch::~WinnableSearch() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        waiting_.reset();
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void WinnableSearch::Start(TableSnapshot table, SearchBudget budget) {
    {
        std::lock_guard lock(mutex_);
        ++ticket_;
        verdict_.reset();
        stop_ = true;
        waiting_ = Request{ticket_, std::move(table), budget};
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { Work(); });
        }
    }
    wake_.notify_all();
}

void WinnableSearch::Cancel() {
    std::lock_guard lock(mutex_);
    ++ticket_;
    verdict_.reset();
    waiting_.reset();
    stop_ = true;
    if (!running_) {
        idle_.notify_all();
    }
}

std::optional<Winnable> WinnableSearch::TakeVerdict() {
    std::lock_guard lock(mutex_);
    return std::exchange(verdict_, std::nullopt);
}

bool WinnableSearch::Busy() const {
    std::lock_guard lock(mutex_);
    return running_ || waiting_.has_value();
}

void WinnableSearch::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_ && !waiting_; });
}

void WinnableSearch::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return quit_ || waiting_; });
        if (quit_) {
            return;
        }
        Request request = std::move(*waiting_);
        waiting_.reset();
        running_ = true;
        stop_ = false;
        lock.unlock();
        Winnable verdict = Winnable::Unknown;
        try {
            verdict = check_(request.table, request.budget, stop_);
        } catch (const std::exception&) {
            // A search that fails (out of memory) leaves the table unknown.
        }
        lock.lock();
        running_ = false;
        if (request.ticket == ticket_) {
            verdict_ = verdict;
        }
        if (!waiting_) {
            idle_.notify_all();
        }
    }
}

}  // namespace game
