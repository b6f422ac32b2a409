#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Random.h"

namespace rules {

// One card of a deal line: suit 0..3 (the card's suit code minus one) and rank 1..13.
struct CardSolvableItem {
    int suit = 0;
    int rank = 0;
};

// A parsed deal line: its groups of cards in order, its place in its list, and whether it came
// from the first-games list.
struct CardSolvableRound {
    std::vector<std::vector<CardSolvableItem>> cardList;
    int index = 0;
    bool isEasy = false;

    // How many cards the round names, over all its groups.
    int CardCount() const;
};

// Parses one line: groups split at '|', tokens "s-r" split at blanks, with the file's suit digit s
// (0 diamonds, 1 clubs, 2 hearts, 3 spades). A malformed token, a value out of range or a card
// named twice gives nothing, with the reason in `error`.
std::optional<CardSolvableRound> ParseRoundLine(const std::string& line, std::string* error = nullptr);

// The codes the round names, in order, then every other code in random order.
std::vector<int> TranslateLevel(const CardSolvableRound& round, engine::Random& random);
// All 52 codes in random order.
std::vector<int> RandomLevel(engine::Random& random);
// For i from the size down to 2, exchanges element i - 1 with a uniform j in [0, i).
void FisherYates(std::vector<int>& codes, engine::Random& random);
// Whether `codes` holds every card code exactly once.
bool IsFullOrder(const std::vector<int>& codes);

}  // namespace rules
