#include "solver/SettledSearch.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "solver/Cards.h"
#include "solver/DeadEnd.h"

namespace solver {
namespace {

using Step = SettledSearch::Step;

constexpr int kTurnScore = 100;
constexpr int kFoundationScore = 80;
constexpr int kTalonScore = 60;
constexpr int kBroughtDownScore = 40;
constexpr int kRunScore = 20;

SolverMove moveOf(MoveKind kind, int from, int to, int count) {
    return {kind, static_cast<uint8_t>(from), static_cast<uint8_t>(to), static_cast<uint8_t>(count)};
}

int firstEmptyColumn(const SolverState& s) {
    for (int c = 0; c < kColumnCount; ++c) {
        if (s.columns[c].size == 0)
            return c;
    }
    return -1;
}

int columnWithTop(const SolverState& s, int card) {
    for (int c = 0; c < kColumnCount; ++c) {
        if (s.columns[c].size > 0 && s.columns[c].top() == card)
            return c;
    }
    return -1;
}

bool isUp(const SolverState& s, int card) {
    return s.foundation[suitOf(card)] >= rankOf(card);
}

using CardPair = std::array<int, 2>;

// For each card, the cards of the next rank it may lie on in a column (`up`) or of the rank below
// that may lie on it (not `up`), -1 past the last.
constexpr std::array<CardPair, kCardCount> neighbours(bool up) {
    std::array<CardPair, kCardCount> table{};
    for (int card = 0; card < kCardCount; ++card) {
        CardPair cards{-1, -1};
        int rank = rankOf(card) + (up ? 1 : -1);
        for (int suit = 0, n = 0;
             suit < kFoundationCount && n < 2 && rank >= cardrules::kAce && rank <= cardrules::kRanksPerSuit;
             ++suit) {
            int other = cardOf(suit, rank);
            if (up ? stacksOn(card, other) : stacksOn(other, card))
                cards[n++] = other;
        }
        table[card] = cards;
    }
    return table;
}

constexpr std::array<CardPair, kCardCount> kPlaces = neighbours(true);
constexpr std::array<CardPair, kCardCount> kCardsOn = neighbours(false);

// The cards of the next rank that `card` may lie on in a column (-1 past the last).
const CardPair& placesFor(int card) {
    return kPlaces[card];
}

// The cards of the rank below that may lie on `card` in a column (-1 past the last).
const CardPair& cardsFor(int card) {
    return kCardsOn[card];
}

// Collects the steps of one state.
class StepWriter {
public:
    // `faceUp`: the mask of the face-up cards of `s`. `chainMoves`: scratch for the cards being
    // brought down.
    StepWriter(const SolverState& s, uint64_t faceUp, int drawCount, bool relaxed, std::vector<Step>& out,
               std::vector<SolverMove>& moves, std::vector<SolverMove>& chainMoves)
        : s_(s),
          faceUp_(faceUp),
          taking_(columnsTaking(s)),
          drawCount_(drawCount),
          reachable_(reachableTalon(s, drawCount)),
          relaxed_(relaxed),
          out_(out),
          moves_(moves),
          chainMoves_(chainMoves) {}

    void addSingle(const SolverMove& move, int score) {
        out_.push_back({static_cast<uint32_t>(moves_.size()), 1, score});
        moves_.push_back(move);
    }

    // Every move of the game but the cards brought down from the foundations. As in the complete
    // search, a move that can only help through the move after it comes paired with that move: a
    // bare column moved away (the empty column then takes a king), drawing one a stock card laid
    // on a column (it then takes a card) and, in the relaxed game, part of a run moved off a
    // face-up card (the card it leaves then goes up or takes a card; in the game only going up
    // counts, see addTwinUp). Where the card that follows could be one that is up (it would then
    // stay up, see above), the move comes on its own instead.
    void addMoves() {
        for (int c = 0; c < kColumnCount; ++c) {
            const SolverColumn& column = s_.columns[c];
            if (column.size == 0)
                continue;
            bool turns = column.size - 1 == column.down && column.down > 0;
            int suit = foundationFor(s_, faceUp_, column.top(), relaxed_);
            if (suit >= 0)
                addSingle(moveOf(MoveKind::ColumnToFoundation, c, suit, 1),
                          turns ? kTurnScore + column.down : kFoundationScore);
            for (int base = column.down; base < column.size; ++base) {
                int card = column.cards[base];
                int count = column.size - base;
                if (base == column.down && column.down > 0) {
                    addColumnTargets(MoveKind::ColumnToColumn, c, c, card, count, true,
                                     kTurnScore + column.down);
                    continue;
                }
                // A king moved from a bare column to an empty one changes nothing.
                if (base == 0 && opensColumn(card))
                    continue;
                if (base > column.down && !relaxed_) {
                    addTwinUp(c, base);
                    continue;
                }
                bool alone = base == 0 ? kingIsUp() : takesCardFromFoundation(column.cards[base - 1]);
                // In the relaxed game a card whose twin is up may have to move off a face-up card
                // to where that twin lay, and a card uncovered with its twin up may have to go up.
                if (relaxed_)
                    alone |= (count == 1 && isUp(s_, twinOf(card))) ||
                             (base > 0 && isUp(s_, twinOf(column.cards[base - 1])));
                for (uint32_t to = taking_[card] & ~(1u << c); to != 0; to &= to - 1)
                    addPaired(moveOf(MoveKind::ColumnToColumn, c, std::countr_zero(to), count), c, alone,
                              kRunScore);
            }
        }
        int empty = firstEmptyColumn(s_);
        for (int i = 0; i < s_.talonSize; ++i) {
            if ((reachable_ >> i & 1u) == 0)
                continue;
            int card = s_.talon[i];
            if (fitsFoundationOf(card, s_.foundation[suitOf(card)]))
                addSingle(moveOf(MoveKind::TalonToFoundation, i, suitOf(card), 1), kFoundationScore);
            if (drawCount_ != 1) {
                addColumnTargets(MoveKind::TalonToColumn, i, -1, card, 1, true, kTalonScore);
                continue;
            }
            // Drawing one, every stock card stays within reach, so one only comes out onto a
            // column to have a card laid on it.
            bool alone = takesCardFromFoundation(card);
            for (int to = 0; to < kColumnCount; ++to) {
                if (fitsColumn(card, to) && (s_.columns[to].size > 0 || to == empty))
                    addPaired(moveOf(MoveKind::TalonToColumn, i, to, 1), to, alone, kTalonScore);
            }
        }
    }

    // Every way of bringing a card down from a foundation to lay a stock card or a run on it,
    // and in the relaxed game to play it to its twin's foundation.
    void addBroughtDown() {
        uint64_t layable = faceUp_;
        for (int i = 0; i < s_.talonSize; ++i) {
            if ((reachable_ >> i & 1u) != 0)
                layable |= uint64_t{1} << s_.talon[i];
        }
        for (int suit = 0; suit < kFoundationCount; ++suit) {
            for (int rank = 2; rank <= s_.foundation[suit]; ++rank) {
                int card = cardOf(suit, rank);
                bool takes = false;
                for (int place : cardsFor(card))
                    takes |= place >= 0 && (layable >> place & 1u) != 0;
                if (takes && !restsOnFoundation(s_, card))
                    bringDownFor(card, false);
                if (relaxed_ && (faceUp_ >> twinOf(card) & 1u) != 0)
                    bringDownFor(card, true);
            }
        }
    }

private:
    // Lower: bring down the tops of `card`'s suit until `card` itself is down. Place: lay `card`,
    // now its foundation's top, on `onto`, now a column's top.
    struct Task {
        enum Kind : uint8_t { Lower, Place } kind;
        int card;
        int onto;
    };
    // The tasks left; the cards brought down so far are in `chainMoves_`. Kept in place and
    // undone on the way back, as this runs at every state.
    struct Chain {
        // Each task put on top of another is for a card of higher rank: at most 1 + 2 * 13.
        std::array<Task, 27> tasks;
        int taskCount = 0;
    };

    void bringDownFor(int card, bool toTwinsFoundation) {
        target_ = card;
        toTwinsFoundation_ = toTwinsFoundation;
        Chain chain;
        chain.tasks[0] = {Task::Lower, card, -1};
        chain.taskCount = 1;
        chainMoves_.clear();
        extend(s_, chain);
    }

    // Adds a move of `card` to each column that takes it; to an empty column only a king, only
    // the first empty one, and only when `toEmpty` (a whole column moved to an empty one changes
    // nothing).
    void addColumnTargets(MoveKind kind, int from, int skip, int card, int count, bool toEmpty, int score) {
        for (uint32_t to = taking_[card]; to != 0; to &= to - 1) {
            if (std::countr_zero(to) != skip)
                addSingle(moveOf(kind, from, std::countr_zero(to), count), score);
        }
        if (toEmpty && opensColumn(card)) {
            int empty = firstEmptyColumn(s_);
            if (empty >= 0 && empty != skip)
                addSingle(moveOf(kind, from, empty, count), score);
        }
    }

    bool fitsColumn(int card, int column) const {
        const SolverColumn& target = s_.columns[column];
        return target.size == 0 ? opensColumn(card) : stacksOn(card, target.top());
    }

    bool kingIsUp() const {
        for (int suit = 0; suit < kFoundationCount; ++suit) {
            if (s_.foundation[suit] == cardrules::kRanksPerSuit)
                return true;
        }
        return false;
    }

    // Part of a run in column `c` from `base` onto the twin of the card it leaves, which then goes
    // up: any other such move only trades twins' runs.
    void addTwinUp(int c, int base) {
        const SolverColumn& column = s_.columns[c];
        int twin = column.cards[base - 1];
        if (!fitsFoundationOf(twin, s_.foundation[suitOf(twin)]))
            return;
        bool turns = base - 1 == column.down && column.down > 0;
        for (uint32_t to = taking_[column.cards[base]] & ~(1u << c); to != 0; to &= to - 1) {
            out_.push_back({static_cast<uint32_t>(moves_.size()), 2,
                            turns ? kTurnScore + column.down : kFoundationScore});
            moves_.push_back(moveOf(MoveKind::ColumnToColumn, c, std::countr_zero(to), column.size - base));
            moves_.push_back(moveOf(MoveKind::ColumnToFoundation, c, suitOf(twin), 1));
        }
    }

    // Whether a card that is up could be laid on `card`.
    bool takesCardFromFoundation(int card) const {
        for (int place : cardsFor(card)) {
            if (place >= 0 && isUp(s_, place))
                return true;
        }
        return false;
    }

    // `first` on its own when `alone`, otherwise with each move that makes it worth playing:
    // column `freed` (the column it leaves, or the one it fills) going up or taking a card.
    void addPaired(const SolverMove& first, int freed, bool alone, int score) {
        if (alone) {
            addSingle(first, score);
            return;
        }
        SolverState next = s_;
        applyMove(next, first);
        const SolverColumn& column = next.columns[freed];
        auto pair = [&](const SolverMove& second) {
            out_.push_back({static_cast<uint32_t>(moves_.size()), 2, score});
            moves_.push_back(first);
            moves_.push_back(second);
        };
        if (column.size > 0 && column.size > column.down) {
            // The top of `freed` is face up now; every other card is as it was.
            int suit = foundationFor(next, faceUp_ | uint64_t{1} << column.top(), column.top(), relaxed_);
            if (suit >= 0)
                pair(moveOf(MoveKind::ColumnToFoundation, freed, suit, 1));
        }
        auto fits = [&](int card) {
            return column.size == 0 ? opensColumn(card) : stacksOn(card, column.top());
        };
        // A move between columns leaves stock and waste as they were.
        uint32_t reachable =
            first.kind == MoveKind::ColumnToColumn ? reachable_ : reachableTalon(next, drawCount_);
        for (int i = 0; i < next.talonSize; ++i) {
            if ((reachable >> i & 1u) != 0 && fits(next.talon[i]))
                pair(moveOf(MoveKind::TalonToColumn, i, freed, 1));
        }
        for (int c = 0; c < kColumnCount; ++c) {
            if (c == freed)
                continue;
            const SolverColumn& from = next.columns[c];
            for (int base = from.down; base < from.size; ++base) {
                // A bare column's king run onto an empty column changes nothing.
                if (base == 0 && column.size == 0)
                    continue;
                if (fits(from.cards[base]))
                    pair(moveOf(MoveKind::ColumnToColumn, c, freed, from.size - base));
            }
        }
    }

    // Leaves `chain` as it found it.
    void extend(const SolverState& x, Chain& chain) {
        if (chain.taskCount == 0) {
            layOnTarget(x);
            return;
        }
        Task task = chain.tasks[chain.taskCount - 1];
        int suit = suitOf(task.card);
        if (task.kind == Task::Place) {
            int column = columnWithTop(x, task.onto);
            if (column < 0 || x.foundation[suit] != rankOf(task.card))
                return;
            --chain.taskCount;
            bringDown(x, chain, suit, column);
            chain.tasks[chain.taskCount++] = task;
            return;
        }
        if (!isUp(x, task.card)) {
            --chain.taskCount;
            extend(x, chain);
            chain.tasks[chain.taskCount++] = task;
            return;
        }
        int top = cardOf(suit, x.foundation[suit]);
        if (opensColumn(top)) {
            int empty = firstEmptyColumn(x);
            if (empty >= 0)
                bringDown(x, chain, suit, empty);
            return;
        }
        for (int place : placesFor(top)) {
            if (place < 0)
                continue;
            int column = columnWithTop(x, place);
            if (column >= 0) {
                bringDown(x, chain, suit, column);
            } else if (isUp(x, place)) {
                chain.tasks[chain.taskCount++] = {Task::Place, top, place};
                chain.tasks[chain.taskCount++] = {Task::Lower, place, -1};
                extend(x, chain);
                chain.taskCount -= 2;
            }
        }
    }

    // The top of `suit`'s foundation onto column `to`, then on with the tasks.
    void bringDown(const SolverState& x, Chain& chain, int suit, int to) {
        SolverMove move = moveOf(MoveKind::FoundationToColumn, suit, to, 1);
        SolverState next = x;
        applyMove(next, move);
        chainMoves_.push_back(move);
        extend(next, chain);
        chainMoves_.pop_back();
    }

    void layOnTarget(const SolverState& x) {
        int to = columnWithTop(x, target_);
        if (to < 0)
            return;
        if (toTwinsFoundation_) {
            int twin = twinOf(target_);
            if (fitsFoundationOf(twin, x.foundation[suitOf(twin)]))
                addChain(moveOf(MoveKind::ColumnToFoundation, to, suitOf(twin), 1));
            return;
        }
        for (int i = 0; i < x.talonSize; ++i) {
            if ((reachable_ >> i & 1u) != 0 && stacksOn(x.talon[i], target_))
                addChain(moveOf(MoveKind::TalonToColumn, i, to, 1));
        }
        for (int c = 0; c < kColumnCount; ++c) {
            if (c == to)
                continue;
            // Only cards that were in the column before the step: a card brought down and moved
            // on at once could have been brought down there.
            const SolverColumn& column = x.columns[c];
            for (int base = column.down; base < s_.columns[c].size; ++base) {
                if (!stacksOn(column.cards[base], target_))
                    continue;
                SolverMove lay = moveOf(MoveKind::ColumnToColumn, c, to, column.size - base);
                if (base == column.down || relaxed_) {
                    addChain(lay);
                    continue;
                }
                // Off the target's twin, which is worth uncovering only to go up (see addTwinUp).
                int twin = column.cards[base - 1];
                if (fitsFoundationOf(twin, x.foundation[suitOf(twin)]))
                    addChain(lay, moveOf(MoveKind::ColumnToFoundation, c, suitOf(twin), 1));
            }
        }
    }

    void addChain(const SolverMove& last) {
        out_.push_back({static_cast<uint32_t>(moves_.size()), static_cast<uint32_t>(chainMoves_.size() + 1),
                        kBroughtDownScore});
        moves_.insert(moves_.end(), chainMoves_.begin(), chainMoves_.end());
        moves_.push_back(last);
    }

    void addChain(const SolverMove& lay, const SolverMove& twinUp) {
        addChain(lay);
        ++out_.back().count;
        moves_.push_back(twinUp);
    }

    const SolverState& s_;
    uint64_t faceUp_;
    ColumnsTaking taking_;
    int drawCount_;
    uint32_t reachable_;
    bool relaxed_;
    std::vector<Step>& out_;
    std::vector<SolverMove>& moves_;
    std::vector<SolverMove>& chainMoves_;
    int target_ = 0;
    bool toTwinsFoundation_ = false;
};

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

bool onlyRunsLeft(const SolverState& s) {
    if (s.talonSize > 0)
        return false;
    return std::all_of(s.columns.begin(), s.columns.end(), [](const SolverColumn& c) { return c.down == 0; });
}

}  // namespace

SettledSearch::SettledSearch(int drawCount, bool relaxed, size_t maxTableSlots,
                             const std::atomic<bool>* cancel)
    : drawCount_(drawCount), relaxed_(relaxed), cancel_(cancel), table_(maxTableSlots) {}

Progress SettledSearch::resume(const SolverState& root, uint64_t nodeBudget, Clock::time_point deadline) {
    uint64_t stop = nodes_ + nodeBudget;
    if (!started_) {
        started_ = true;
        keys_ = keysOf(root);
        SolverState s = root;
        if (enter(s, 0, true) == Entered::Won)
            return Progress::Won;
    }
    while (!frames_.empty() && !failed_) {
        if (nodes_ >= stop || ((nodes_ & 1023) == 0 && (Clock::now() > deadline || cancelled(cancel_))))
            return Progress::Paused;
        Frame& frame = frames_.back();
        if (frame.next == pending_.size()) {
            path_.resize(frame.pathMark);
            pending_.resize(frame.firstStep);
            pendingMoves_.resize(frame.firstMove);
            frames_.pop_back();
            continue;
        }
        const Step step = pending_[frame.next++];
        SolverState child = frame.state;
        keys_ = frame.keys;
        size_t mark = path_.size();
        bool covers = false;
        for (uint32_t k = 0; k < step.count; ++k) {
            const SolverMove& move = pendingMoves_[step.firstMove + k];
            covers |= move.kind == MoveKind::ColumnToColumn || move.kind == MoveKind::TalonToColumn ||
                      move.kind == MoveKind::FoundationToColumn;
            play(child, move);
        }
        if (enter(child, mark, covers) == Entered::Won)
            return Progress::Won;
    }
    return failed_ ? Progress::Failed : Progress::Exhausted;
}

void SettledSearch::play(SolverState& s, const SolverMove& move) {
    if (!relaxed_) {
        applyMove(s, keys_, move);
        path_.push_back(move);
        return;
    }
    // A card played to its twin's foundation goes up as that twin.
    if (move.kind == MoveKind::ColumnToFoundation) {
        int card = s.columns[move.from].top();
        if (suitOf(card) != move.to)
            playAsTwin(s, keys_, card);
    }
    applyMove(s, keys_, move);
}

// The safe moves of the other searches, and the lifts.
void SettledSearch::settle(SolverState& s) {
    for (bool moved = true; moved;) {
        moved = false;
        for (int c = 0; c < kColumnCount; ++c) {
            const SolverColumn& column = s.columns[c];
            if (column.size == 0)
                continue;
            int top = column.top();
            int suit = foundationFor(s, keys_.faceUp, top, relaxed_);
            bool onFaceUp = column.size >= 2 && column.size - 2 >= column.down;
            if (suit >= 0 && (onFaceUp || isSafeToFoundation(s, top, relaxed_))) {
                play(s, moveOf(MoveKind::ColumnToFoundation, c, suit, 1));
                moved = true;
            }
        }
        if (!relaxed_ && !moved) {
            if (std::optional<SolverMove> hop = hopOntoLowerTwin(s, keys_.faceUp)) {
                play(s, *hop);
                moved = true;
            }
        }
        if (drawCount_ != 1)
            continue;
        for (int i = 0; i < s.talonSize; ++i) {
            if (isSafeToFoundation(s, s.talon[i], relaxed_)) {
                play(s, moveOf(MoveKind::TalonToFoundation, i, suitOf(s.talon[i]), 1));
                moved = true;
                break;
            }
        }
    }
}

SettledSearch::Entered SettledSearch::enter(SolverState& s, size_t mark, bool covers) {
    ++nodes_;
    settle(s);
    if (onlyRunsLeft(s)) {
        // A relaxed win proves nothing, so its line is never played out.
        while (!relaxed_ && !isWon(s)) {
            for (int c = 0; c < kColumnCount; ++c) {
                const SolverColumn& column = s.columns[c];
                if (column.size > 0 && fitsFoundationOf(column.top(), s.foundation[suitOf(column.top())]))
                    play(s, moveOf(MoveKind::ColumnToFoundation, c, suitOf(column.top()), 1));
            }
        }
        return Entered::Won;
    }
    uint64_t key = 0;
    if (relaxed_) {
        key = relaxedStateKey(s, keys_, drawCount_);
    } else {
        key = tradedStateKey(s, keys_, drawCount_);
    }
    TranspositionTable::Insert seen = table_.insert(key);
    if (seen == TranspositionTable::Insert::Full)
        failed_ = true;
    // A table that can never be won is searched through, and so is every table it lifts (the
    // lifted cards only come back down). It is asked only after a step that lays cards on a
    // column: a step that only plays cards up seldom makes a live table dead. A relaxed state
    // stands for tables with face-up twins traded as well; asked there (for either card of each
    // such place) the check pruned nodes but decided no deal sooner, so it is left out.
    if (seen != TranspositionTable::Insert::Added || (!relaxed_ && covers && cannotBeWon(s, drawCount_))) {
        path_.resize(mark);
        return Entered::Leaf;
    }
    steps_.clear();
    stepMoves_.clear();
    StepWriter writer(s, keys_.faceUp, drawCount_, relaxed_, steps_, stepMoves_, chainMoves_);
    writer.addMoves();
    writer.addBroughtDown();
    // Highest score first, ties in the order written. By insertion: the lists are short, and a
    // stable sort takes a buffer from the heap at every state.
    for (size_t i = 1; i < steps_.size(); ++i) {
        Step step = steps_[i];
        size_t j = i;
        for (; j > 0 && steps_[j - 1].score < step.score; --j)
            steps_[j] = steps_[j - 1];
        steps_[j] = step;
    }
    size_t begin = pending_.size();
    size_t firstMove = pendingMoves_.size();
    pendingMoves_.insert(pendingMoves_.end(), stepMoves_.begin(), stepMoves_.end());
    for (const Step& step : steps_)
        pending_.push_back({static_cast<uint32_t>(firstMove + step.firstMove), step.count, step.score});
    frames_.push_back({s, keys_, begin, begin, mark, firstMove});
    return Entered::Expanded;
}

}  // namespace solver
