#include "solver/DeadEnd.h"

#include <array>

#include "solver/Cards.h"

namespace solver {
namespace {

// What is known to be possible so far; it only grows, until nothing more follows.
class Freedom {
public:
    explicit Freedom(const SolverState& s) : s_(s) {
        where_.fill(kElsewhere);
        for (int c = 0; c < kColumnCount; ++c) {
            for (int k = 0; k < s.columns[c].size; ++k)
                where_[s.columns[c].cards[k]] = c * kSlotsPerColumn + k;
        }
        for (int suit = 0; suit < kFoundationCount; ++suit) {
            for (int rank = cardrules::kAce; rank <= s.foundation[suit]; ++rank)
                up_[cardOf(suit, rank)] = true;
        }
    }

    bool everyCardCanGoUp() {
        for (bool changed = true; changed;) {
            changed = false;
            for (int c = 0; c < kColumnCount; ++c)
                changed |= spreadInColumn(c);
            for (int i = 0; i < s_.talonSize; ++i)
                changed |= raise(s_.talon[i]);
        }
        for (bool up : up_) {
            if (!up)
                return false;
        }
        return true;
    }

private:
    static constexpr int kSlotsPerColumn = 19;
    static constexpr int kElsewhere = -1;  // in the stock or on a foundation

    bool readyForFoundation(int card) const { return opensFoundation(card) || up_[card - 1]; }

    bool raise(int card) {
        if (up_[card] || !readyForFoundation(card))
            return false;
        up_[card] = true;
        return true;
    }

    bool uncoverable(int c, int k) const {
        const SolverColumn& column = s_.columns[c];
        for (int above = k + 1; above < column.size; ++above) {
            if (!gone_[c][above])
                return false;
        }
        return true;
    }

    // A card could come to rest on `card` in a column: it is, or may be, free somewhere.
    bool canHost(int card) const {
        if (up_[card] || where_[card] == kElsewhere)
            return true;
        int c = where_[card] / kSlotsPerColumn;
        int k = where_[card] % kSlotsPerColumn;
        return gone_[c][k] || uncoverable(c, k);
    }

    bool hasPlaceFor(int card) const {
        if (opensColumn(card))
            return true;
        for (int suit = 0; suit < kFoundationCount; ++suit) {
            int onto = cardOf(suit, rankOf(card) + 1);
            if (stacksOn(card, onto) && canHost(onto))
                return true;
        }
        return false;
    }

    bool spreadInColumn(int c) {
        const SolverColumn& column = s_.columns[c];
        bool changed = false;
        for (int k = column.size - 1; k >= 0; --k) {
            int card = column.cards[k];
            if (!gone_[c][k] && uncoverable(c, k)) {
                // It leaves on its own, or as part of a face-up run moved from beneath it.
                bool leaves = readyForFoundation(card) || hasPlaceFor(card);
                for (int base = k - 1;
                     !leaves && base >= column.down && stacksOn(column.cards[base + 1], column.cards[base]);
                     --base) {
                    leaves = hasPlaceFor(column.cards[base]);
                }
                if (leaves) {
                    gone_[c][k] = true;
                    changed = true;
                }
            }
            if (gone_[c][k] || uncoverable(c, k))
                changed |= raise(card);
        }
        return changed;
    }

    const SolverState& s_;
    std::array<int, kCardCount> where_{};
    std::array<bool, kCardCount> up_{};
    std::array<std::array<bool, kSlotsPerColumn>, kColumnCount> gone_{};
};

}  // namespace

bool cannotBeWon(const SolverState& state) {
    return !Freedom(state).everyCardCanGoUp();
}

}  // namespace solver
