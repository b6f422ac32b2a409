/*
 * Keeps the moves as a stack with the newest at the back, and sets the undo button on Add only.
 */
#include "rules/DataMoveHistory.h"

#include "rules/TableHost.h"

namespace rules {

void DataMoveHistory::Add(const Move& move) {
    if (host_) {
        host_->SetUndoBtnCanClick(move.canUndo);
    }
    moveList.push_back(move);
}

// Leaves the undo button as the last Add set it, whatever move is now the newest.
std::optional<Move> DataMoveHistory::Pop() {
    if (moveList.empty()) {
        return std::nullopt;
    }
    Move last = moveList.back();
    moveList.pop_back();
    return last;
}

std::optional<Move> DataMoveHistory::Peek() const {
    if (moveList.empty()) {
        return std::nullopt;
    }
    return moveList.back();
}

}  // namespace rules
