// Solving time over a fixed set of random deals, per draw mode: the whole solver, the two
// settled searches that prove losses alone, and the dead-end check the settled searches ask.
#include <benchmark/benchmark.h>

#include <vector>

#include "solver/DeadEnd.h"
#include "solver/GameTable.h"
#include "solver/Random.h"
#include "solver/Solver.h"
#include "solver/SolverState.h"

namespace solver {
namespace {

std::vector<Deal> benchDeals() {
    Random random(2024);
    std::vector<Deal> deals;
    for (int k = 0; k < 32; ++k)
        deals.push_back(randomDeal(random));
    return deals;
}

void BM_SolveRandomDeals(benchmark::State& state) {
    static const std::vector<Deal> deals = benchDeals();
    int draw = static_cast<int>(state.range(0));
    SolveLimits limits;
    limits.maxNodes = 200'000;
    uint64_t nodes = 0;
    for (auto _ : state) {
        for (const Deal& deal : deals)
            nodes += solve(deal, draw, limits).nodes;
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["deals/s"] = benchmark::Counter(static_cast<double>(deals.size() * state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveRandomDeals)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Nodes a second of one settled search alone, over the bench deals at 100,000 nodes each.
void runSettledSearch(benchmark::State& state, bool relaxed) {
    static const std::vector<Deal> deals = benchDeals();
    int draw = static_cast<int>(state.range(0));
    SolveLimits limits;
    limits.maxNodes = 100'000;
    uint64_t nodes = 0;
    for (auto _ : state) {
        for (const Deal& deal : deals)
            nodes += solveSettled(deal, draw, limits, relaxed).nodes;
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// The settled relaxed game alone, which spends most of the nodes of the deals that are hard to
// decide: its own key and its twin checks cost more a node than the other searches'.
void BM_SettledRelaxedGame(benchmark::State& state) {
    runSettledSearch(state, true);
}
BENCHMARK(BM_SettledRelaxedGame)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The settled complete search alone, which proves most slow losses drawing three: its twins'
// trades in the key and its steps bringing cards down cost more a node than the relaxed game's.
void BM_SettledCompleteSearch(benchmark::State& state) {
    runSettledSearch(state, false);
}
BENCHMARK(BM_SettledCompleteSearch)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Every table along the winning lines of the deals: the tables the searches ask about are mostly
// alive, as these are.
std::vector<SolverState> tablesAlongWins(int draw) {
    std::vector<SolverState> tables;
    SolveLimits limits;
    limits.maxNodes = 200'000;
    for (const Deal& deal : benchDeals()) {
        SolveResult result = solve(deal, draw, limits);
        GameTable table(deal, draw);
        for (const GameMove& move : result.moves) {
            tables.push_back(stateOf(table.position()));
            table.apply(move);
        }
    }
    return tables;
}

void BM_DeadEndCheck(benchmark::State& state) {
    int draw = static_cast<int>(state.range(0));
    const std::vector<SolverState> tables = tablesAlongWins(draw);
    size_t dead = 0;
    for (auto _ : state) {
        for (const SolverState& table : tables)
            dead += cannotBeWon(table, draw);
    }
    benchmark::DoNotOptimize(dead);
    state.counters["checks/s"] = benchmark::Counter(static_cast<double>(tables.size() * state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DeadEndCheck)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace solver
