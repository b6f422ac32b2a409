#pragma once

#include <string>

namespace solver {

// Pile codes as the game numbers them.
inline constexpr int kStockPile = 0;
inline constexpr int kWastePile = 1;
inline constexpr int kFirstFoundationPile = 2;
inline constexpr int kFirstColumnPile = 6;

// One move of the game: a draw is stock to waste, a reset waste to stock, `count` the cards moved.
struct GameMove {
    int from = 0;
    int to = 0;
    int count = 1;
    bool operator==(const GameMove&) const = default;
};

inline std::string toString(const GameMove& move) {
    return std::to_string(move.from) + ">" + std::to_string(move.to) + "x" + std::to_string(move.count);
}

}  // namespace solver
