#pragma once

#include <optional>

// Where a card may go and what a move scores, apart from any pile, table or engine: the piles of
// src/rules and the solver of src/solver both ask these.
namespace cardrules {

// Suits 1..4 (spade, heart, club, diamond; the odd ones black), ranks 1 (ace) to 13 (king).
inline constexpr int kAce = 1;
inline constexpr int kJack = 11;
inline constexpr int kKing = 13;
inline constexpr int kRanksPerSuit = 13;

struct Card {
    int suit = 0;
    int rank = 0;
};

// The card of code 0..51, (suit - 1) * 13 + (rank - 1).
constexpr Card CardOfCode(int code) {
    return {code / kRanksPerSuit + 1, code % kRanksPerSuit + 1};
}

constexpr bool IsSameColor(int suitA, int suitB) {
    return ((suitA ^ suitB) & 1) == 0;
}

// A card of the other colour one rank below `top` may lie on it in a column.
constexpr bool StacksOn(Card card, Card top) {
    return card.rank == top.rank - 1 && !IsSameColor(card.suit, top.suit);
}

// An empty column takes a king.
constexpr bool StartsColumn(Card card) {
    return card.rank == kKing;
}

// A column with `top` as its top card, or empty.
constexpr bool FitsColumn(Card card, std::optional<Card> top) {
    return top ? StacksOn(card, *top) : StartsColumn(card);
}

// The next rank of the suit of `top` may go on it on a foundation.
constexpr bool FollowsOn(Card card, Card top) {
    return card.rank == top.rank + 1 && card.suit == top.suit;
}

// An empty foundation takes an ace.
constexpr bool StartsFoundation(Card card) {
    return card.rank == kAce;
}

// A foundation with `top` as its top card, or empty.
constexpr bool FitsFoundation(Card card, std::optional<Card> top) {
    return top ? FollowsOn(card, *top) : StartsFoundation(card);
}

enum class Pile { stock, waste, foundation, column };
enum class Gesture { tap, drag };

// What a column-to-column move scores depends on the run it takes: `whole` when the run starts at
// the column's lowest face-up card as last recorded (or none is recorded), `ledByKing` when its
// first card is a king, `leavesCards` when the column it leaves still holds cards.
struct Run {
    bool whole = false;
    bool ledByKing = false;
    bool leavesCards = false;
};

// The score units of a move of cards from one pile to another; the game adds 20 points a unit.
constexpr int MoveUnits(Pile from, Pile to, Gesture gesture, Run run = {}) {
    switch (from) {
        case Pile::waste:
            return to == Pile::foundation ? 2 : to == Pile::column ? 1 : 0;
        case Pile::column:
            if (to == Pile::foundation) {
                return gesture == Gesture::tap ? 1 : 2;
            }
            if (to == Pile::column) {
                return run.whole && (!run.ledByKing || run.leavesCards) ? 1 : 0;
            }
            return 0;
        case Pile::foundation:
            if (to == Pile::column) {
                return gesture == Gesture::tap ? -2 : -1;
            }
            return 0;
        case Pile::stock:
            return 0;
    }
    return 0;
}

}  // namespace cardrules
