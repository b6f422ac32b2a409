#include "game/WinnableSearch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using game::SearchBudget;
using game::TableSnapshot;
using game::Winnable;
using game::WinnableSearch;

// A check the test holds at its gate: each search reports that it began and then waits until
// the gate opens or it is told to stop. It answers by the table's draw mode (1: won, 3: lost),
// even when it was stopped, as a careless solver might; a draw mode of 0 makes it throw.
class GatedCheck {
public:
    Winnable operator()(const TableSnapshot& table, const SearchBudget& budget,
                        const std::atomic<bool>& stop) {
        std::unique_lock lock(mutex_);
        budgets.push_back(budget.nodes);
        ++begun_;
        changed_.notify_all();
        while (!open_ && !stop) {
            changed_.wait_for(lock, std::chrono::milliseconds(1));
        }
        stopped.push_back(stop);
        if (table.drawCount == 0) {
            throw std::runtime_error("no table");
        }
        return table.drawCount == 1 ? Winnable::Yes : Winnable::No;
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

TableSnapshot Drawing(int count) {
    TableSnapshot table;
    table.drawCount = count;
    return table;
}

struct SearchTest : testing::Test {
    GatedCheck gate;
    WinnableSearch search{[this](const TableSnapshot& t, const SearchBudget& b, const std::atomic<bool>& s) {
        return gate(t, b, s);
    }};
    static constexpr SearchBudget kBudget{5000, 0};
};

TEST_F(SearchTest, ANewSearchStopsTheOneBeforeAndOnlyItsVerdictIsHandedOutOnce) {
    EXPECT_FALSE(search.Busy());
    search.Start(Drawing(3), kBudget);
    gate.WaitUntilBegun(1);
    EXPECT_TRUE(search.Busy());
    search.Start(Drawing(1), kBudget);
    gate.WaitUntilBegun(2);
    EXPECT_EQ(search.TakeVerdict(), std::nullopt) << "nothing while the newest search runs";
    gate.Open();
    search.WaitUntilIdle();
    EXPECT_FALSE(search.Busy());
    EXPECT_EQ(gate.stopped, (std::vector<bool>{true, false})) << "the first search was told to stop";
    EXPECT_EQ(gate.budgets, (std::vector<uint64_t>{5000, 5000}));
    EXPECT_EQ(search.TakeVerdict(), Winnable::Yes) << "the stale 'lost' of the first search is dropped";
    EXPECT_EQ(search.TakeVerdict(), std::nullopt);
}

TEST_F(SearchTest, ACancelledSearchStopsAndHandsOutNothing) {
    search.Start(Drawing(3), kBudget);
    gate.WaitUntilBegun(1);
    search.Cancel();
    search.WaitUntilIdle();
    EXPECT_EQ(gate.stopped, (std::vector<bool>{true}));
    EXPECT_EQ(search.TakeVerdict(), std::nullopt);

    gate.Open();
    search.Start(Drawing(3), kBudget);
    search.WaitUntilIdle();
    EXPECT_EQ(search.TakeVerdict(), Winnable::No) << "the worker goes on after a cancel";
}

TEST_F(SearchTest, AFailingCheckLeavesTheTableUnknown) {
    gate.Open();
    search.Start(Drawing(0), kBudget);
    search.WaitUntilIdle();
    EXPECT_EQ(search.TakeVerdict(), Winnable::Unknown);
}

TEST(WinnableSearch, EndingItStopsTheSearchThatRuns) {
    GatedCheck gate;
    {
        WinnableSearch search([&gate](const TableSnapshot& t, const SearchBudget& b,
                                      const std::atomic<bool>& s) { return gate(t, b, s); });
        search.Start(Drawing(1), {});
        gate.WaitUntilBegun(1);
    }
    EXPECT_EQ(gate.stopped, (std::vector<bool>{true}));
}

}  // namespace
