#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "game/WinnableSearch.h"
#include "solver/GameTable.h"
#include "solver/Random.h"
#include "solver/Solver.h"

// What the winnable status costs: the verdict on tables a player has reached, with the limits the
// game screen gives one search, and the main thread's part of starting a search.
namespace {

constexpr int kPositions = 60;
constexpr int kPlayerMoves = 30;

// The same limits as the game screen's.
solver::SolveLimits GameLimits() {
    return {.maxNodes = 4'000'000, .maxMilliseconds = 1500, .maxTableSlots = 1 << 21};
}

solver::Position PositionOf(const solver::GameTable& table) {
    solver::Position position;
    position.drawCount = table.drawCount();
    for (int c = 0; c < 7; ++c) {
        for (const solver::TableCard& card : table.column(c)) {
            position.columns[c].push_back(card);
        }
    }
    position.stock = table.stock();
    position.waste = table.waste();
    for (int f = 0; f < 4; ++f) {
        position.foundations[f] = table.foundation(f);
    }
    return position;
}

// Tables after `kPlayerMoves` moves picked at random among the legal ones, from random deals:
// a player who wanders, often into a table that can no longer be won.
std::vector<solver::Position> PlayedTables(int drawCount) {
    solver::Random random(17);
    std::vector<solver::Position> tables;
    while (static_cast<int>(tables.size()) < kPositions) {
        solver::GameTable table(solver::randomDeal(random), drawCount);
        for (int move = 0; move < kPlayerMoves; ++move) {
            std::vector<solver::GameMove> legal;
            for (int from = 0; from <= 12; ++from) {
                for (int to = 0; to <= 12; ++to) {
                    for (int count = 1; count <= 13; ++count) {
                        solver::GameTable copy = table;
                        if (copy.apply({from, to, count}).empty()) {
                            legal.push_back({from, to, count});
                        }
                    }
                }
            }
            if (legal.empty()) {
                break;
            }
            table.apply(legal[random.below(legal.size())]);
        }
        tables.push_back(PositionOf(table));
    }
    return tables;
}

// One search a position, as the worker runs it; the counters give the share of each verdict.
void BM_DecideAPlayedTable(benchmark::State& state) {
    const std::vector<solver::Position> tables = PlayedTables(static_cast<int>(state.range(0)));
    size_t next = 0;
    double won = 0;
    double lost = 0;
    double unknown = 0;
    for (auto _ : state) {
        const solver::Verdict verdict = solver::solve(tables[next++ % tables.size()], GameLimits()).verdict;
        (verdict == solver::Verdict::Won ? won : verdict == solver::Verdict::Lost ? lost : unknown) += 1;
    }
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
    state.counters["lost"] = benchmark::Counter(lost, benchmark::Counter::kAvgIterations);
    state.counters["unknown"] = benchmark::Counter(unknown, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecideAPlayedTable)
    ->Arg(1)
    ->Arg(3)
    ->Iterations(kPositions)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The main thread's part: handing a table to the worker, which stops the search before.
void BM_StartASearch(benchmark::State& state) {
    const std::vector<solver::Position> tables = PlayedTables(3);
    game::WinnableSearch search(game::SolveTable);
    size_t next = 0;
    for (auto _ : state) {
        search.Start(tables[next++ % tables.size()], GameLimits());
    }
    search.Cancel();
    search.WaitUntilIdle();
}
BENCHMARK(BM_StartASearch)->Unit(benchmark::kMicrosecond);

}  // namespace
