#pragma once

#include <array>
#include <string>
#include <vector>

#include "solver/DealLine.h"

namespace solver {

struct TableCard {
    int card = 0;
    bool faceUp = false;
};

// A table in play with every card known, face down or not. Piles hold cards bottom first: the
// stock's last card is the next one drawn, the waste's last card its top, and foundation i is
// game pile 2 + i (any suit, ace first).
struct Position {
    int drawCount = 3;
    std::array<std::vector<TableCard>, 7> columns;
    std::vector<int> stock;
    std::vector<int> waste;
    std::array<std::vector<int>, 4> foundations;
};

// The table as the deal lays it out.
Position dealtPosition(const Deal& deal, int drawCount);

// Empty when a game could reach the position: every card once, face-down cards only beneath the
// face-up ones (at most six, and the top of a column face up), each column's face-up cards one
// run, each foundation one suit from the ace up. Otherwise the fault.
std::string checkPosition(const Position& position);

}  // namespace solver
