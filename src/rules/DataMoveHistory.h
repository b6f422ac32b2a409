#pragma once

#include <optional>
#include <vector>

#include "rules/Move.h"

namespace rules {

class TableHost;

// The moves of the current game, oldest first. Not saved: a restored game starts empty.
class DataMoveHistory {
public:
    void SetHost(TableHost* host) { host_ = host; }

    // Makes the undo button interactive exactly when the move can be undone, then keeps it.
    void Add(const Move& move);
    std::optional<Move> Pop();
    std::optional<Move> Peek() const;
    void Clear() { moveList.clear(); }

    std::vector<Move> moveList;

private:
    TableHost* host_ = nullptr;
};

}  // namespace rules
