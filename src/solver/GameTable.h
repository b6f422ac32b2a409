#pragma once

#include <array>
#include <string>
#include <vector>

#include "solver/DealLine.h"
#include "solver/GameMove.h"
#include "solver/Position.h"

namespace solver {

// A plain model of the game's table and its move rules, written apart from the solver so that it
// can check the solver's answers. Piles hold cards bottom first.
class GameTable {
public:
    GameTable(const Deal& deal, int drawCount);
    explicit GameTable(const Position& position);

    // Applies the move when the game allows it; otherwise returns the reason and changes nothing.
    std::string apply(const GameMove& move);

    bool canLay(int card, int pile) const;
    bool won() const;

    const std::vector<int>& stock() const { return stock_; }
    const std::vector<int>& waste() const { return waste_; }
    const std::vector<TableCard>& column(int index) const { return columns_[index]; }
    const std::vector<int>& foundation(int index) const { return foundations_[index]; }
    int drawCount() const { return drawCount_; }
    Position position() const { return {drawCount_, columns_, stock_, waste_, foundations_}; }

private:
    std::string draw(int count);
    std::string reset(int count);
    std::string moveToPile(int card, int to);

    int drawCount_;
    std::vector<int> stock_;
    std::vector<int> waste_;
    std::array<std::vector<int>, 4> foundations_;
    std::array<std::vector<TableCard>, 7> columns_;
};

// Replays `moves` from the deal; empty when they are all legal and end in a win, else the fault.
std::string checkSolution(const Deal& deal, int drawCount, const std::vector<GameMove>& moves);
// The same from a table in play.
std::string checkSolution(const Position& position, const std::vector<GameMove>& moves);

}  // namespace solver
