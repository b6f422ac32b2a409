/*
 * Keeps a table as small arrays, plays moves on it and sums it up in 64-bit keys. stateOf builds
 * the state, applyMove changes it in place without checking the move, and reachableTalon and
 * columnsTaking tell which cards can go where. StateKeys holds running sums for one state: they
 * start from keysOf and stay right only while changes go through the overloads that take both.
 * stateKey joins those sums, while tradedStateKey and relaxedStateKey give one key to states that
 * differ only in how twins or their runs are placed. The bit work relies on twins having codes
 * kCardCount / 2 apart.
 */
#include "solver/SolverState.h"

#include <algorithm>
#include <array>
#include <bit>

#include "solver/Cards.h"

namespace solver {
namespace {

// Each step can be undone (a shifted xor, an odd factor), so different inputs never give the same
// output; 0 gives 0.
uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

void turnUncovered(SolverColumn& column) {
    // Equal counts mean that the last face-up card has gone. Lowering `down` turns the new top, so
    // a column that isn't empty has a face-up top after each move; an empty one is left alone.
    if (column.size > 0 && column.size == column.down)
        --column.down;
}

void push(SolverColumn& column, int card) {
    column.cards[column.size++] = static_cast<uint8_t>(card);
}

int takeFromTalon(SolverState& state, int index) {
    int card = state.talon[index];
    // The later cards close the gap and keep their order. Taking index 5 of 24 moves cards 6 to 23
    // down to 5 to 22 and sets `pos` to 5: the waste is then cards 0 to 4, and the next draw
    // starts with the card that followed the one taken.
    std::copy(state.talon.begin() + index + 1, state.talon.begin() + state.talonSize,
              state.talon.begin() + index);
    --state.talonSize;
    state.pos = static_cast<uint8_t>(index);
    return card;
}

}  // namespace

SolverState initialState(const Deal& deal) {
    // stateOf takes no draw count from the position; reachableTalon and the keys are given it by
    // their callers.
    return stateOf(dealtPosition(deal, 3));
}

SolverState stateOf(const Position& position) {
    SolverState state;
    for (int c = 0; c < kColumnCount; ++c) {
        SolverColumn& column = state.columns[c];
        for (const TableCard& t : position.columns[c]) {
            push(column, t.card);
            if (!t.faceUp)
                ++column.down;
        }
    }
    // The waste bottom first, then the stock from its top down: the order of the draws.
    for (int card : position.waste)
        state.talon[state.talonSize++] = static_cast<uint8_t>(card);
    for (auto it = position.stock.rbegin(); it != position.stock.rend(); ++it)
        state.talon[state.talonSize++] = static_cast<uint8_t>(*it);
    // Talon cards before `pos` are the waste, its top at `pos` - 1, and those from `pos` on are
    // the stock.
    state.pos = static_cast<uint8_t>(position.waste.size());
    for (const std::vector<int>& foundation : position.foundations) {
        // The suit comes from the pile's first card, not from its place in the position, so the
        // piles may come in any order. An empty pile has no card to ask and leaves its count as it
        // was.
        if (!foundation.empty())
            state.foundation[suitOf(foundation[0])] = static_cast<uint8_t>(foundation.size());
    }
    return state;
}

void applyMove(SolverState& state, const SolverMove& move) {
    switch (move.kind) {
        case MoveKind::ColumnToFoundation: {
            SolverColumn& column = state.columns[move.from];
            ++state.foundation[suitOf(column.top())];
            --column.size;
            turnUncovered(column);
            break;
        }
        case MoveKind::ColumnToColumn: {
            SolverColumn& source = state.columns[move.from];
            SolverColumn& target = state.columns[move.to];
            // The two columns must differ: the run is copied before the source shrinks, and
            // pushing onto the source itself would move the end of the loop along with it.
            int base = source.size - move.count;
            for (int k = base; k < source.size; ++k)
                push(target, source.cards[k]);
            source.size = static_cast<uint8_t>(base);
            turnUncovered(source);
            break;
        }
        case MoveKind::TalonToFoundation:
            ++state.foundation[suitOf(takeFromTalon(state, move.from))];
            break;
        case MoveKind::TalonToColumn:
            push(state.columns[move.to], takeFromTalon(state, move.from));
            break;
        case MoveKind::FoundationToColumn:
            // The count is also the rank of the pile's top card, so the card must be worked out
            // before the count drops: with 5 cards there, rank 5 goes to the column and 4 remain.
            push(state.columns[move.to], cardOf(move.from, state.foundation[move.from]));
            --state.foundation[move.from];
            break;
    }
}

namespace {

// The cards that may lie on each card, a bit each.
constexpr std::array<uint64_t, kCardCount> cardsOnto() {
    std::array<uint64_t, kCardCount> onto{};
    for (int top = 0; top < kCardCount; ++top) {
        for (int card = 0; card < kCardCount; ++card) {
            if (stacksOn(card, top))
                onto[top] |= uint64_t{1} << card;
        }
    }
    return onto;
}

constexpr std::array<uint64_t, kCardCount> kCardsOnto = cardsOnto();

}  // namespace

ColumnsTaking columnsTaking(const SolverState& s) {
    ColumnsTaking taking{};
    for (int c = 0; c < kColumnCount; ++c) {
        // An empty column has no top to stack on and sets no bit, so moves to empty columns have
        // to be found apart from this table.
        if (s.columns[c].size == 0)
            continue;
        for (uint64_t cards = kCardsOnto[s.columns[c].top()]; cards != 0; cards &= cards - 1)
            taking[std::countr_zero(cards)] |= static_cast<uint8_t>(1u << c);
    }
    return taking;
}

uint32_t reachableTalon(const SolverState& state, int drawCount) {
    int n = state.talonSize;
    if (n == 0)
        return 0;
    // Drawing single cards brings each talon card to the top of the waste sooner or later.
    if (drawCount == 1)
        return (1u << n) - 1;
    // Bit i stands for talon[i]. With 8 cards, `pos` 4 and draws of 3, the waste top gives bit 3,
    // drawing on gives 6 and 7, and the pass after a reset gives 2, 5 and 7.
    uint32_t mask = state.pos > 0 ? 1u << (state.pos - 1) : 0;
    for (int q = state.pos; q < n;) {
        q = std::min(q + drawCount, n);
        mask |= 1u << (q - 1);
    }
    // After a reset the waste fills again from the first card.
    for (int q = 0; q < n;) {
        q = std::min(q + drawCount, n);
        mask |= 1u << (q - 1);
    }
    return mask;
}

bool isWon(const SolverState& state) {
    return std::all_of(state.foundation.begin(), state.foundation.end(),
                       [](uint8_t n) { return n == cardrules::kRanksPerSuit; });
}

int twinFoundationFor(const SolverState& state, int card) {
    int twin = twinOf(card);
    // The twin must be the next card of its own pile; the card asked about need not fit anywhere
    // itself.
    if (!fitsFoundationOf(twin, state.foundation[suitOf(twin)]))
        return -1;
    // Both face up in the columns, looked for in one pass without branches.
    bool cardUp = false;
    bool twinUp = false;
    for (const SolverColumn& column : state.columns) {
        for (int k = column.down; k < column.size; ++k) {
            cardUp |= column.cards[k] == card;
            twinUp |= column.cards[k] == twin;
        }
    }
    return cardUp && twinUp ? suitOf(twin) : -1;
}

bool restsOnFoundation(const SolverState& state, int card) {
    int suit = suitOf(card);
    int rank = rankOf(card);
    if (rank == cardrules::kAce)
        return true;
    // Asks whether the columns could still need this card to hold another. For rank 5, both piles
    // of the other colour must have reached 4, as their fours are what could lie on it, and the
    // twin's pile 3, so that no three of that suit needs one of those fours brought back. Whether
    // the card fits its own pile is not checked.
    for (int other = 0; other < kFoundationCount; ++other) {
        if ((other & 1) != (suit & 1)) {
            if (state.foundation[other] < rank - 1)
                return false;
        } else if (other != suit && state.foundation[other] < rank - 2) {
            return false;
        }
    }
    return true;
}

namespace {

constexpr uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A random word for each card at each height of a column's face-up part, and for each column
// with each number of face-down cards (which tells those cards): a column's hash is a sum of
// independent loads instead of a chain of multiplications.
struct KeyWords {
    std::array<std::array<uint64_t, kCardCount>, 19> faceUp{};
    std::array<std::array<uint64_t, 7>, kColumnCount> faceDown{};
};

constexpr KeyWords keyWords() {
    KeyWords words;
    uint64_t seed = 20240601;
    for (auto& height : words.faceUp) {
        for (uint64_t& word : height)
            word = splitMix(seed);
    }
    for (auto& column : words.faceDown) {
        // The entry for no face-down cards stays 0. Face-up words don't depend on the column
        // either, so a fully uncovered column has the same word wherever it stands, and an empty
        // one has 0.
        for (size_t down = 1; down < column.size(); ++down)
            column[down] = splitMix(seed);
    }
    return words;
}

constexpr KeyWords kKeyWords = keyWords();

constexpr uint64_t kColumnSalt = 0x9e3779b97f4a7c15ULL;

uint64_t bitOf(int card) {
    return uint64_t{1} << card;
}

// Mixing each word before the sum ties a column's cards together. Plain sums would be equal for
// two tables that differ only in which column holds which card of the same height. As the mixed
// words are added, the order of fully uncovered columns doesn't count.
uint64_t mixedColumn(uint64_t word) {
    return mix(word + kColumnSalt);
}

// The word of column `c`, worked out anew.
void refreshColumn(const SolverState& state, StateKeys& keys, int c) {
    const SolverColumn& column = state.columns[c];
    uint64_t word = kKeyWords.faceDown[c][column.down];
    for (int k = column.down; k < column.size; ++k)
        word += kKeyWords.faceUp[k - column.down][column.cards[k]];
    // Unsigned sums wrap, so taking off the old term cancels it exactly, provided that
    // `keys.columns` already holds the term of `keys.column[c]`.
    keys.columns += mixedColumn(word) - mixedColumn(keys.column[c]);
    keys.column[c] = word;
}

void setColumn(StateKeys& keys, int c, uint64_t word) {
    keys.columns += mixedColumn(word) - mixedColumn(keys.column[c]);
    keys.column[c] = word;
}

// `word` without the cards taken off column `c`, which had `downBefore` cards face down: with
// the card turned over if the move turned one.
uint64_t afterTaking(const SolverState& state, StateKeys& keys, int c, int downBefore, uint64_t word) {
    const SolverColumn& column = state.columns[c];
    // Must run after the move, since it compares the new `down` with the old one. A turned card
    // becomes height 0 of the face-up part: going from 3 face down to 2 swaps those two words and
    // adds the card's word at height 0.
    if (column.down == downBefore)
        return word;
    int turned = column.cards[column.down];
    keys.faceUp |= bitOf(turned);
    return word - kKeyWords.faceDown[c][downBefore] + kKeyWords.faceDown[c][column.down] +
           kKeyWords.faceUp[0][turned];
}

void addOnTop(const SolverState& state, StateKeys& keys, int c, int card) {
    const SolverColumn& column = state.columns[c];
    keys.faceUp |= bitOf(card);
    // Must run before the move: the current number of face-up cards is the height the new card
    // will get, 0 in an empty column.
    setColumn(keys, c, keys.column[c] + kKeyWords.faceUp[column.size - column.down][card]);
}

uint64_t topsOf(const SolverState& state) {
    uint64_t tops = 0;
    for (const SolverColumn& column : state.columns) {
        if (column.size > 0)
            tops |= bitOf(column.top());
    }
    return tops;
}

uint64_t talonWord(const SolverState& state, uint64_t talon, int drawCount, bool mergeResetCycle) {
    // Positions that a fresh pass through the stock stops at reach the same cards, so they may
    // share a key. With 8 cards and draws of 3, positions 0, 3, 6 and 8 all count as 0, while 4
    // keeps its own.
    bool onCycle = state.pos % drawCount == 0 || state.pos == state.talonSize;
    uint64_t pos = drawCount == 1 || (mergeResetCycle && onCycle) ? 0 : state.pos;
    // The position is at most the talon's size and fits the 5 low bits, with the 52 card bits
    // above them. A set is enough because talon cards are only ever removed, never reordered.
    return mix(talon << 5 | pos);
}

}  // namespace

StateKeys keysOf(const SolverState& state) {
    StateKeys keys;
    for (int c = 0; c < kColumnCount; ++c) {
        // Puts in the term of a zero word, which refreshColumn then takes off again.
        keys.columns += mixedColumn(0);
        refreshColumn(state, keys, c);
        const SolverColumn& column = state.columns[c];
        for (int k = column.down; k < column.size; ++k)
            keys.faceUp |= bitOf(column.cards[k]);
    }
    for (int k = 0; k < state.talonSize; ++k)
        keys.talon |= bitOf(state.talon[k]);
    return keys;
}

void applyMove(SolverState& state, StateKeys& keys, const SolverMove& move) {
    switch (move.kind) {
        case MoveKind::ColumnToFoundation: {
            const SolverColumn& column = state.columns[move.from];
            int card = column.top();
            int down = column.down;
            // The card's height has to be read before the move, while `column` still shows the old
            // size; afterTaking then sees the new one through the same reference.
            uint64_t word = keys.column[move.from] - kKeyWords.faceUp[column.size - 1 - down][card];
            keys.faceUp &= ~bitOf(card);
            applyMove(state, move);
            setColumn(keys, move.from, afterTaking(state, keys, move.from, down, word));
            return;
        }
        case MoveKind::ColumnToColumn: {
            const SolverColumn& source = state.columns[move.from];
            const SolverColumn& target = state.columns[move.to];
            int base = source.size - move.count;
            int down = source.down;
            uint64_t from = keys.column[move.from];
            uint64_t to = keys.column[move.to];
            // Heights count from each column's first face-up card. Moving 2 cards from a column of
            // 6 with 3 face down takes off heights 1 and 2; a target of 5 with 4 face down gains
            // heights 1 and 2.
            for (int i = 0; i < move.count; ++i) {
                int card = source.cards[base + i];
                from -= kKeyWords.faceUp[base - down + i][card];
                to += kKeyWords.faceUp[target.size - target.down + i][card];
            }
            applyMove(state, move);
            setColumn(keys, move.from, afterTaking(state, keys, move.from, down, from));
            setColumn(keys, move.to, to);
            return;
        }
        case MoveKind::TalonToFoundation:
            // The card must be read before the move at the end, which shifts the talon over its
            // place.
            keys.talon &= ~bitOf(state.talon[move.from]);
            break;
        case MoveKind::TalonToColumn:
            keys.talon &= ~bitOf(state.talon[move.from]);
            addOnTop(state, keys, move.to, state.talon[move.from]);
            break;
        case MoveKind::FoundationToColumn:
            addOnTop(state, keys, move.to, cardOf(move.from, state.foundation[move.from]));
            break;
    }
    applyMove(state, move);
}

uint64_t stateKey(const SolverState& state, int drawCount, bool mergeResetCycle) {
    return stateKey(state, keysOf(state), drawCount, mergeResetCycle);
}

uint64_t stateKey(const SolverState& state, const StateKeys& keys, int drawCount, bool mergeResetCycle) {
    // Foundations need no part in the key: a card in neither the columns nor the talon is on its
    // foundation.
    return keys.columns ^ talonWord(state, keys.talon, drawCount, mergeResetCycle);
}

namespace {

// The trades of a state's twins' runs. A trade swaps what lies on its two twins and nothing else,
// so what lies on any other card, and with it whether another pair is in order, stays as it was:
// the trades are all decided from the state as it is, and they can be made in any order.
struct RunTrades {
    std::array<uint8_t, kCardCount> above;  // what lies on each covered face-up card
    std::array<int8_t, kCardCount> column;  // where it lies (only covered entries are read)
    uint64_t covered = 0;
    uint64_t lows = 0;  // the lower card of each pair of twins whose runs trade
};

RunTrades runTradesOf(const SolverState& s, uint64_t faceUp) {
    RunTrades t;
    t.covered = faceUp & ~topsOf(s);
    // A bit is left for the lower twin when both twins are covered, since the shift brings the
    // upper half of the codes onto the lower.
    uint64_t pairs = t.covered & t.covered >> (kCardCount / 2);
    if (pairs == 0)
        return t;
    for (int c = 0; c < kColumnCount; ++c) {
        const SolverColumn& column = s.columns[c];
        for (int k = column.down; k + 1 < column.size; ++k) {
            t.above[column.cards[k]] = column.cards[k + 1];
            t.column[column.cards[k]] = static_cast<int8_t>(c);
        }
    }
    for (; pairs != 0; pairs &= pairs - 1) {
        int low = std::countr_zero(pairs);
        // Puts the lower covering card on the lower twin. If 4 carries 42 and 30 carries 16, the
        // runs trade and 4 carries 16; if 4 already carries 16, nothing happens.
        if (t.above[low] > t.above[twinOf(low)])
            t.lows |= bitOf(low);
    }
    return t;
}

// Each column holding a traded twin is laid again from its lowest face-up card, which stays.
void makeRunTrades(SolverState& s, StateKeys& keys, RunTrades& t) {
    uint32_t columns = 0;
    for (uint64_t lows = t.lows; lows != 0; lows &= lows - 1) {
        int low = std::countr_zero(lows);
        int high = twinOf(low);
        std::swap(t.above[low], t.above[high]);
        columns |= 1u << t.column[low] | 1u << t.column[high];
    }
    for (; columns != 0; columns &= columns - 1) {
        int c = std::countr_zero(columns);
        SolverColumn& column = s.columns[c];
        int k = column.down;
        // Follows `above` instead of the old column, so overwriting cards here can't disturb
        // another column. The walk ends at a card that nothing covers, and the column's size
        // changes when the traded runs differ in length.
        for (int card = column.cards[k]; (t.covered & bitOf(card)) != 0; card = t.above[card])
            column.cards[++k] = t.above[card];
        column.size = static_cast<uint8_t>(k + 1);
        // The same cards stay face up: only the column's word changes.
        refreshColumn(s, keys, c);
    }
}

}  // namespace

void tradeRunsInOrder(SolverState& state, StateKeys& keys) {
    RunTrades t = runTradesOf(state, keys.faceUp);
    makeRunTrades(state, keys, t);
}

uint64_t tradedStateKey(const SolverState& state, const StateKeys& keys, int drawCount) {
    RunTrades t = runTradesOf(state, keys.faceUp);
    // Without a trade the state is already in order and needs no copy. Otherwise the trades are
    // made on copies, giving the key that tradeRunsInOrder would lead to while the caller's state
    // stays as it is.
    if (t.lows == 0)
        return stateKey(state, keys, drawCount, true);
    SolverState traded = state;
    StateKeys tradedKeys = keys;
    makeRunTrades(traded, tradedKeys, t);
    return stateKey(traded, tradedKeys, drawCount, true);
}

std::optional<SolverMove> hopOntoLowerTwin(const SolverState& state, uint64_t faceUp) {
    // Only a covered card of the second half can lie on a twin of lower code.
    uint64_t tops = topsOf(state);
    // A cheap test that spares most of the work when no lower twin is a column's top; `faceUp`
    // must belong to this state.
    if (((faceUp & ~tops) >> (kCardCount / 2) & tops) == 0)
        return std::nullopt;
    return hopOntoLowerTwin(state);
}

std::optional<SolverMove> hopOntoLowerTwin(const SolverState& state) {
    std::array<int8_t, kCardCount> topOf;
    topOf.fill(-1);
    for (int c = 0; c < kColumnCount; ++c) {
        if (state.columns[c].size > 0)
            topOf[state.columns[c].top()] = static_cast<int8_t>(c);
    }
    for (int c = 0; c < kColumnCount; ++c) {
        const SolverColumn& column = state.columns[c];
        // Starting one above the lowest face-up card leaves at least that card behind, so the move
        // never turns a card. If 16 lies on 30 and 4 tops another column, 16 goes onto 4 with all
        // that lies on it.
        for (int k = column.down + 1; k < column.size; ++k) {
            int twin = twinOf(column.cards[k - 1]);
            int to = topOf[twin];
            if (twin < column.cards[k - 1] && to >= 0 && to != c)
                return SolverMove{MoveKind::ColumnToColumn, static_cast<uint8_t>(c), static_cast<uint8_t>(to),
                                  static_cast<uint8_t>(column.size - k)};
        }
    }
    return std::nullopt;
}

// Both twins must be face up in the columns, as twinFoundationFor checks; with only one there, the
// table would hold a card twice. Each place is visited once, so no card is changed back.
void playAsTwin(SolverState& state, int card) {
    for (SolverColumn& column : state.columns) {
        for (int k = column.down; k < column.size; ++k) {
            if (column.cards[k] == card || column.cards[k] == twinOf(card))
                column.cards[k] = static_cast<uint8_t>(twinOf(column.cards[k]));
        }
    }
}

void playAsTwin(SolverState& state, StateKeys& keys, int card) {
    playAsTwin(state, card);
    // Both stay face up: only the words of their columns change.
    for (int c = 0; c < kColumnCount; ++c) {
        const SolverColumn& column = state.columns[c];
        for (int k = column.down; k < column.size; ++k) {
            // The test still finds both places after the exchange, because the pair is the same
            // two cards.
            if (column.cards[k] == card || column.cards[k] == twinOf(card)) {
                refreshColumn(state, keys, c);
                break;
            }
        }
    }
}

uint64_t relaxedStateKey(const SolverState& state, int drawCount) {
    return relaxedStateKey(state, keysOf(state), drawCount);
}

uint64_t relaxedStateKey(const SolverState& state, const StateKeys& keys, int drawCount) {
    // The cards of the second suit of each colour whose twin is face up in the columns too, each
    // written as that twin.
    uint64_t firstSuits = (uint64_t{1} << (kCardCount / 2)) - 1;
    // The shift binds before the `&`: lower twins that are face up move to their partners' codes,
    // and those partners stay if they are face up too.
    uint64_t alike = keys.faceUp & (keys.faceUp & firstSuits) << kCardCount / 2;
    uint64_t key = keys.columns;
    for (int c = 0; alike != 0 && c < kColumnCount; ++c) {
        const SolverColumn& column = state.columns[c];
        uint64_t word = keys.column[c];
        for (int k = column.down; k < column.size; ++k) {
            int card = column.cards[k];
            // With 4 and 30 both face up, 30 counts as 4 at its height, so exchanging the two
            // leaves the key unchanged. Only local copies change; `keys` still describes the real
            // cards.
            if ((alike & bitOf(card)) != 0)
                word +=
                    kKeyWords.faceUp[k - column.down][twinOf(card)] - kKeyWords.faceUp[k - column.down][card];
        }
        if (word != keys.column[c])
            key += mixedColumn(word) - mixedColumn(keys.column[c]);
    }
    return key ^ talonWord(state, keys.talon, drawCount, true);
}

}  // namespace solver
