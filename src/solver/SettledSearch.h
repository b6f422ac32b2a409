#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/SearchProgress.h"
#include "solver/SolverState.h"
#include "solver/TranspositionTable.h"

namespace solver {

// A complete search of the game that settles every state it enters, so its failures prove the
// deal lost. Settling lifts each column top that lies on a face-up card and fits its foundation
// (it could come back down onto the card it left). No card is ever brought down from a foundation
// on its own: a card comes down only within a step that ends by laying a stock card or a run on
// it, together with the cards that have to come down first (those above it on its foundation, and
// the card it lands on when that one is up too).
//
// Why that loses no win: call T a lifting of U when T is U with some face-up cards moved up,
// each lying on a face-up card or being a king at the bottom of its column, every card above one
// of them being one of them, and each suit's lifted cards following on its foundation in T. U
// comes back from T by bringing them down, highest rank first, so a lifting of a won table is won.
// Take a search state T lifting U and any move of the game from U. Moving, lifting or bringing
// down a lifted card keeps T a lifting of the new U with no step at all. Any other move either
// is open from T as it is (cards lifted from the top of the moved run stay lifted), or lays a card
// on a lifted card, which is the step above. Settling keeps the relation, and the safe moves to
// the foundations keep some won table lifted. So every game line from the start is followed by
// steps of this search, and a search through every step without a win proves that no line wins.
//
// Twins (the two cards of a colour and rank) both face up in the columns may trade runs: call U
// and V alike when V is U with the cards above some such pairs traded. Alike tables are equally
// won: V plays U's moves, each on the twin where its cards lie, and when a twin bare in U goes up
// while V has cards on it, V first moves them onto the other twin, bare in V, and the two are the
// same. So a state T stands for U when T lifts some V alike to U (lifting and trading commute).
// Part of a run moved off a face-up card goes onto that card's twin, the only other card it fits:
// a trade, which needs no step. Settling makes trades too: a run over a face-up card whose twin
// is another column's top hops onto the twin with the lower code. What trades leave open is a twin
// going up that is bare in U and not in T: its step moves the run onto the other twin, first
// brought down when it is up (the step above), and plays the twin up. Part of a run moves in no
// other step.
//
// Moves that only help through the move after them are paired with it as in the other complete
// searches; where that next move could lay a lifted card (which needs no step at all) the move
// comes on its own. The relaxed game makes no trades (its key writes face-up twins alike) and
// moves parts of runs as the complete search does. In the relaxed game a lift may go to the
// twin's foundation (the twins trade places first, so T lifts U with some face-up twins traded),
// a card's twin being up can call for the card to move to where the twin lay, and a step may
// bring a card down to play it to its twin's foundation.
class SettledSearch {
public:
    using Clock = std::chrono::steady_clock;

    // `relaxed`: the relaxed game (see `playAsTwin`), whose failures prove the deal lost as well
    // and whose wins prove nothing.
    SettledSearch(int drawCount, bool relaxed, size_t maxTableSlots, const std::atomic<bool>* cancel);

    uint64_t nodes() const { return nodes_; }
    const std::vector<SolverMove>& path() const { return path_; }

    // Searches on from `root` (the same each call) until `nodeBudget` more states are entered or
    // `deadline` passes.
    Progress resume(const SolverState& root, uint64_t nodeBudget, Clock::time_point deadline);

    // One step: cards brought down, then the move they are brought down for; a move with the
    // move that makes it worth playing; or one move on its own. Its moves lie in a list beside.
    struct Step {
        uint32_t firstMove = 0;
        uint32_t count = 0;
        int score = 0;
    };

private:
    enum class Entered { Won, Leaf, Expanded };

    struct Frame {
        SolverState state;
        StateKeys keys;
        size_t firstStep;
        size_t next;
        size_t pathMark;
        size_t firstMove;
    };

    void play(SolverState& s, const SolverMove& move);
    void settle(SolverState& s);
    // `covers`: the step into `s` laid cards on a column. Settles `s` in place.
    Entered enter(SolverState& s, size_t mark, bool covers);

    int drawCount_;
    bool relaxed_;
    const std::atomic<bool>* cancel_;
    TranspositionTable table_;
    // The keys of the state being entered, kept up by `play`.
    StateKeys keys_;
    uint64_t nodes_ = 0;
    bool started_ = false;
    bool failed_ = false;
    std::vector<SolverMove> path_;
    std::vector<Step> pending_;
    std::vector<SolverMove> pendingMoves_;
    // The steps of the state being entered and their moves, reused.
    std::vector<Step> steps_;
    std::vector<SolverMove> stepMoves_;
    std::vector<SolverMove> chainMoves_;
    std::vector<Frame> frames_;
};

}  // namespace solver
