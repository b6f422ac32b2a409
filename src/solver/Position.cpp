/*
 * Builds the opening table from a deal and tests whether a given table is a possible one. The test
 * goes pile by pile for order and facing while tallying the cards, then uses the tally to find
 * missing or repeated ones. The first fault found is returned as text, and an empty string means
 * none.
 */
#include "solver/Position.h"

#include "solver/Cards.h"

namespace solver {
namespace {

// The last column is dealt the most cards, 7, of which only the top is face up.
constexpr int kMostFaceDown = kColumnCount - 1;

std::string checkColumn(const std::vector<TableCard>& column, int index) {
    const std::string name = "column " + std::to_string(index + 1);
    if (!column.empty() && !column.back().faceUp)
        return name + " ends in a face-down card";
    int down = 0;
    for (size_t k = 0; k < column.size(); ++k) {
        if (!column[k].faceUp) {
            if (k > 0 && column[k - 1].faceUp)
                return name + " has a face-down card above a face-up one";
            // Two face-up neighbours must stack, but the lowest face-up card may lie on any
            // face-down one, as the deal leaves it.
            ++down;
        } else if (k > 0 && column[k - 1].faceUp && !stacksOn(column[k].card, column[k - 1].card)) {
            return name + ": " + cardToken(column[k].card) + " does not stack on " +
                   cardToken(column[k - 1].card);
        }
    }
    if (down > kMostFaceDown)
        return name + " has more face-down cards than a deal leaves";
    return {};
}

std::string checkFoundation(const std::vector<int>& foundation, int index) {
    for (size_t k = 0; k < foundation.size(); ++k) {
        int card = foundation[k];
        // Position fixes rank: the third card, k = 2, must be rank 3 in the first card's suit. An
        // empty foundation passes.
        bool fits = k == 0 ? opensFoundation(card)
                           : suitOf(card) == suitOf(foundation[0]) && rankOf(card) == static_cast<int>(k) + 1;
        if (!fits)
            return "foundation " + std::to_string(index + 1) + ": " + cardToken(card) + " out of order";
    }
    return {};
}

}  // namespace

Position dealtPosition(const Deal& deal, int drawCount) {
    Position position;
    position.drawCount = drawCount;
    size_t next = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        // Column c takes c + 1 cards and only the last is face up: column 2 gets order[3] to
        // order[5], with order[5] showing.
        for (int k = 0; k <= c; ++k)
            position.columns[c].push_back({deal.order[next++], k == c});
    }
    while (next < deal.order.size())
        position.stock.push_back(deal.order[next++]);
    return position;
}

std::string checkPosition(const Position& position) {
    if (position.drawCount != 1 && position.drawCount != 3)
        return "draw count must be 1 or 3";
    // The tally below cannot catch this, as it counts cards without regard to the pile they lie
    // in.
    if (position.stock.size() + position.waste.size() > kStockSize)
        return "stock and waste hold more cards than a deal leaves them";
    std::array<int, kCardCount> seen{};
    bool outOfRange = false;
    auto count = [&](int card) {
        if (card >= 0 && card < kCardCount)
            ++seen[card];
        else
            outOfRange = true;
    };
    for (int c = 0; c < kColumnCount; ++c) {
        for (const TableCard& t : position.columns[c])
            count(t.card);
        if (std::string fault = checkColumn(position.columns[c], c); !fault.empty())
            return fault;
    }
    for (int card : position.stock)
        count(card);
    for (int card : position.waste)
        count(card);
    for (int f = 0; f < kFoundationCount; ++f) {
        for (int card : position.foundations[f])
            count(card);
        if (std::string fault = checkFoundation(position.foundations[f], f); !fault.empty())
            return fault;
    }
    if (outOfRange)
        return "a card code outside 0..51";
    for (int card = 0; card < kCardCount; ++card) {
        // This also catches two foundations of one suit, since both would hold the same ace.
        if (seen[card] != 1)
            return cardToken(card) + (seen[card] == 0 ? " is missing" : " appears more than once");
    }
    return {};
}

}  // namespace solver
