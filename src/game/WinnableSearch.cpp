/*
 * Runs one check at a time on a single worker thread, with room for one waiting request that a
 * newer one replaces. The mutex guards the request, result and ticket; stop_ asks a running check
 * to end early, and the ticket keeps a late result from being taken for the current table.
 */
#include "game/WinnableSearch.h"

#include <exception>
#include <utility>

namespace game {

solver::SolveResult SolveTable(const solver::Position& table, const solver::SolveLimits& limits) {
    return solver::solve(table, limits);
}

WinnableSearch::WinnableSearch(WinnableCheck check) : check_(std::move(check)) {}

WinnableSearch::~WinnableSearch() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        waiting_.reset();
        stop_ = true;
    }
    // Notified and joined without the lock, which the worker needs in order to leave its loop.
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void WinnableSearch::Start(solver::Position table, solver::SolveLimits limits) {
    {
        std::lock_guard lock(mutex_);
        ++ticket_;
        result_.reset();
        // Stops the search in progress, not the new one: Work clears the flag when it takes up the
        // next request.
        stop_ = true;
        limits.cancel = &stop_;
        waiting_ = Request{ticket_, std::move(table), limits};
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { Work(); });
        }
    }
    wake_.notify_all();
}

void WinnableSearch::Cancel() {
    std::lock_guard lock(mutex_);
    ++ticket_;
    result_.reset();
    waiting_.reset();
    stop_ = true;
    // With no check running, the worker would not announce that the slot has emptied, so waiters
    // are woken here.
    if (!running_) {
        idle_.notify_all();
    }
}

std::optional<solver::SolveResult> WinnableSearch::TakeResult() {
    std::lock_guard lock(mutex_);
    return std::exchange(result_, std::nullopt);
}

std::optional<solver::Verdict> WinnableSearch::TakeVerdict() {
    if (std::optional<solver::SolveResult> result = TakeResult()) {
        return result->verdict;
    }
    return std::nullopt;
}

// The result is stored under the same lock that clears running_, so a caller that sees false here
// finds any verdict already in place.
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
        solver::SolveResult result;
        try {
            result = check_(request.table, request.limits);
        } catch (const std::exception&) {
            // A search that fails (out of memory) leaves the table unknown.
        }
        lock.lock();
        running_ = false;
        // If Start or Cancel ran during the check, say ticket 1 against a current 2, the result is
        // dropped.
        if (request.ticket == ticket_) {
            result_ = std::move(result);
        }
        if (!waiting_) {
            idle_.notify_all();
        }
    }
}

}  // namespace game
