#include "solver/DeadEnd.h"

#include <algorithm>
#include <array>
#include <bit>

#include "solver/Cards.h"

namespace solver {
namespace {

// What is known to be possible so far; it only grows, until nothing more follows. Each fact is
// one that some line of the game might make true, given the facts before it.
struct Facts {
    uint64_t free = 0;         // cards free to go up once the cards below them are
    uint64_t laid = 0;         // cards out of the columns that can be laid in one
    uint32_t atHand = 0;       // stock cards brought within reach
    uint32_t taken = 0;        // stock cards that can leave the stock
    uint32_t freedAtHand = 0;  // stock cards at hand already marked free
    int upCount = 0;
    std::array<int8_t, kFoundationCount> height{};
    std::array<int8_t, kColumnCount> left{};  // a column's cards that have not been shown to leave
};

// The two cards each card but a king can lie on in a column.
constexpr std::array<std::array<int8_t, 2>, kCardCount> placesOfCards() {
    std::array<std::array<int8_t, 2>, kCardCount> places{};
    for (int card = 0; card < kCardCount; ++card) {
        int found = 0;
        for (int onto = 0; onto < kCardCount; ++onto) {
            if (stacksOn(card, onto))
                places[card][found++] = static_cast<int8_t>(onto);
        }
    }
    return places;
}

constexpr std::array<std::array<int8_t, 2>, kCardCount> kPlaces = placesOfCards();

class Freedom {
public:
    Freedom(const SolverState& s, int drawCount) : s_(s) {
        // Drawing one, every stock card is always at hand.
        f_.atHand = drawCount == kDrawThree ? reachableTalon(s, drawCount) : ~0u;
        for (int c = 0; c < kColumnCount; ++c) {
            f_.left[c] = static_cast<int8_t>(s.columns[c].size);
            for (int k = 0; k < s.columns[c].size; ++k) {
                columnCards_ |= uint64_t{1} << s.columns[c].cards[k];
                columnOf_[s.columns[c].cards[k]] = static_cast<int8_t>(c);
                slotOf_[s.columns[c].cards[k]] = static_cast<int8_t>(k);
            }
        }
        for (int i = 0; i < s.talonSize; ++i)
            talonIndex_[s.talon[i]] = static_cast<int8_t>(i);
        for (int suit = 0; suit < kFoundationCount; ++suit) {
            f_.height[suit] = static_cast<int8_t>(s.foundation[suit]);
            f_.upCount += s.foundation[suit];
        }
    }

    // The facts at the start of each pass are kept, for `withTwinFirst`.
    bool everyCardCanGoUp() {
        for (bool changed = true; changed && f_.upCount < kCardCount; ++pass_) {
            if (pass_ < kKeptPasses)
                passStart_[pass_] = f_;
            changed = spread();
        }
        return f_.upCount == kCardCount;
    }

    // The cards that went to the one place of their pair that could be a top, the twin not up,
    // and the pass in which each first did.
    uint64_t sharedPlace() const { return sharedPlace_; }
    int sharedPass(int card) const { return sharedPass_[card]; }
    uint64_t columnCards() const { return columnCards_; }

    // After `everyCardCanGoUp`: whether every card can go up when `first` takes one of its places
    // before its twin does. Until the twin first went to the shared place the same steps hold, so
    // this starts from the facts of that pass.
    bool withTwinFirst(int first) {
        ledFirst_ = first;
        f_ = passStart_[sharedPass_[twinOf(first)]];
        while (f_.upCount < kCardCount && spread()) {
        }
        return f_.upCount == kCardCount;
    }

private:
    static constexpr int kElsewhere = -1;  // in the stock or on a foundation
    static constexpr int kDrawThree = 3;
    static constexpr int kKeptPasses = 8;

    bool spread() {
        bool changed = false;
        for (int c = 0; c < kColumnCount; ++c)
            changed |= spreadInColumn(c);
        return spreadInTalon() || changed;
    }

    bool isUp(int card) const { return rankOf(card) <= f_.height[suitOf(card)]; }

    // Marks `card` free and raises its suit as far as its free cards reach.
    bool free(int card) {
        // Its suit was raised as far as it could go when the card was first marked.
        if ((f_.free >> card & 1u) != 0)
            return false;
        f_.free |= uint64_t{1} << card;
        int suit = suitOf(card);
        int before = f_.height[suit];
        if (before == cardrules::kRanksPerSuit)
            return false;
        // A suit's cards are consecutive codes, ace first: the free ones above its height.
        int raised = std::countr_one(f_.free >> cardOf(suit, before + 1));
        int height = std::min(before + raised, cardrules::kRanksPerSuit);
        f_.height[suit] = static_cast<int8_t>(height);
        f_.upCount += height - before;
        return height != before;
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
        for (uint32_t fresh = f_.atHand & talon & ~f_.freedAtHand; fresh != 0; fresh &= fresh - 1)
            changed |= free(s_.talon[std::countr_zero(fresh)]);
        f_.freedAtHand = f_.atHand;
        for (uint32_t open = f_.atHand & talon & ~f_.taken; open != 0; open &= open - 1) {
            int i = std::countr_zero(open);
            if (isUp(s_.talon[i]) || hasPlaceFor(s_.talon[i], -1)) {
                f_.taken |= 1u << i;
                changed = true;
            }
        }
        for (uint32_t out = talon & ~f_.atHand; out != 0; out &= out - 1) {
            int i = std::countr_zero(out);
            // The fewest cards before it that must leave: m with i - m one a pass reaches.
            int fewest = (i + 1) % kDrawThree == 0 ? kDrawThree : (i + 1) % kDrawThree;
            if ((f_.taken >> (i + 1) & 1u) != 0 || atLeast(f_.taken & ((uint32_t{1} << i) - 1), fewest)) {
                f_.atHand |= 1u << i;
                changed = true;
            }
        }
        return changed;
    }

    static bool atLeast(uint32_t bits, int count) {
        for (; count > 0 && bits != 0; --count)
            bits &= bits - 1;
        return count == 0;
    }

    // Column `c` can be empty at some time: every card in it now has left (or it is empty).
    bool canEmpty(int c) const { return f_.left[c] == 0; }

    // A card could come to rest on `card` in a column: it is, or may be, a column's top. A card in
    // a column is one once the cards above it have left (a column card that can go up was a top
    // first). A card in the stock or on a foundation holds another only once it has been laid in
    // a column itself, from the waste top or down from its foundation, onto a place of its own.
    bool canHost(int card) {
        if (columnOf_[card] != kElsewhere)
            return slotOf_[card] >= f_.left[columnOf_[card]] - 1;
        if ((f_.laid >> card & 1u) != 0)
            return true;
        bool reached = isUp(card) || (talonIndex_[card] >= 0 && (f_.atHand >> talonIndex_[card] & 1u) != 0);
        if (!reached || !canBeLaid(card))
            return false;
        f_.laid |= uint64_t{1} << card;
        return true;
    }

    // A place that could take `card`, from out of the columns.
    bool canBeLaid(int card) {
        if (opensColumn(card)) {
            for (int c = 0; c < kColumnCount; ++c) {
                if (canEmpty(c))
                    return true;
            }
            return false;
        }
        return canHost(kPlaces[card][0]) || canHost(kPlaces[card][1]);
    }

    // A place in a column for `card` from column `from` (-1: from the stock). A king needs an
    // empty column other than its own, and a column is empty only once all its cards have left.
    //
    // Two twins share their two places, and a place holds one card at a time. So while only one
    // of the places can be a top and the twin is not up, the twin is either still where it lies
    // or on that place: a twin above the card in its own column has left before it (twins are
    // never in one run), so the card cannot go there; and with `ledFirst_` the twin took the
    // place first (see `cannotBeWon`). A card let through so is marked in `sharedPlace_`.
    bool hasPlaceFor(int card, int from) {
        if (opensColumn(card)) {
            for (int c = 0; c < kColumnCount; ++c) {
                if (c != from && canEmpty(c))
                    return true;
            }
            return false;
        }
        int places = canHost(kPlaces[card][0]) + canHost(kPlaces[card][1]);
        int twin = twinOf(card);
        if (places != 1 || isUp(twin))
            return places > 0;
        if (twin == ledFirst_ || (from >= 0 && columnOf_[twin] == from && slotOf_[twin] > slotOf_[card]))
            return false;
        // Only the first fixpoint marks: the orders tried after it start from its passes, and a
        // pass of theirs may have no kept facts.
        if (ledFirst_ < 0 && (sharedPlace_ >> card & 1u) == 0) {
            sharedPlace_ |= uint64_t{1} << card;
            sharedPass_[card] = static_cast<int8_t>(std::min(pass_, kKeptPasses - 1));
        }
        return true;
    }

    // Cards leave a column from the top only, so the cards still there are its bottom `left`;
    // each was free once it was the top.
    bool spreadInColumn(int c) {
        const SolverColumn& column = s_.columns[c];
        bool changed = false;
        for (int8_t& left = f_.left[c]; left > 0; --left) {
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
    uint64_t columnCards_ = 0;
    Facts f_;
    int ledFirst_ = -1;  // a card that took one of its places before its twin took one
    uint64_t sharedPlace_ = 0;
    int pass_ = 0;
    std::array<Facts, kKeptPasses> passStart_;
    std::array<int8_t, kCardCount> sharedPass_{};  // the pass of a card's first shared place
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
    Freedom freedom(state, drawCount);
    if (!freedom.everyCardCanGoUp())
        return true;
    // Of two twins that both take a place, one takes it first; while it sits there its twin
    // only has the other place. Both orders are tried for each pair that shared one place above:
    // for any other pair the steps above still hold with either twin first. Pairs with a stock
    // card, or that both went to the place in the first pass, were seldom found dead so and are
    // left out (skipping only ever misses a dead end).
    uint64_t shared = freedom.sharedPlace() & freedom.columnCards();
    for (uint64_t pairs = shared & shared >> kCardCount / 2; pairs != 0; pairs &= pairs - 1) {
        int card = std::countr_zero(pairs);
        int twin = twinOf(card);
        if (freedom.sharedPass(card) == 0 && freedom.sharedPass(twin) == 0)
            continue;
        // Held back, the twin that went there later starts from later facts: tried first.
        int first = freedom.sharedPass(twin) > freedom.sharedPass(card) ? card : twin;
        if (!freedom.withTwinFirst(first) && !freedom.withTwinFirst(twinOf(first)))
            return true;
    }
    return false;
}

}  // namespace solver
