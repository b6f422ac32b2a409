#pragma once

#include <cstdint>

// Card codes 0..51: suit index (code / 13) 0 spades, 1 hearts, 2 clubs, 3 diamonds; rank 1..13.
namespace dealgen {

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

// Whether `card` may lie on `onto` in a column: other colour, one rank lower.
constexpr bool stacksOn(int card, int onto) {
    return isRed(card) != isRed(onto) && rankOf(card) + 1 == rankOf(onto);
}

}  // namespace dealgen
