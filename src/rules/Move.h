#pragma once

namespace rules {

// One recorded move: which pile the cards left and reached, how many, whether the move turned
// the card left behind face up, its score in units of 20 points, and whether undo may take it.
struct Move {
    int from = 0;
    int to = 0;
    int count = 0;
    bool flip = false;
    int score = 0;
    bool canUndo = true;

    bool operator==(const Move&) const = default;
};

inline Move CreateMove(int from, int to, int count, bool flip, int score, bool canundo) {
    return Move{from, to, count, flip, score, canundo};
}

}  // namespace rules
