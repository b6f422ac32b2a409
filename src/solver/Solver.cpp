#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <memory>
#include <numeric>
#include <optional>

#include "solver/BeamSearch.h"
#include "solver/Cards.h"
#include "solver/DeadEnd.h"
#include "solver/Random.h"
#include "solver/SearchProgress.h"
#include "solver/SettledSearch.h"
#include "solver/SolutionExpansion.h"
#include "solver/SolverState.h"
#include "solver/TranspositionTable.h"

namespace solver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t kFirstRestartNodes = 20'000;
// Rounds in which every search gets one slice of nodes (the complete game more, see `evenSlices`).
constexpr uint64_t kEvenRounds = 4;
// A deal whose focused searches never got below this many cards face down or in the stock in
// their turns of the first round looks lost. Of the deals still open after 120,000 nodes (500 of
// each of two seeds, both draw modes; the complete-settled search counted too), 14 of the 106 so
// stuck were won and 62 lost, of the 108 others 54 won and 5 lost: the focused searches of a won
// deal mostly get through its face-down cards early. Those figures are for 13; 12 decided more
// deals sooner once a deal that looks lost gave the rest of the probe to the complete game.
constexpr int kLooksLostCardsLeft = 12;

// Focused: a narrower move set that finds wins sooner and proves nothing. Complete: every move.
// Relaxed: every move of the relaxed game (see `playAsTwin`), which can only prove a loss.
// Plain: every move of the game on its own, never paired, with every waste length apart: the
// slow search that checks the others.
enum class SearchKind { Focused, Complete, Relaxed, Plain };
constexpr int kRestartJitter = 25;
// Nodes of the shortest of the short restarts (see `Search::restartShortly`), and their noise:
// far more than the gaps between the scores, so their orders differ in more than near equals
// (with 25, as for the long restarts, 6 fewer deals of 500 were won within 8,000,000 nodes in
// either draw mode).
constexpr uint64_t kShortRestartUnit = 1'000;
constexpr int kShortRestartJitter = 150;

// One search step: a move, or a move together with the move that makes it worth playing.
struct ScoredMove {
    SolverMove first;
    SolverMove second;
    bool paired = false;
    int score = 0;
};

// Every move the game allows, with stock draws folded into the talon moves, best guesses first.
class MoveList {
public:
    void add(MoveKind kind, int from, int to, int count, int score) {
        add(move(kind, from, to, count), score);
    }
    void add(const SolverMove& first, int score) { push({first, {}, false, score}); }
    void addPair(const SolverMove& first, const SolverMove& second, int score) {
        push({first, second, true, score});
    }
    void clear() {
        size_ = 0;
        overflowed_ = false;
    }
    // A state with more moves than fit would be searched incompletely, so it is flagged.
    bool overflowed() const { return overflowed_; }
    // Random noise on the scores, so that a restart explores another order among near equals.
    void jitter(Random& random, int amount) {
        for (size_t i = 0; i < size_; ++i)
            moves_[i].score += static_cast<int>(random.below(amount));
    }
    // Stable, best score first; insertion, since the lists are short and a merge sort would
    // allocate for every state.
    void sort() {
        for (size_t i = 1; i < size_; ++i) {
            ScoredMove moving = moves_[i];
            size_t k = i;
            for (; k > 0 && moves_[k - 1].score < moving.score; --k)
                moves_[k] = moves_[k - 1];
            moves_[k] = moving;
        }
    }
    const ScoredMove* begin() const { return moves_.data(); }
    const ScoredMove* end() const { return moves_.data() + size_; }

    static SolverMove move(MoveKind kind, int from, int to, int count) {
        return {kind, static_cast<uint8_t>(from), static_cast<uint8_t>(to), static_cast<uint8_t>(count)};
    }

private:
    void push(const ScoredMove& scored) {
        if (size_ == moves_.size()) {
            overflowed_ = true;
            return;
        }
        moves_[size_++] = scored;
    }

    std::array<ScoredMove, 640> moves_;
    size_t size_ = 0;
    bool overflowed_ = false;
};

int firstEmptyColumn(const SolverState& s) {
    for (int c = 0; c < kColumnCount; ++c) {
        if (s.columns[c].size == 0)
            return c;
    }
    return -1;
}

// Adds a move of `card` to each column that takes it; an empty column only for a king, and only
// the first empty one since empty columns are alike.
void addColumnTargets(MoveList& list, const SolverState& s, const ColumnsTaking& taking, MoveKind kind,
                      int from, int skip, int card, int count, int score, int emptyScore) {
    unsigned targets = taking[card] & ~(skip >= 0 ? 1u << skip : 0u);
    for (; targets != 0; targets &= targets - 1)
        list.add(kind, from, std::countr_zero(targets), count, score);
    if (opensColumn(card)) {
        int empty = firstEmptyColumn(s);
        if (empty >= 0 && empty != skip)
            list.add(kind, from, empty, count, emptyScore);
    }
}

bool fitsColumn(const SolverState& s, int card, int column) {
    const SolverColumn& target = s.columns[column];
    return target.size == 0 ? opensColumn(card) : stacksOn(card, target.top());
}

// Every move that lays a card on column `to`: from the talon, a run from another column, or a
// card back from a foundation. `first` has just been played to get `s`; each pair goes to `list`.
void addPairsOnto(MoveList& list, const SolverState& s, int drawCount, const SolverMove& first, int to,
                  int score) {
    uint32_t reachable = reachableTalon(s, drawCount);
    for (int i = 0; i < s.talonSize; ++i) {
        if ((reachable >> i & 1u) != 0 && fitsColumn(s, s.talon[i], to))
            list.addPair(first, MoveList::move(MoveKind::TalonToColumn, i, to, 1), score);
    }
    for (int c = 0; c < kColumnCount; ++c) {
        const SolverColumn& column = s.columns[c];
        if (c == to)
            continue;
        for (int base = column.down; base < column.size; ++base) {
            // A bare column's king run onto an empty column changes nothing.
            if (base == 0 && s.columns[to].size == 0)
                continue;
            if (fitsColumn(s, column.cards[base], to)) {
                list.addPair(first, MoveList::move(MoveKind::ColumnToColumn, c, to, column.size - base),
                             score);
            }
        }
    }
    for (int suit = 0; suit < kFoundationCount; ++suit) {
        if (s.foundation[suit] == 0)
            continue;
        int card = cardOf(suit, s.foundation[suit]);
        if (!restsOnFoundation(s, card) && fitsColumn(s, card, to))
            list.addPair(first, MoveList::move(MoveKind::FoundationToColumn, suit, to, 1), score);
    }
}

// Three kinds of move only ever help through the move that follows them, and that move can
// always be played at once (any moves in between do not need them), so they are searched only
// as pairs with that follow-up:
// - part of a run moved onto the twin of the card it leaves: the uncovered card must then go
//   to its foundation or have a card laid on it;
// - the whole of a bare column moved away: the empty column must then take a king;
// - a card back from a foundation: a card must then be laid on it.
// The focused move set plays these singly, and part of a run only when the card it uncovers can
// go to its foundation; it finds most wins much sooner but proves nothing when it fails.
void addColumnRunMoves(MoveList& list, const SolverState& s, const ColumnsTaking& taking, int drawCount,
                       SearchKind kind, int c) {
    bool focused = kind == SearchKind::Focused;
    bool plain = kind == SearchKind::Plain;
    const SolverColumn& column = s.columns[c];
    for (int base = column.down; base < column.size; ++base) {
        int count = column.size - base;
        int card = column.cards[base];
        if (base == column.down && column.down > 0) {
            addColumnTargets(list, s, taking, MoveKind::ColumnToColumn, c, c, card, count, 90 + column.down,
                             90 + column.down);
            continue;
        }
        // A whole run from a bare column onto an empty one changes nothing.
        if (base == 0 && opensColumn(card))
            continue;
        for (unsigned targets = taking[card] & ~(1u << c); targets != 0; targets &= targets - 1) {
            int to = std::countr_zero(targets);
            SolverMove first = MoveList::move(MoveKind::ColumnToColumn, c, to, count);
            if (base == 0) {
                if (focused || plain) {
                    list.add(first, 50);
                    continue;
                }
                SolverState next = s;
                applyMove(next, first);
                addPairsOnto(list, next, drawCount, first, c, 50);
                continue;
            }
            int uncovered = column.cards[base - 1];
            int uncoveredGoesTo = foundationFor(s, uncovered, kind == SearchKind::Relaxed);
            bool uncoveredGoesUp = uncoveredGoesTo >= 0;
            if (plain) {
                list.add(first, 20);
                continue;
            }
            if (focused) {
                if (uncoveredGoesUp)
                    list.add(first, 20);
                continue;
            }
            if (uncoveredGoesUp)
                list.addPair(first, MoveList::move(MoveKind::ColumnToFoundation, c, uncoveredGoesTo, 1), 75);
            SolverState next = s;
            applyMove(next, first);
            addPairsOnto(list, next, drawCount, first, c, 20);
        }
    }
}

void generateMoves(const SolverState& s, int drawCount, SearchKind kind, MoveList& list) {
    bool single = kind == SearchKind::Focused || kind == SearchKind::Plain;
    bool relaxed = kind == SearchKind::Relaxed;
    const ColumnsTaking taking = columnsTaking(s);
    for (int c = 0; c < kColumnCount; ++c) {
        const SolverColumn& column = s.columns[c];
        if (column.size == 0)
            continue;
        int suit = foundationFor(s, column.top(), relaxed);
        if (suit >= 0) {
            bool turns = column.size - 1 == column.down && column.down > 0;
            list.add(MoveKind::ColumnToFoundation, c, suit, 1, turns ? 100 + column.down : 70);
        }
        addColumnRunMoves(list, s, taking, drawCount, kind, c);
    }
    uint32_t reachable = reachableTalon(s, drawCount);
    for (int i = 0; i < s.talonSize; ++i) {
        if ((reachable >> i & 1u) == 0)
            continue;
        int card = s.talon[i];
        int suit = foundationFor(s, card, relaxed);
        if (suit >= 0)
            list.add(MoveKind::TalonToFoundation, i, suit, 1, 80);
        if (drawCount != 1 || single) {
            addColumnTargets(list, s, taking, MoveKind::TalonToColumn, i, -1, card, 1, 60, 55);
            continue;
        }
        // Drawing one, every stock card stays within reach, so one only comes out onto a column
        // to have a card laid on it at once.
        int empty = firstEmptyColumn(s);
        for (int to = 0; to < kColumnCount; ++to) {
            if (!fitsColumn(s, card, to) || (s.columns[to].size == 0 && to != empty))
                continue;
            SolverMove first = MoveList::move(MoveKind::TalonToColumn, i, to, 1);
            SolverState next = s;
            applyMove(next, first);
            addPairsOnto(list, next, drawCount, first, to, 60);
        }
    }
    for (int suit = 0; suit < kFoundationCount; ++suit) {
        if (s.foundation[suit] == 0 || restsOnFoundation(s, cardOf(suit, s.foundation[suit])))
            continue;
        int card = cardOf(suit, s.foundation[suit]);
        if (single) {
            addColumnTargets(list, s, taking, MoveKind::FoundationToColumn, suit, -1, card, 1, 10, 5);
            continue;
        }
        int empty = firstEmptyColumn(s);
        for (int to = 0; to < kColumnCount; ++to) {
            bool fits = s.columns[to].size > 0 ? stacksOn(card, s.columns[to].top())
                                               : opensColumn(card) && to == empty;
            if (!fits)
                continue;
            SolverMove first = MoveList::move(MoveKind::FoundationToColumn, suit, to, 1);
            SolverState next = s;
            applyMove(next, first);
            addPairsOnto(list, next, drawCount, first, to, 10);
        }
    }
}

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// Depth first with an explicit stack, so it can stop between any two moves and go on later:
// winning lines can be thousands of moves deep.
class Search {
public:
    Search(int drawCount, SearchKind kind, size_t maxTableSlots, const std::atomic<bool>* cancel,
           int shuffle = 0, uint64_t seed = 0, bool settles = false)
        : drawCount_(drawCount),
          kind_(kind),
          settles_(settles),
          shuffle_(shuffle),
          cancel_(cancel),
          seed_(seed),
          random_(seed),
          maxTableSlots_(maxTableSlots),
          table_(maxTableSlots) {}

    uint64_t nodes() const { return nodes_; }
    const std::vector<SolverMove>& path() const { return path_; }
    // The fewest cards face down or in the stock of any state entered: how far the search got.
    int fewestCardsLeft() const { return fewestCardsLeft_; }

    // Searches on from `root` (the same each call) until `nodeBudget` more states are entered or
    // `deadline` passes. With short restarts, each restart that runs out of its length starts the
    // search again from `root` in a new order, within the same budget.
    Progress resume(const SolverState& root, uint64_t nodeBudget, Clock::time_point deadline) {
        uint64_t stop = nodes_ + nodeBudget;
        for (;;) {
            if (restartUnit_ > 0 && nodes_ >= restartAt_)
                restart();
            Progress progress =
                searchOn(root, restartUnit_ > 0 ? std::min(stop, restartAt_) : stop, deadline);
            if (progress != Progress::Paused || restartUnit_ == 0 || nodes_ >= stop || nodes_ < restartAt_)
                return progress;
        }
    }

    // Restarts of lengths `unit` times 1, 1, 2, 1, 1, 2, 4, ... (the sequence of Luby, Sinclair and
    // Zuckerman), each in a new random order. A focused search that has gone wrong early can
    // spend a million nodes below one bad move, while another order wins in a few hundred; these
    // lengths cost at most a logarithmic factor over the best fixed length for each deal.
    void restartShortly(uint64_t unit, int jitter) {
        restartUnit_ = unit;
        shuffle_ = jitter;
        restartAt_ = nodes_;
    }

private:
    Progress searchOn(const SolverState& root, uint64_t stop, Clock::time_point deadline) {
        if (!started_) {
            started_ = true;
            keys_ = keysOf(root);
            SolverState s = root;
            if (enter(s, 0) == Entered::Won)
                return Progress::Won;
        }
        while (!frames_.empty() && !failed_) {
            if (nodes_ >= stop || ((nodes_ & 1023) == 0 && (Clock::now() > deadline || cancelled(cancel_))))
                return Progress::Paused;
            Frame& frame = frames_.back();
            if (frame.next == pending_.size()) {
                path_.resize(frame.pathMark);
                pending_.resize(frame.firstMove);
                frames_.pop_back();
                continue;
            }
            ScoredMove step = pending_[frame.next++];
            SolverState child = frame.state;
            keys_ = frame.keys;
            size_t mark = path_.size();
            play(child, step.first);
            if (step.paired)
                play(child, step.second);
            if (enter(child, mark) == Entered::Won)
                return Progress::Won;
        }
        return failed_ ? Progress::Failed : Progress::Exhausted;
    }

    void restart() {
        ++restartsBegun_;
        restartAt_ = nodes_ + restartUnit_ * lubyLength(restartsBegun_);
        // Apart from the seeds of the other restarts, which count rounds.
        random_ = Random(seed_ + (restartsBegun_ << 32));
        table_ = TranspositionTable(maxTableSlots_);
        started_ = false;
        failed_ = false;
        path_.clear();
        pending_.clear();
        frames_.clear();
    }

    // The i-th term, from 1, of 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ...
    static uint64_t lubyLength(uint64_t i) {
        for (;;) {
            int k = 1;
            while ((uint64_t{1} << k) - 1 < i)
                ++k;
            if ((uint64_t{1} << k) - 1 == i)
                return uint64_t{1} << (k - 1);
            i -= (uint64_t{1} << (k - 1)) - 1;
        }
    }

    void play(SolverState& s, const SolverMove& move) {
        if (kind_ == SearchKind::Relaxed) {
            playRelaxed(s, move);
            return;
        }
        applyMove(s, keys_, move);
        path_.push_back(move);
    }

    // A card played to its twin's foundation goes up as that twin.
    void playRelaxed(SolverState& s, const SolverMove& move) {
        if (move.kind == MoveKind::ColumnToFoundation) {
            int card = s.columns[move.from].top();
            if (suitOf(card) != move.to)
                playAsTwin(s, keys_, card);
        }
        applyMove(s, keys_, move);
    }

    SolverMove toFoundation(MoveKind kind, int from, int card, const SolverState& s) const {
        int suit = foundationFor(s, card, kind_ == SearchKind::Relaxed);
        return {kind, static_cast<uint8_t>(from), static_cast<uint8_t>(suit), 1};
    }

    // Settling plays moves that can be taken back at once, so the state before and after is
    // equally winnable: a column's top card over a face-up card goes to its own foundation (it
    // can come back onto the card it leaves), and a run over a face-up card whose twin is another
    // column's top goes onto the twin with the lower code (it can move back). It shrinks the
    // search a great deal but is not complete: a line may need the state in between, such as a
    // card brought down from its foundation to hold a run that settling would lift off again.
    // So only searches whose wins alone count settle; their lines are replayed as any other.
    bool settle(SolverState& s) {
        for (int c = 0; c < kColumnCount; ++c) {
            const SolverColumn& column = s.columns[c];
            if (column.size >= 2 && column.size - 2 >= column.down &&
                fitsFoundationOf(column.top(), s.foundation[suitOf(column.top())])) {
                play(s, MoveList::move(MoveKind::ColumnToFoundation, c, suitOf(column.top()), 1));
                return true;
            }
        }
        if (std::optional<SolverMove> hop = hopOntoLowerTwin(s, keys_.faceUp)) {
            play(s, *hop);
            return true;
        }
        return false;
    }

    void playSafeMoves(SolverState& s) {
        bool relaxed = kind_ == SearchKind::Relaxed;
        bool moved = true;
        while (moved) {
            moved = false;
            for (int c = 0; c < kColumnCount; ++c) {
                if (s.columns[c].size > 0 && isSafeToFoundation(s, s.columns[c].top(), relaxed)) {
                    play(s, toFoundation(MoveKind::ColumnToFoundation, c, s.columns[c].top(), s));
                    moved = true;
                }
            }
            if (settles_)
                moved |= settle(s);
            // Drawing one reaches every stock card at any time, so a safe one may go at once.
            if (drawCount_ != 1)
                continue;
            for (int i = 0; i < s.talonSize; ++i) {
                if (isSafeToFoundation(s, s.talon[i], relaxed)) {
                    play(s, toFoundation(MoveKind::TalonToFoundation, i, s.talon[i], s));
                    moved = true;
                    break;
                }
            }
        }
    }

    static int cardsLeft(const SolverState& s) {
        int left = s.talonSize;
        for (const SolverColumn& column : s.columns)
            left += column.down;
        return left;
    }

    // With nothing face down and the stock used up, the columns are ordered runs that always
    // play out to the foundations.
    static bool onlyRunsLeft(const SolverState& s) {
        if (s.talonSize > 0)
            return false;
        return std::all_of(s.columns.begin(), s.columns.end(),
                           [](const SolverColumn& c) { return c.down == 0; });
    }

    void playOut(SolverState& s) {
        while (!isWon(s)) {
            for (int c = 0; c < kColumnCount; ++c) {
                const SolverColumn& column = s.columns[c];
                if (column.size > 0 && fitsFoundationOf(column.top(), s.foundation[suitOf(column.top())]))
                    play(s, toFoundation(MoveKind::ColumnToFoundation, c, column.top(), s));
            }
        }
    }

    enum class Entered { Won, Leaf, Expanded };

    // Plays the safe moves of a new state (in place) and opens a frame for its other moves.
    // `mark` is the path length to go back to when the state is left.
    Entered enter(SolverState& s, size_t mark) {
        ++nodes_;
        playSafeMoves(s);
        fewestCardsLeft_ = std::min(fewestCardsLeft_, cardsLeft(s));
        if (onlyRunsLeft(s)) {
            // A relaxed win proves nothing, so its line is never played out.
            if (kind_ != SearchKind::Relaxed)
                playOut(s);
            return Entered::Won;
        }
        // The focused restarts keep every waste length apart: merging them reorders those
        // short searches enough to lose wins that the deal files were found with.
        uint64_t key = kind_ == SearchKind::Relaxed
                           ? relaxedStateKey(s, keys_, drawCount_)
                           : stateKey(s, keys_, drawCount_, kind_ == SearchKind::Complete);
        TranspositionTable::Insert seen = table_.insert(key);
        if (seen == TranspositionTable::Insert::Full)
            failed_ = true;
        if (seen != TranspositionTable::Insert::Added) {
            path_.resize(mark);
            return Entered::Leaf;
        }
        list_.clear();
        generateMoves(s, drawCount_, kind_, list_);
        if (list_.overflowed())
            failed_ = true;
        if (shuffle_ > 0)
            list_.jitter(random_, shuffle_);
        list_.sort();
        size_t begin = pending_.size();
        for (const ScoredMove& scored : list_)
            pending_.push_back(scored);
        frames_.push_back({s, keys_, begin, begin, mark});
        return Entered::Expanded;
    }

    struct Frame {
        SolverState state;
        StateKeys keys;
        size_t firstMove;
        size_t next;
        size_t pathMark;
    };

    int drawCount_;
    SearchKind kind_;
    bool settles_;  // see `settle`
    int shuffle_;
    const std::atomic<bool>* cancel_;
    uint64_t seed_;
    Random random_;
    size_t maxTableSlots_;
    TranspositionTable table_;
    uint64_t nodes_ = 0;
    int fewestCardsLeft_ = kCardCount;
    uint64_t restartUnit_ = 0;  // see `restartShortly`
    uint64_t restartsBegun_ = 0;
    uint64_t restartAt_ = 0;
    bool started_ = false;
    bool failed_ = false;
    // The keys of the state being entered, kept up by `play`.
    StateKeys keys_;
    std::vector<SolverMove> path_;
    std::vector<ScoredMove> pending_;
    // Reused from state to state: it is large, and filling it anew each time would cost more
    // than the moves themselves.
    MoveList list_;
    std::vector<Frame> frames_;
};

// One of the searches that take turns in `solve`.
struct Turn {
    const char* name;
    SearchKind kind = SearchKind::Focused;
    bool settles = false;      // see `Search::settle`: its wins count, its failures prove nothing
    bool restarts = false;     // a fresh search in a new order each round
    bool provesLoss = false;   // searched through without a win, the deal is lost
    uint64_t restartUnit = 0;  // see `Search::restartShortly`
    // Nodes per round, in slices: in the even rounds after the probe and after them for a deal
    // that looks winnable, and in every round after the first for a deal that looks lost.
    uint64_t evenSlices = 1;
    uint64_t laterSlices = 1;
    uint64_t lostSlices = 1;
    uint64_t firstLostSlices = 0;  // in the first round after the probe instead, when not 0
    uint64_t probeSlices = 1;
    // In the probe's turns after the look (see `lookTurn`), when the deal looks lost.
    uint64_t probeLostSlices = 1;
    bool leadsWhenLost = false;            // takes its turn before the others once the deal looks lost
    uint64_t leadsFromRound = UINT64_MAX;  // and for every deal from this round on
    uint64_t rounds = UINT64_MAX;          // how many rounds it takes part in
    size_t tableSlots = 0;
    // Not a Search but a SettledSearch of the game, or with `relaxedGame` of the relaxed game.
    bool settledSearch = false;
    bool relaxedGame = false;
    bool beam = false;          // not a Search but a BeamSearch over the moves of `kind`
    uint64_t sliceDivisor = 1;  // its slices are the others' divided by this
    std::optional<Search> search;
    std::optional<SettledSearch> settled;
    std::optional<BeamSearch> beamSearch;
    bool on = true;

    uint64_t nodes() const {
        return settled ? settled->nodes() : beamSearch ? beamSearch->nodes() : search->nodes();
    }
    const std::vector<SolverMove>& path() const {
        return settled ? settled->path() : beamSearch ? beamSearch->path() : search->path();
    }
};

// The steps of a beam search: the moves of `kind` with their pairs, in no order.
BeamSearch::StepsOf beamStepsOf(int drawCount, SearchKind kind) {
    auto list = std::make_shared<MoveList>();
    return [drawCount, kind, list](const SolverState& s, std::vector<BeamStep>& steps) {
        list->clear();
        generateMoves(s, drawCount, kind, *list);
        for (const ScoredMove& scored : *list)
            steps.push_back({scored.first, scored.second, scored.paired});
    };
}

// The first round is a probe, one slice each; what it found shares out the rest of it and the
// rounds after it.
uint64_t slicesOf(const Turn& turn, uint64_t round, bool looksLost) {
    if (round == 0)
        return looksLost ? turn.probeLostSlices : turn.probeSlices;
    if (looksLost)
        return round == 1 && turn.firstLostSlices > 0 ? turn.firstLostSlices : turn.lostSlices;
    return round < kEvenRounds ? turn.evenSlices : turn.laterSlices;
}

// The turn of the probe before which the deal is looked at: the one after the last focused
// search whose progress the look reads.
size_t lookTurn(const std::vector<Turn>& turns) {
    size_t last = 0;
    for (size_t t = 0; t < turns.size(); ++t) {
        if (turns[t].kind == SearchKind::Focused && !turns[t].settledSearch && !turns[t].beam)
            last = t;
    }
    return last + 1;
}

// Whether the searches for wins that have run got no further than `kLooksLostCardsLeft`.
bool seemsLost(const std::vector<Turn>& turns) {
    int fewest = kCardCount;
    for (const Turn& turn : turns) {
        if (turn.search)
            fewest = std::min(fewest, turn.search->fewestCardsLeft());
    }
    return fewest >= kLooksLostCardsLeft;
}

Clock::time_point deadlineOf(const SolveLimits& limits, Clock::time_point start) {
    if (limits.maxMilliseconds <= 0)
        return Clock::time_point::max();
    return start + std::chrono::duration_cast<Clock::duration>(
                       std::chrono::duration<double, std::milli>(limits.maxMilliseconds));
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The answer of one search run on its own from `position`: won with its line when its wins count,
// lost when it searched everything.
SolveResult answerOf(Progress progress, bool winsCount, const Position& position,
                     const std::vector<SolverMove>& path, uint64_t nodes, Clock::time_point start) {
    SolveResult result;
    if (progress == Progress::Won && winsCount) {
        result.verdict = Verdict::Won;
        result.moves = expandSolution(position, path);
    } else if (progress == Progress::Exhausted) {
        result.verdict = Verdict::Lost;
    }
    result.nodes = nodes;
    result.milliseconds = millisecondsSince(start);
    return result;
}

}  // namespace

const char* toString(Verdict verdict) {
    switch (verdict) {
        case Verdict::Won:
            return "won";
        case Verdict::Lost:
            return "lost";
        case Verdict::Unknown:
            return "unknown";
    }
    return "unknown";
}

SolveResult solveRelaxed(const Deal& deal, int drawCount, const SolveLimits& limits) {
    return solveRelaxed(dealtPosition(deal, drawCount), limits);
}

SolveResult solveRelaxed(const Position& position, const SolveLimits& limits) {
    Clock::time_point start = Clock::now();
    if (!checkPosition(position).empty())
        return {};
    Search relaxed(position.drawCount, SearchKind::Relaxed, limits.maxTableSlots, limits.cancel);
    Progress progress = relaxed.resume(stateOf(position), limits.maxNodes, deadlineOf(limits, start));
    // A relaxed win proves nothing.
    return answerOf(progress, false, position, relaxed.path(), relaxed.nodes(), start);
}

SolveResult solveSettled(const Deal& deal, int drawCount, const SolveLimits& limits, bool relaxed) {
    return solveSettled(dealtPosition(deal, drawCount), limits, relaxed);
}

SolveResult solveSettled(const Position& position, const SolveLimits& limits, bool relaxed) {
    Clock::time_point start = Clock::now();
    if (!checkPosition(position).empty())
        return {};
    SettledSearch settled(position.drawCount, relaxed, limits.maxTableSlots, limits.cancel);
    Progress progress = settled.resume(stateOf(position), limits.maxNodes, deadlineOf(limits, start));
    return answerOf(progress, !relaxed, position, settled.path(), settled.nodes(), start);
}

SolveResult solveExhaustively(const Deal& deal, int drawCount, const SolveLimits& limits) {
    Clock::time_point start = Clock::now();
    Position dealt = dealtPosition(deal, drawCount);
    Search plain(drawCount, SearchKind::Plain, limits.maxTableSlots, limits.cancel);
    Progress progress = plain.resume(stateOf(dealt), limits.maxNodes, deadlineOf(limits, start));
    return answerOf(progress, true, dealt, plain.path(), plain.nodes(), start);
}

SolveResult solveByBeam(const Deal& deal, int drawCount, const SolveLimits& limits) {
    Clock::time_point start = Clock::now();
    Position dealt = dealtPosition(deal, drawCount);
    BeamSearch beam(drawCount, beamStepsOf(drawCount, SearchKind::Focused), limits.maxTableSlots,
                    limits.cancel, 0);
    Progress progress = beam.resume(stateOf(dealt), limits.maxNodes, deadlineOf(limits, start));
    // Searched through only within its move set and widths: no proof of a loss.
    return answerOf(progress == Progress::Exhausted ? Progress::Paused : progress, true, dealt, beam.path(),
                    beam.nodes(), start);
}

SolveResult solve(const Deal& deal, int drawCount, const SolveLimits& limits) {
    return solve(dealtPosition(deal, drawCount), limits);
}

SolveResult solve(const Position& position, const SolveLimits& limits) {
    Clock::time_point start = Clock::now();
    Clock::time_point deadline = deadlineOf(limits, start);
    SolveResult result;
    if (!checkPosition(position).empty()) {
        result.milliseconds = millisecondsSince(start);
        return result;
    }
    const int drawCount = position.drawCount;
    SolverState initial = stateOf(position);
    if (cannotBeWon(initial, drawCount)) {
        result.verdict = Verdict::Lost;
        result.decidedBy = "dead-end";
        result.milliseconds = millisecondsSince(start);
        return result;
    }
    // The searches take turns, each round with twice the nodes of the one before, so a deal costs
    // a few times what the search best suited to it needs; most deals are won in the first round.
    // That round is a probe, one slice each (two for the complete game drawing three): when the
    // focused searches got stuck in their turns of it with many cards still face down or in the
    // stock (`kLooksLostCardsLeft`), the deal looks lost. Then the complete game takes the rest of
    // the probe, twelve slices (nearly all its losses are proved by it), and the searches that
    // prove losses get eight slices a round from then on (the relaxed game drawing three four; in
    // the round after the probe the complete game only one drawing three, two drawing one, and
    // the relaxed game three and two, so that the wins the short restarts find early in that
    // round come not much later), the beam search two (half a slice each), the focused restarts
    // of the first rounds none, and the complete game takes its turn first.
    // - Focused restarts without settling, for the first rounds only: they find the wins the deal
    //   files were made with, which settled searches sometimes miss.
    // - Short focused restarts without settling, for the first rounds only, many in a round (see
    //   `Search::restartShortly`): most wins that a restart finds late are found early in some
    //   other order.
    // - A beam search over the focused moves (BeamSearch.h), with half a slice each round: it wins
    //   many deals on which every depth first order goes wrong early, some of them in a few
    //   thousand nodes where the restarts need millions.
    // - Settled focused restarts, which find most of the harder wins.
    // - The relaxed game, settled (see SettledSearch), which proves most losses. After the even
    //   rounds it gets four slices a round, since its proofs need far more nodes than the wins the
    //   others find.
    // - The complete search settled as the focused ones are, which finds the wins the focused
    //   move set lacks.
    // - The complete game, settled so that it still proves losses (SettledSearch): with its twin
    //   steps and the dead-end check in every state it proves most losses in fewer nodes than the
    //   relaxed game, so it takes two slices in the even rounds after the probe (three drawing
    //   one), leads the rounds of a deal that looks lost (from the look in the probe on), and
    //   those of every deal after the probe drawing three (where it proves more losses than
    //   the relaxed game), from the third round drawing one.
    // With the others' tables and the doubling of the largest, a deal holds at most about 13/16 of
    // `maxTableSlots` (the beam's line records as much as its table).
    const size_t slots = limits.maxTableSlots;
    std::vector<Turn> turns = {
        {.name = "focused",
         .kind = SearchKind::Focused,
         .restarts = true,
         .lostSlices = 0,
         .rounds = kEvenRounds,
         .tableSlots = slots / 16},
        {.name = "focused-short",
         .kind = SearchKind::Focused,
         .restartUnit = kShortRestartUnit,
         .rounds = kEvenRounds,
         .tableSlots = slots / 16},
        {.name = "beam",
         .kind = SearchKind::Focused,
         .lostSlices = 2,
         .tableSlots = slots / 16,
         .beam = true,
         .sliceDivisor = 2},
        {.name = "focused-settled",
         .kind = SearchKind::Focused,
         .settles = true,
         .restarts = true,
         .tableSlots = slots / 16},
        {.name = "relaxed",
         .provesLoss = true,
         .laterSlices = 4,
         .lostSlices = drawCount == 3 ? 4u : 8u,
         .firstLostSlices = drawCount == 3 ? 3u : 2u,
         .probeLostSlices = 0,
         .tableSlots = slots / 4,
         .settledSearch = true,
         .relaxedGame = true},
        {.name = "complete-settled",
         .kind = SearchKind::Complete,
         .settles = true,
         .probeLostSlices = 0,
         .tableSlots = slots / 8},
        {.name = "complete",
         .provesLoss = true,
         .evenSlices = drawCount == 3 ? 2u : 3u,
         .lostSlices = 8,
         .firstLostSlices = drawCount == 3 ? 1u : 2u,
         .probeSlices = drawCount == 3 ? 2u : 1u,
         .probeLostSlices = 12,
         .leadsWhenLost = true,
         .leadsFromRound = drawCount == 3 ? 1u : 2u,
         .tableSlots = slots / 8,
         .settledSearch = true},
    };
    uint64_t spent = 0;
    bool decided = false;
    bool droppedOut = false;
    bool looksLost = false;
    const size_t look = lookTurn(turns);
    for (uint64_t slice = kFirstRestartNodes, round = 0; !decided; slice *= 2, ++round) {
        if (spent >= limits.maxNodes || Clock::now() > deadline || cancelled(limits.cancel))
            break;
        bool anyOn = false;
        std::vector<size_t> order(turns.size());
        std::iota(order.begin(), order.end(), size_t{0});
        if (round > 0) {
            std::stable_partition(order.begin(), order.end(), [&turns, looksLost, round](size_t t) {
                return round >= turns[t].leadsFromRound || (looksLost && turns[t].leadsWhenLost);
            });
        }
        for (size_t k = 0; k < order.size() && !decided && spent < limits.maxNodes; ++k) {
            if (round == 0 && k == look) {
                looksLost = seemsLost(turns);
                if (looksLost) {
                    std::stable_partition(order.begin() + static_cast<std::ptrdiff_t>(k), order.end(),
                                          [&turns](size_t t) { return turns[t].leadsWhenLost; });
                }
            }
            Turn& turn = turns[order[k]];
            if (!turn.on)
                continue;
            if (round >= turn.rounds) {
                turn.on = false;
                continue;
            }
            anyOn = true;
            uint64_t slices = slicesOf(turn, round, looksLost);
            if (slices == 0)
                continue;
            if (turn.settledSearch && !turn.settled) {
                turn.settled.emplace(drawCount, turn.relaxedGame, turn.tableSlots, limits.cancel);
            } else if (turn.beam && !turn.beamSearch) {
                turn.beamSearch.emplace(drawCount, beamStepsOf(drawCount, turn.kind), turn.tableSlots,
                                        limits.cancel, 0);
            } else if (!turn.settledSearch && !turn.beam && (turn.restarts || !turn.search)) {
                turn.search.emplace(drawCount, turn.kind, turn.tableSlots, limits.cancel,
                                    turn.restarts && round > 0 ? kRestartJitter : 0, round, turn.settles);
                if (turn.restartUnit > 0)
                    turn.search->restartShortly(turn.restartUnit, kShortRestartJitter);
            }
            uint64_t before = turn.nodes();
            uint64_t budget = std::min(slice * slices, limits.maxNodes - spent);
            budget = std::max<uint64_t>(1, budget / turn.sliceDivisor);
            Progress progress = turn.settled      ? turn.settled->resume(initial, budget, deadline)
                                : turn.beamSearch ? turn.beamSearch->resume(initial, budget, deadline)
                                                  : turn.search->resume(initial, budget, deadline);
            spent += turn.nodes() - before;
            if (progress == Progress::Won && !turn.relaxedGame) {
                result.verdict = Verdict::Won;
                result.moves = expandSolution(position, turn.path());
                decided = true;
            } else if (progress == Progress::Exhausted && turn.provesLoss) {
                result.verdict = Verdict::Lost;
                decided = true;
            }
            if (decided)
                result.decidedBy = turn.name;
            // A restart that ends without a win leaves nothing for another order to find.
            turn.on = progress == Progress::Paused;
            // Nor, when a focused search ends so, for the other focused searches in any order (the
            // same moves, settled or not), and the deal is then almost surely lost: of 1,744 deals
            // won (500 of each of two seeds, both draw modes) none was won after any focused
            // search had searched through. So they all drop out and leave their nodes to others.
            if (progress == Progress::Exhausted && turn.search && turn.kind == SearchKind::Focused) {
                for (Turn& other : turns)
                    other.on = other.on && (other.settledSearch || other.kind != SearchKind::Focused);
            }
        }
        if (!anyOn) {
            droppedOut = true;
            break;
        }
    }
    // Every search above can drop out before the limits (the relaxed game won, the restarts
    // searched through, the complete search's table full): what is left of the budget goes to a
    // complete search with the largest table.
    if (!decided && droppedOut && spent < limits.maxNodes && Clock::now() <= deadline &&
        !cancelled(limits.cancel)) {
        turns.clear();
        SettledSearch last(drawCount, false, slots / 2, limits.cancel);
        Progress progress = last.resume(initial, limits.maxNodes - spent, deadline);
        spent += last.nodes();
        if (progress == Progress::Won) {
            result.verdict = Verdict::Won;
            result.moves = expandSolution(position, last.path());
        } else if (progress == Progress::Exhausted) {
            result.verdict = Verdict::Lost;
        }
        if (result.verdict != Verdict::Unknown)
            result.decidedBy = "complete-last";
    }
    result.nodes = spent;
    result.milliseconds = millisecondsSince(start);
    return result;
}

}  // namespace solver
