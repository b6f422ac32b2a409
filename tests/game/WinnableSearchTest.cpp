/*
 * Tests the background search with a check that blocks on demand in place of the solver, so that
 * the test decides when a search is running and when it may end. A test starts a search, waits
 * until its check has begun, then starts another, cancels or destroys it, and compares the verdict
 * with what the check recorded. The check and the test run on different threads and share the
 * gate's state under its mutex; the two public records are read without it, so only once the
 * worker is idle or gone.
 */
#include "game/WinnableSearch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using game::WinnableSearch;
using solver::Position;
using solver::SolveLimits;
using solver::Verdict;

// A check the test holds at its gate: each search reports that it began and then waits until
// the gate opens or its cancel flag is set. It answers by the table's draw mode (1: won, 3: lost),
// even when it was stopped, as a careless solver might; a draw mode of 0 makes it throw.
class GatedCheck {
public:
    solver::SolveResult operator()(const Position& table, const SolveLimits& limits) {
        // kLimits names no cancel flag, so the search has to supply its own before it calls the
        // check.
        const std::atomic<bool>& stop = *limits.cancel;
        std::unique_lock lock(mutex_);
        budgets.push_back(limits.maxNodes);
        ++begun_;
        changed_.notify_all();
        while (!open_ && !stop) {
            // Setting the stop flag notifies nobody here, so the wait is cut into 1 ms pieces to
            // look at it again. The mutex is free during each wait, which lets the test open the
            // gate.
            changed_.wait_for(lock, std::chrono::milliseconds(1));
        }
        // Recorded before the throw, so a failing search leaves its entry too. Entries follow the
        // order in which searches end, while budgets follow the order in which they begin.
        stopped.push_back(stop);
        if (table.drawCount == 0) {
            throw std::runtime_error("no table");
        }
        return {.verdict = table.drawCount == 1 ? Verdict::Won : Verdict::Lost};
    }
    void WaitUntilBegun(int searches) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return begun_ >= searches; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

    std::vector<uint64_t> budgets;
    std::vector<bool> stopped;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int begun_ = 0;
    bool open_ = false;
};

Position Drawing(int count) {
    Position table;
    table.drawCount = count;
    return table;
}

struct WinnableSearchTest : testing::Test {
    // Declared before the search so that it is destroyed after it: the worker may still be inside
    // the gate while the search shuts down.
    GatedCheck gate;
    WinnableSearch search{[this](const Position& t, const SolveLimits& l) { return gate(t, l); }};
    static constexpr SolveLimits kLimits{.maxNodes = 5000};
};

TEST_F(WinnableSearchTest, ANewSearchStopsTheOneBeforeAndOnlyItsVerdictIsHandedOutOnce) {
    EXPECT_FALSE(search.Busy());
    search.Start(Drawing(3), kLimits);
    gate.WaitUntilBegun(1);
    EXPECT_TRUE(search.Busy());
    // The draw modes differ so that the verdict tells its search: 3 would answer lost, 1 answers
    // won.
    search.Start(Drawing(1), kLimits);
    gate.WaitUntilBegun(2);
    EXPECT_EQ(search.TakeVerdict(), std::nullopt) << "nothing while the newest search runs";
    gate.Open();
    search.WaitUntilIdle();
    EXPECT_FALSE(search.Busy());
    EXPECT_EQ(gate.stopped, (std::vector<bool>{true, false})) << "the first search was told to stop";
    EXPECT_EQ(gate.budgets, (std::vector<uint64_t>{5000, 5000}));
    EXPECT_EQ(search.TakeVerdict(), Verdict::Won) << "the stale 'lost' of the first search is dropped";
    EXPECT_EQ(search.TakeVerdict(), std::nullopt);
}

TEST_F(WinnableSearchTest, ACancelledSearchStopsAndHandsOutNothing) {
    search.Start(Drawing(3), kLimits);
    gate.WaitUntilBegun(1);
    search.Cancel();
    search.WaitUntilIdle();
    EXPECT_EQ(gate.stopped, (std::vector<bool>{true}));
    EXPECT_EQ(search.TakeVerdict(), std::nullopt);

    // Opened only now, so the first search could end by its stop flag alone.
    gate.Open();
    search.Start(Drawing(3), kLimits);
    search.WaitUntilIdle();
    EXPECT_EQ(search.TakeVerdict(), Verdict::Lost) << "the worker goes on after a cancel";
}

TEST_F(WinnableSearchTest, AFailingCheckLeavesTheTableUnknown) {
    // With the gate open the check goes straight to its throw for draw mode 0, and the search has
    // to turn that into a verdict.
    gate.Open();
    search.Start(Drawing(0), kLimits);
    search.WaitUntilIdle();
    EXPECT_EQ(search.TakeVerdict(), Verdict::Unknown);
}

TEST_F(WinnableSearchTest, EndingItStopsTheSearchThatRuns) {
    {
        WinnableSearch other([this](const Position& t, const SolveLimits& l) { return gate(t, l); });
        other.Start(Drawing(1), kLimits);
        gate.WaitUntilBegun(1);
    }
    // The gate was never opened, so only the stop flag could release the check. Reading the record
    // here relies on the destructor having waited for the worker.
    EXPECT_EQ(gate.stopped, (std::vector<bool>{true}));
}

}  // namespace
