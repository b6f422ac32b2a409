#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "solver/Cards.h"
#include "solver/DealLine.h"
#include "solver/Position.h"

namespace solver::fixtures {

// Found among random deals: no way through drawing three, an easy win drawing one.
inline const std::string kLostDrawingThreeOnly =
    "2-13|0-4 0-13|3-11 1-5 1-1|0-8 1-10 0-12 1-12|1-9 2-4 1-4 1-7 3-9|2-9 0-10 3-12 2-3 3-3 3-4|2-8 1-11 "
    "3-5 0-1 3-2 0-3 1-6|3-8 3-13 3-10 1-13 0-11 0-6 3-6 0-7 2-12 1-2 0-2 3-7 2-7 2-5 0-5 2-2 2-1 1-3 1-8 "
    "3-1 0-9 2-10 2-11 2-6";

// Lost with either draw.
inline const std::string kLostBothWays =
    "3-4|0-5 2-1|3-10 2-5 0-4|0-2 2-4 2-2 2-9|3-8 1-11 0-10 3-5 0-9|3-3 3-13 1-6 2-8 2-7 0-1|1-2 3-9 3-6 2-3 "
    "1-8 0-12 0-7|1-1 2-13 0-3 3-1 0-8 0-11 3-7 2-10 2-11 1-9 3-12 1-3 2-6 0-6 2-12 3-11 1-5 1-7 1-13 1-4 "
    "1-12 0-13 3-2 1-10";

inline Deal parse(const std::string& line) {
    std::string error;
    return *parseDealLine(line, error);
}

// Columns bottom to top and the stock from its top card down, as the deal lays them out.
inline Deal orderedDeal() {
    Deal deal;
    for (int i = 0; i < 52; ++i)
        deal.order[i] = static_cast<uint8_t>(i);
    return deal;
}

// Cards written as rank and suit, "TD" for the ten of diamonds, separated by spaces.
inline std::vector<int> cards(const std::string& text) {
    const std::string ranks = "A23456789TJQK";
    const std::string suits = "SHCD";  // in the order of the solver's suit codes
    std::vector<int> out;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        out.push_back(
            cardOf(static_cast<int>(suits.find(word[1])), static_cast<int>(ranks.find(word[0])) + 1));
    return out;
}

// A column from its face-down cards and its face-up run, both bottom first.
inline std::vector<TableCard> column(const std::string& faceDown, const std::string& faceUp) {
    std::vector<TableCard> pile;
    for (int card : cards(faceDown))
        pile.push_back({card, false});
    for (int card : cards(faceUp))
        pile.push_back({card, true});
    return pile;
}

constexpr int kSpades = 0;
constexpr int kHearts = 1;
constexpr int kClubs = 2;
constexpr int kDiamonds = 3;

// Every card of the suit from the ace up to `height`, as one foundation.
inline std::vector<int> foundationUpTo(int suit, int height) {
    std::vector<int> pile;
    for (int rank = 1; rank <= height; ++rank)
        pile.push_back(cardOf(suit, rank));
    return pile;
}

inline std::vector<TableCard> faceUpRun(std::initializer_list<int> cards) {
    std::vector<TableCard> run;
    for (int card : cards)
        run.push_back({card, true});
    return run;
}

}  // namespace solver::fixtures
