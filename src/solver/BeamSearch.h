#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "solver/Random.h"
#include "solver/SearchProgress.h"
#include "solver/SolverState.h"
#include "solver/TranspositionTable.h"

namespace solver {

// One step of a search: a move, or a move with the move that makes it worth playing.
struct BeamStep {
    SolverMove first;
    SolverMove second;
    bool paired = false;
};

// Looks for wins breadth first, keeping only the `width` most promising new states of each
// depth (fewest cards face down, most on the foundations, fewest low cards buried). Where a depth
// first search that went wrong early spends its nodes below one bad move, the beam keeps many
// lines apart and drops the ones that fall behind. When a beam dies out (every new state seen
// before or none left), the search starts again from the root with four times the width and
// other noise on the scores; the first width is searched twice, the second time with a score
// that also sees which columns wait for face-down cards. It drops states, so it proves nothing
// when it fails. Its table holds `maxTableSlots` keys and its line records as many bytes; a node
// is a new state tried.
class BeamSearch {
public:
    using Clock = std::chrono::steady_clock;
    // Every step open in a state whose safe moves are played.
    using StepsOf = std::function<void(const SolverState&, std::vector<BeamStep>&)>;

    BeamSearch(int drawCount, StepsOf stepsOf, size_t maxTableSlots, const std::atomic<bool>* cancel,
               uint64_t seed);

    uint64_t nodes() const { return nodes_; }
    // The winning line from the root, once `resume` has returned Won.
    const std::vector<SolverMove>& path() const { return path_; }

    // Searches on from `root` (the same each call) until `nodeBudget` more states are expanded or
    // `deadline` passes.
    Progress resume(const SolverState& root, uint64_t nodeBudget, Clock::time_point deadline);

    // How promising a state is, higher is better: what the beam keeps. `seesWaits`: the columns
    // whose face-up run waits for face-down cards count against it too.
    static int score(const SolverState& state, bool seesWaits);

private:
    // A state the beam kept: how it was reached, to write out the line once won.
    struct Record {
        uint32_t parent;
        BeamStep step;
    };
    struct Entry {
        SolverState state;
        uint32_t record;
    };
    struct Candidate {
        int score;
        uint32_t parent;
        BeamStep step;
        SolverState state;
    };

    void begin(const SolverState& root);
    bool tryStep(const Entry& entry, const BeamStep& step);
    void nextDepth();
    void playSafeMoves(SolverState& s, std::vector<SolverMove>* line) const;
    void play(SolverState& s, const SolverMove& move, std::vector<SolverMove>* line) const;
    void writePath(uint32_t record, const BeamStep* last);

    int drawCount_;
    StepsOf stepsOf_;
    size_t maxTableSlots_;
    const std::atomic<bool>* cancel_;
    uint64_t seed_;
    Random random_;
    TranspositionTable table_;
    SolverState root_;
    size_t width_;
    uint64_t plainBeamsBegun_ = 0;  // the beams begun with the plain score after the first
    bool seesWaits_ = false;        // the current beam's score, see `score`
    bool started_ = false;
    bool dropped_ = false;  // the current beam has left out a state it could not hold
    uint64_t nodes_ = 0;
    std::vector<Record> records_;
    std::vector<Entry> layer_;
    size_t nextInLayer_ = 0;
    std::vector<Candidate> candidates_;
    std::vector<BeamStep> steps_;  // of the entry before `nextInLayer_`
    size_t nextStep_ = 0;
    std::vector<SolverMove> path_;
};

}  // namespace solver
