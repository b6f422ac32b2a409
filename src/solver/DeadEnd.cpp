#include "solver/DeadEnd.h"

#include <algorithm>
#include <array>
#include <bit>

#include "solver/Cards.h"

namespace solver {
namespace {

// What is known to be possible so far; it only grows, until nothing more follows. Each fact is
// one that some line of the game might make true, given the facts before it: a column's top card
// gone (`left_`), a card free to go up once the cards below it are up (`free_`), a card up, a
// stock card brought within reach or taken out of the stock.
class Freedom {
public:
    Freedom(const SolverState& s, int drawCount) : s_(s), atHand_(reachableTalon(s, drawCount)) {
        // Drawing one, every stock card is always at hand.
        if (drawCount != kDrawThree)
            atHand_ = ~0u;
        for (int c = 0; c < kColumnCount; ++c) {
            left_[c] = s.columns[c].size;
            for (int k = 0; k < s.columns[c].size; ++k) {
                columnOf_[s.columns[c].cards[k]] = static_cast<int8_t>(c);
                slotOf_[s.columns[c].cards[k]] = static_cast<int8_t>(k);
            }
        }
        for (int i = 0; i < s.talonSize; ++i)
            talonIndex_[s.talon[i]] = static_cast<int8_t>(i);
        for (int suit = 0; suit < kFoundationCount; ++suit) {
            height_[suit] = s.foundation[suit];
            upCount_ += s.foundation[suit];
        }
    }

    bool everyCardCanGoUp() {
        for (bool changed = true; changed && upCount_ < kCardCount;) {
            changed = false;
            for (int c = 0; c < kColumnCount; ++c)
                changed |= spreadInColumn(c);
            changed |= spreadInTalon();
        }
        return upCount_ == kCardCount;
    }

private:
    static constexpr int kElsewhere = -1;  // in the stock or on a foundation
    static constexpr int kDrawThree = 3;

    bool isUp(int card) const { return rankOf(card) <= height_[suitOf(card)]; }

    // Marks `card` free and raises its suit as far as its free cards reach.
    bool free(int card) {
        // Its suit was raised as far as it could go when the card was first marked.
        if ((free_ >> card & 1u) != 0)
            return false;
        free_ |= uint64_t{1} << card;
        int suit = suitOf(card);
        int before = height_[suit];
        while (height_[suit] < cardrules::kRanksPerSuit &&
               (free_ >> cardOf(suit, height_[suit] + 1) & 1u) != 0)
            ++height_[suit];
        upCount_ += height_[suit] - before;
        return height_[suit] != before;
    }

    // Drawing three, the cards that come round after a reset are the third, sixth, ... and the
    // last; cards leaving the stock during a pass do not change which cards that pass reaches.
    // So a card out of reach comes within reach only when the card after it leaves (which lays it
    // bare at the top of the waste, or makes it the last card), or after m cards before it have
    // left with its place, less m, one that a pass reaches: m = 1, 2 or 3 for one of them.
    // Every card that could leave the stock is taken to leave here, in any number, so some line
    // reaches each card that is marked.
    bool spreadInTalon() {
        bool changed = false;
        uint32_t talon = (uint64_t{1} << s_.talonSize) - 1;
        for (uint32_t fresh = atHand_ & talon & ~freedAtHand_; fresh != 0; fresh &= fresh - 1)
            changed |= free(s_.talon[std::countr_zero(fresh)]);
        freedAtHand_ = atHand_;
        for (uint32_t open = atHand_ & talon & ~taken_; open != 0; open &= open - 1) {
            int i = std::countr_zero(open);
            if (isUp(s_.talon[i]) || hasPlaceFor(s_.talon[i], -1)) {
                taken_ |= 1u << i;
                changed = true;
            }
        }
        for (uint32_t out = talon & ~atHand_; out != 0; out &= out - 1) {
            int i = std::countr_zero(out);
            int takenBefore = std::popcount(taken_ & ((uint32_t{1} << i) - 1));
            bool reached = (taken_ >> (i + 1) & 1u) != 0;
            for (int m = 1; m <= std::min(takenBefore, kDrawThree) && !reached; ++m)
                reached = (i - m) % kDrawThree == kDrawThree - 1;
            if (reached) {
                atHand_ |= 1u << i;
                changed = true;
            }
        }
        return changed;
    }

    // Column `c` can be empty at some time: every card in it now has left (or it is empty).
    bool canEmpty(int c) const { return left_[c] == 0; }

    // A card could come to rest on `card` in a column: it is, or may be, free somewhere.
    bool canHost(int card) const {
        if (isUp(card))
            return true;
        // A stock card holds another only once it has been laid in a column itself.
        if (columnOf_[card] == kElsewhere)
            return (taken_ >> talonIndex_[card] & 1u) != 0;
        return slotOf_[card] >= left_[columnOf_[card]] - 1;
    }

    // A place in a column for `card` from column `from` (-1: from the stock). A king needs an
    // empty column other than its own, and a column is empty only once all its cards have left.
    bool hasPlaceFor(int card, int from) const {
        if (opensColumn(card)) {
            for (int c = 0; c < kColumnCount; ++c) {
                if (c != from && canEmpty(c))
                    return true;
            }
            return false;
        }
        for (int suit = 0; suit < kFoundationCount; ++suit) {
            int onto = cardOf(suit, rankOf(card) + 1);
            if (stacksOn(card, onto) && canHost(onto))
                return true;
        }
        return false;
    }

    // Cards leave a column from the top only, so the cards still there are its bottom `left_`;
    // each was free once it was the top.
    bool spreadInColumn(int c) {
        const SolverColumn& column = s_.columns[c];
        bool changed = false;
        for (int& left = left_[c]; left > 0; --left) {
            int card = column.cards[left - 1];
            changed |= free(card);
            // It leaves on its own, or as part of a face-up run moved from beneath it.
            bool leaves = isUp(card) || hasPlaceFor(card, c);
            for (int base = left - 2;
                 !leaves && base >= column.down && stacksOn(column.cards[base + 1], column.cards[base]);
                 --base) {
                leaves = hasPlaceFor(column.cards[base], c);
            }
            if (!leaves)
                break;
            changed = true;
        }
        return changed;
    }

    const SolverState& s_;
    uint32_t atHand_;
    uint32_t taken_ = 0;  // stock cards that can leave the stock
    uint32_t freedAtHand_ = 0;
    uint64_t free_ = 0;
    int upCount_ = 0;
    std::array<int, kFoundationCount> height_{};
    std::array<int, kColumnCount> left_{};
    std::array<int8_t, kCardCount> columnOf_ = filled(kElsewhere);
    std::array<int8_t, kCardCount> slotOf_{};
    std::array<int8_t, kCardCount> talonIndex_ = filled(-1);

    static constexpr std::array<int8_t, kCardCount> filled(int8_t value) {
        std::array<int8_t, kCardCount> a{};
        a.fill(value);
        return a;
    }
};

}  // namespace

bool cannotBeWon(const SolverState& state, int drawCount) {
    return !Freedom(state, drawCount).everyCardCanGoUp();
}

}  // namespace solver
