#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "solver/Position.h"
#include "solver/Solver.h"

namespace game {

// Decides a table within the limits, with the winning moves when won: unknown when they ran out
// or their cancel flag was set (the check looks at it often, so a cancelled search ends soon).
using WinnableCheck =
    std::function<solver::SolveResult(const solver::Position& table, const solver::SolveLimits& limits)>;

// The solver's own answer.
solver::SolveResult SolveTable(const solver::Position& table, const solver::SolveLimits& limits);

// Decides tables on a worker thread of its own, one search at a time, so that no frame waits for
// the solver (the winnable status, the demo player's plan of a deal): a new search stops the one
// before, and only the answer of the newest search, if it was not cancelled, is ever handed out.
// The thread starts with the first search and ends with this object.
class WinnableSearch {
public:
    explicit WinnableSearch(WinnableCheck check);
    ~WinnableSearch();
    WinnableSearch(const WinnableSearch&) = delete;
    WinnableSearch& operator=(const WinnableSearch&) = delete;

    // Searches `table` within `limits` (their cancel flag is the worker's), stopping the search
    // that runs.
    void Start(solver::Position table, solver::SolveLimits limits);
    // Stops the search that runs; nothing of it will be handed out.
    void Cancel();
    // The newest search's answer once it has ended, handed out once.
    std::optional<solver::SolveResult> TakeResult();
    // Its verdict alone.
    std::optional<solver::Verdict> TakeVerdict();
    // A search waits or runs.
    bool Busy() const;
    // Blocks until no search waits or runs: the join point of tests.
    void WaitUntilIdle();

private:
    struct Request {
        uint64_t ticket = 0;
        solver::Position table;
        solver::SolveLimits limits;
    };

    void Work();

    const WinnableCheck check_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // Ticket of the newest search; the verdict of an older one is stale.
    uint64_t ticket_ = 0;
    std::optional<Request> waiting_;
    bool running_ = false;
    std::optional<solver::SolveResult> result_;
    // Set to stop the search that runs; cleared when the next one begins.
    std::atomic<bool> stop_{false};
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace game
