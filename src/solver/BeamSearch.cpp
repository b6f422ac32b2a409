#include "solver/BeamSearch.h"

#include <algorithm>
#include <array>
#include <utility>

#include "solver/Cards.h"

namespace solver {
namespace {

constexpr uint32_t kNoParent = UINT32_MAX;

// Widths grow from the first to the largest by a factor per beam; the largest bounds the memory
// of a layer's candidates (some 10 new states each of 4,096 states).
constexpr size_t kFirstWidth = 64;
constexpr size_t kMaxWidth = 4'096;
constexpr size_t kGrowth = 4;
// Noise on the scores, below the worth of one card, so beams of one width differ in near equals.
constexpr int kJitter = 8;
// The score's weights: a card turned face up is worth two on the foundations; a low card (one or
// two above its foundation) costs for each card on it.
constexpr int kDownWeight = 20;
constexpr int kUpWeight = 10;
constexpr int kTalonWeight = 1;
constexpr int kBuriedWeight = 3;
// The second beam of the first width also counts the columns whose face-up run cannot move for
// its base card's places being face down: one of the two, or both. It wins other deals than the
// first does, and early: of the 72 deals that the whole solver decided after 300,000 nodes or not
// at all (500 of each of two seeds, both draw modes), the beam wins 5 within 30,000 nodes with it
// and none without. A beam of the first width is cheap, so both are searched there.
constexpr int kOneWaitWeight = 5;
constexpr int kBothWaitWeight = 20;

bool onlyRunsLeft(const SolverState& s) {
    if (s.talonSize > 0)
        return false;
    return std::all_of(s.columns.begin(), s.columns.end(), [](const SolverColumn& c) { return c.down == 0; });
}

// How many columns have their face-up run's base card waiting for one, or both, of the cards it
// could lie on to turn face up. A king waits for an empty column, which the score does not see.
std::pair<int, int> waitingColumns(const SolverState& s) {
    std::array<bool, kCardCount> faceDown{};
    for (const SolverColumn& column : s.columns) {
        for (int k = 0; k < column.down; ++k)
            faceDown[column.cards[k]] = true;
    }
    int one = 0;
    int both = 0;
    for (const SolverColumn& column : s.columns) {
        if (column.down == 0 || column.size == column.down || opensColumn(column.cards[column.down]))
            continue;
        int base = column.cards[column.down];
        int waits = 0;
        for (int suit = 0; suit < kFoundationCount; ++suit) {
            int onto = cardOf(suit, rankOf(base) + 1);
            waits += stacksOn(base, onto) && faceDown[onto] ? 1 : 0;
        }
        one += waits == 1 ? 1 : 0;
        both += waits == 2 ? 1 : 0;
    }
    return {one, both};
}

}  // namespace

BeamSearch::BeamSearch(int drawCount, StepsOf stepsOf, size_t maxTableSlots, const std::atomic<bool>* cancel,
                       uint64_t seed)
    : drawCount_(drawCount),
      stepsOf_(std::move(stepsOf)),
      maxTableSlots_(maxTableSlots),
      cancel_(cancel),
      seed_(seed),
      random_(seed),
      table_(maxTableSlots),
      width_(kFirstWidth) {}

int BeamSearch::score(const SolverState& s, bool seesWaits) {
    int down = 0;
    int buried = 0;
    for (const SolverColumn& column : s.columns) {
        down += column.down;
        for (int k = 0; k + 1 < column.size; ++k) {
            int card = column.cards[k];
            int need = rankOf(card) - s.foundation[suitOf(card)];
            if (need <= 2)
                buried += (column.size - 1 - k) * (3 - need);
        }
    }
    int up = s.foundation[0] + s.foundation[1] + s.foundation[2] + s.foundation[3];
    int score = kUpWeight * up - kDownWeight * down - kTalonWeight * s.talonSize - kBuriedWeight * buried;
    if (seesWaits) {
        auto [one, both] = waitingColumns(s);
        score -= kOneWaitWeight * one + kBothWaitWeight * both;
    }
    return score;
}

Progress BeamSearch::resume(const SolverState& root, uint64_t nodeBudget, Clock::time_point deadline) {
    if (!started_) {
        started_ = true;
        begin(root);
        SolverState s = root;
        playSafeMoves(s, nullptr);
        if (onlyRunsLeft(s)) {
            writePath(0, nullptr);
            return Progress::Won;
        }
    }
    uint64_t stop = nodes_ + nodeBudget;
    for (uint64_t turn = 0; nodes_ < stop; ++turn) {
        if ((turn & 255) == 0 &&
            (Clock::now() > deadline || (cancel_ && cancel_->load(std::memory_order_relaxed))))
            return Progress::Paused;
        if (nextStep_ < steps_.size()) {
            if (tryStep(layer_[nextInLayer_ - 1], steps_[nextStep_++]))
                return Progress::Won;
            continue;
        }
        if (nextInLayer_ == layer_.size()) {
            nextDepth();
            if (layer_.empty()) {
                // A beam that never dropped a state has searched every line of its moves.
                if (!dropped_)
                    return Progress::Exhausted;
                // The first width again with the waits seen, then wider beams with the plain score;
                // those keep the noise they had without that beam (seeded by their own count),
                // so the wins of a wider beam stay.
                seesWaits_ = width_ == kFirstWidth && !seesWaits_;
                if (!seesWaits_) {
                    width_ = std::min(width_ * kGrowth, kMaxWidth);
                    ++plainBeamsBegun_;
                }
                random_ = Random(seed_ + (plainBeamsBegun_ << 32) + (seesWaits_ ? 1 : 0));
                begin(root);
            }
            continue;
        }
        steps_.clear();
        nextStep_ = 0;
        stepsOf_(layer_[nextInLayer_++].state, steps_);
    }
    return Progress::Paused;
}

void BeamSearch::begin(const SolverState& root) {
    root_ = root;
    table_ = TranspositionTable(maxTableSlots_);
    records_.assign(1, {kNoParent, {}});
    SolverState s = root;
    playSafeMoves(s, nullptr);
    table_.insert(stateKey(s, drawCount_, true));
    layer_.assign(1, {s, 0});
    nextInLayer_ = 0;
    steps_.clear();
    nextStep_ = 0;
    candidates_.clear();
    dropped_ = false;
}

// One new state: won, or a candidate for the next depth.
bool BeamSearch::tryStep(const Entry& entry, const BeamStep& step) {
    ++nodes_;
    SolverState child = entry.state;
    applyMove(child, step.first);
    if (step.paired)
        applyMove(child, step.second);
    playSafeMoves(child, nullptr);
    if (onlyRunsLeft(child)) {
        writePath(entry.record, &step);
        return true;
    }
    int noise = static_cast<int>(random_.below(kJitter));
    candidates_.push_back({score(child, seesWaits_) + noise, entry.record, step, child});
    return false;
}

// The best new states of the depth make the next; the states seen before are passed over.
void BeamSearch::nextDepth() {
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    layer_.clear();
    nextInLayer_ = 0;
    for (const Candidate& c : candidates_) {
        if (layer_.size() == width_ || records_.size() >= maxTableSlots_ / 2) {
            dropped_ = true;
            break;
        }
        TranspositionTable::Insert seen = table_.insert(stateKey(c.state, drawCount_, true));
        if (seen == TranspositionTable::Insert::Full) {
            dropped_ = true;
            break;
        }
        if (seen == TranspositionTable::Insert::Present)
            continue;
        records_.push_back({c.parent, c.step});
        layer_.push_back({c.state, static_cast<uint32_t>(records_.size() - 1)});
    }
    candidates_.clear();
}

void BeamSearch::play(SolverState& s, const SolverMove& move, std::vector<SolverMove>* line) const {
    applyMove(s, move);
    if (line)
        line->push_back(move);
}

// As the depth first searches: cards nothing could need go up at once, drawing one from the
// stock too.
void BeamSearch::playSafeMoves(SolverState& s, std::vector<SolverMove>* line) const {
    bool moved = true;
    while (moved) {
        moved = false;
        for (int c = 0; c < kColumnCount; ++c) {
            if (s.columns[c].size > 0 && isSafeToFoundation(s, s.columns[c].top(), false)) {
                int card = s.columns[c].top();
                play(s,
                     {MoveKind::ColumnToFoundation, static_cast<uint8_t>(c),
                      static_cast<uint8_t>(suitOf(card)), 1},
                     line);
                moved = true;
            }
        }
        if (drawCount_ != 1)
            continue;
        for (int i = 0; i < s.talonSize; ++i) {
            int card = s.talon[i];
            if (isSafeToFoundation(s, card, false)) {
                play(s,
                     {MoveKind::TalonToFoundation, static_cast<uint8_t>(i),
                      static_cast<uint8_t>(suitOf(card)), 1},
                     line);
                moved = true;
                break;
            }
        }
    }
}

// Plays the line again from the root, the safe moves included, and then the runs left out to the
// foundations.
void BeamSearch::writePath(uint32_t record, const BeamStep* last) {
    std::vector<BeamStep> steps;
    if (last)
        steps.push_back(*last);
    for (uint32_t r = record; r != 0; r = records_[r].parent)
        steps.push_back(records_[r].step);
    std::reverse(steps.begin(), steps.end());
    path_.clear();
    SolverState s = root_;
    playSafeMoves(s, &path_);
    for (const BeamStep& step : steps) {
        play(s, step.first, &path_);
        if (step.paired)
            play(s, step.second, &path_);
        playSafeMoves(s, &path_);
    }
    while (!isWon(s)) {
        for (int c = 0; c < kColumnCount; ++c) {
            const SolverColumn& column = s.columns[c];
            if (column.size > 0 && fitsFoundationOf(column.top(), s.foundation[suitOf(column.top())])) {
                int card = column.top();
                play(s,
                     {MoveKind::ColumnToFoundation, static_cast<uint8_t>(c),
                      static_cast<uint8_t>(suitOf(card)), 1},
                     &path_);
            }
        }
    }
}

}  // namespace solver
