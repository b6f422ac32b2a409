#pragma once

#include <cstdint>

#include "cardrules/KlondikeRules.h"

// Card codes 0..51: suit index (code / 13) 0 spades, 1 hearts, 2 clubs, 3 diamonds; rank 1..13.
namespace solver {

inline constexpr int kCardCount = 52;
inline constexpr int kColumnCount = 7;
inline constexpr int kFoundationCount = 4;
inline constexpr int kStockSize = 24;

constexpr int rankOf(int card) {
    return card % 13 + 1;
}
constexpr int suitOf(int card) {
    return card / 13;
}
constexpr bool isRed(int card) {
    return (suitOf(card) & 1) != 0;
}
constexpr int cardOf(int suit, int rank) {
    return suit * 13 + rank - 1;
}

// The game's rules judge cards by suit 1..4 and rank; their card codes are the same as these.
constexpr cardrules::Card ruleCard(int card) {
    return cardrules::CardOfCode(card);
}

// Whether `card` may lie on `onto` in a column.
constexpr bool stacksOn(int card, int onto) {
    return cardrules::StacksOn(ruleCard(card), ruleCard(onto));
}
// Whether `card` may start an empty column.
constexpr bool opensColumn(int card) {
    return cardrules::StartsColumn(ruleCard(card));
}
// Whether `card` may go on the foundation of its own suit holding `height` cards, ace upwards.
constexpr bool fitsFoundationOf(int card, int height) {
    const cardrules::Card c = ruleCard(card);
    return height == 0 ? cardrules::StartsFoundation(c) : cardrules::FollowsOn(c, {c.suit, height});
}
// Whether `card` may start an empty foundation.
constexpr bool opensFoundation(int card) {
    return cardrules::StartsFoundation(ruleCard(card));
}

}  // namespace solver
