#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "solver/Cards.h"
#include "solver/DealLine.h"
#include "solver/Position.h"

namespace solver {

// A column keeps the cards of its deal beneath its face-up part, so the face-down cards of
// column i are always the bottom `down` cards dealt to it.
struct SolverColumn {
    uint8_t size = 0;
    uint8_t down = 0;
    std::array<uint8_t, 19> cards{};
    int top() const { return cards[size - 1]; }
};

// Stock and waste as one list in draw order: the first `pos` cards are the waste (its top at
// pos - 1), the rest the stock. Cards only ever leave this list, so its order never changes.
struct SolverState {
    std::array<SolverColumn, 7> columns{};
    std::array<uint8_t, 4> foundation{};
    std::array<uint8_t, 24> talon{};
    uint8_t talonSize = 0;
    uint8_t pos = 0;
};

enum class MoveKind : uint8_t {
    ColumnToFoundation,
    ColumnToColumn,
    TalonToFoundation,
    TalonToColumn,
    FoundationToColumn
};

// `from` is a column, a talon index (drawn to the waste top first) or a suit; `to` a column.
struct SolverMove {
    MoveKind kind = MoveKind::ColumnToFoundation;
    uint8_t from = 0;
    uint8_t to = 0;
    uint8_t count = 1;
    bool operator==(const SolverMove&) const = default;
};

SolverState initialState(const Deal& deal);
// The state of a position that checkPosition accepts.
SolverState stateOf(const Position& position);
void applyMove(SolverState& state, const SolverMove& move);

// What the table key of a state is made of (see `stateKey`), kept up move by move beside the
// state by the searches instead of worked out anew for every state they enter.
struct StateKeys {
    std::array<uint64_t, kColumnCount> column{};  // the sum of the column's words
    uint64_t columns = 0;                         // the sum of the columns' mixed words
    uint64_t talon = 0;                           // a bit for each card of stock and waste
    uint64_t faceUp = 0;                          // a bit for each face-up card of the columns
    bool operator==(const StateKeys&) const = default;
};

StateKeys keysOf(const SolverState& state);
// `applyMove` and `playAsTwin` with `keys`, the keys of `state`, kept true.
void applyMove(SolverState& state, StateKeys& keys, const SolverMove& move);

// For each card, a bit for each column whose top it may lie on: worked out once a state, since
// nearly every move asks it.
using ColumnsTaking = std::array<uint8_t, kCardCount>;
ColumnsTaking columnsTaking(const SolverState& s);

// Bit i is set when talon card i can be brought to the waste top by drawing (and resetting).
uint32_t reachableTalon(const SolverState& state, int drawCount);

bool isWon(const SolverState& state);

// The same-colour card of the same rank.
inline int twinOf(int card) {
    return card < kCardCount / 2 ? card + kCardCount / 2 : card - kCardCount / 2;
}

// The suit of the twin's foundation when it takes `card` in the relaxed game, or -1.
int twinFoundationFor(const SolverState& state, int card);
// The same with `faceUp` the state's mask of face-up cards (`StateKeys::faceUp`), with no scan.
inline int twinFoundationFor(const SolverState& state, uint64_t faceUp, int card) {
    int twin = twinOf(card);
    if (!fitsFoundationOf(twin, state.foundation[suitOf(twin)]))
        return -1;
    uint64_t both = uint64_t{1} << card | uint64_t{1} << twin;
    return (faceUp & both) == both ? suitOf(twin) : -1;
}

// The suit of the foundation that takes `card` now, or -1. `relaxed`: the twin's foundation as
// well, when both twins are face up in the columns. Inline, since the searches ask it for nearly
// every move.
inline int foundationFor(const SolverState& state, int card, bool relaxed) {
    if (fitsFoundationOf(card, state.foundation[suitOf(card)]))
        return suitOf(card);
    return relaxed ? twinFoundationFor(state, card) : -1;
}
inline int foundationFor(const SolverState& state, uint64_t faceUp, int card, bool relaxed) {
    if (fitsFoundationOf(card, state.foundation[suitOf(card)]))
        return suitOf(card);
    return relaxed ? twinFoundationFor(state, faceUp, card) : -1;
}

// True when nothing of lower rank left outside the foundations could need `card` to rest on, so
// the card never has to leave its foundation again.
bool restsOnFoundation(const SolverState& state, int card);

// Key of the state with the column order ignored; drawing one the waste length never counts.
// With `mergeResetCycle` it only counts when it is one that plain draws after a reset never pass
// through, since all those reach the same cards.
uint64_t stateKey(const SolverState& state, int drawCount, bool mergeResetCycle);
uint64_t stateKey(const SolverState& state, const StateKeys& keys, int drawCount, bool mergeResetCycle);

// Trades the runs of face-up twins, both covered, whose run lies on the twin of higher code and
// begins with the lower card, so that tables alike but for such trades (see `SettledSearch`) are
// written alike; `keys` kept true.
void tradeRunsInOrder(SolverState& state, StateKeys& keys);
// Key of a state of the settled complete search: `stateKey` merging the reset cycle, of the state
// with its runs traded into that order (a copy is made only when some twins are both covered).
uint64_t tradedStateKey(const SolverState& state, const StateKeys& keys, int drawCount);

// The relaxed game, which only ever proves losses: when both cards of a colour and rank are face
// up in the columns, either may be taken for the other. Every game maps onto a relaxed one move
// by move, so when the relaxed game cannot be won neither can the game. Its only new move is
// playing such a card to its twin's foundation, which first trades the two cards' places.

// A card that can go to its own foundation and that no later move could want in a column; in
// the relaxed game (`relaxed`) only when its twin rests on its own foundation too: a card whose
// twin could still be face up in the columns may be wanted there, to go up as that twin or to let
// the twin go up in its place. Inline, as `foundationFor`: most calls end at its first check.
inline bool isSafeToFoundation(const SolverState& state, int card, bool relaxed) {
    if (!fitsFoundationOf(card, state.foundation[suitOf(card)]) || !restsOnFoundation(state, card))
        return false;
    int twin = twinOf(card);
    return !relaxed || (state.foundation[suitOf(twin)] >= rankOf(twin) && restsOnFoundation(state, twin));
}

// A run lying on a face-up card whose twin of lower code tops another column, moved onto that
// twin: the two twins' runs trade places, which leaves the table as winnable. The first such
// run, columns and depths in order; nothing when there is none.
std::optional<SolverMove> hopOntoLowerTwin(const SolverState& state);
// The same with `faceUp` the state's mask of face-up cards, which rules most states out at once.
std::optional<SolverMove> hopOntoLowerTwin(const SolverState& state, uint64_t faceUp);

// Trades the places of `card` and its twin, both face up in the columns.
void playAsTwin(SolverState& state, int card);
void playAsTwin(SolverState& state, StateKeys& keys, int card);

// Key of a relaxed state: as `stateKey` merging the waste lengths, with the two cards of each
// such pair alike.
uint64_t relaxedStateKey(const SolverState& state, int drawCount);
uint64_t relaxedStateKey(const SolverState& state, const StateKeys& keys, int drawCount);

}  // namespace solver
