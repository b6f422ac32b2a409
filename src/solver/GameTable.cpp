/*
 * Plays moves on its own copy of a position and answers each with an empty string or the reason it
 * is refused. The pile codes of a move sort it into a draw, a reset, a single card off the waste
 * or a foundation, or a run off a column. Each kind is tested in full before a pile changes, so a
 * refused move leaves the table as it was. checkSolution feeds a whole list through one table,
 * stops at the first fault and asks for a win only after the last move.
 */
#include "solver/GameTable.h"

#include <algorithm>
#include <optional>

#include "solver/Cards.h"

namespace solver {
namespace {

bool isFoundation(int pile) {
    return pile >= kFirstFoundationPile && pile < kFirstColumnPile;
}
bool isColumn(int pile) {
    return pile >= kFirstColumnPile && pile < kFirstColumnPile + kColumnCount;
}

}  // namespace

GameTable::GameTable(const Deal& deal, int drawCount) : GameTable(dealtPosition(deal, drawCount)) {}

GameTable::GameTable(const Position& position)
    : drawCount_(position.drawCount),
      stock_(position.stock),
      waste_(position.waste),
      foundations_(position.foundations),
      columns_(position.columns) {}

// An empty pile goes to the rules as nullopt, so they decide what may open it. Stock and waste
// codes match neither range and take nothing here; draw and reset fill those piles.
bool GameTable::canLay(int card, int pile) const {
    if (isFoundation(pile)) {
        const std::vector<int>& f = foundations_[pile - kFirstFoundationPile];
        return cardrules::FitsFoundation(ruleCard(card),
                                         f.empty() ? std::nullopt : std::optional(ruleCard(f.back())));
    }
    if (isColumn(pile)) {
        const std::vector<TableCard>& c = columns_[pile - kFirstColumnPile];
        return cardrules::FitsColumn(ruleCard(card),
                                     c.empty() ? std::nullopt : std::optional(ruleCard(c.back().card)));
    }
    return false;
}

bool GameTable::won() const {
    // Only sizes are compared, since canLay already holds each laid card to the foundation's
    // rules.
    return std::all_of(foundations_.begin(), foundations_.end(),
                       [](const auto& f) { return f.size() == cardrules::kRanksPerSuit; });
}

std::string GameTable::draw(int count) {
    if (stock_.empty())
        return "draw from an empty stock";
    // The last draw may be short: drawing three with two cards left, the move must say 2, not 3.
    int expected = std::min<int>(drawCount_, static_cast<int>(stock_.size()));
    if (count != expected)
        return "draw of " + std::to_string(count) + " cards, the stock gives " + std::to_string(expected);
    // The stock's top card is turned first, so the last one taken ends on the waste's top.
    for (int k = 0; k < count; ++k) {
        waste_.push_back(stock_.back());
        stock_.pop_back();
    }
    return {};
}

std::string GameTable::reset(int count) {
    if (!stock_.empty())
        return "reset while the stock still holds cards";
    if (waste_.empty())
        return "reset with an empty waste";
    if (count != static_cast<int>(waste_.size()))
        return "reset count differs from the waste";
    // Reversing the waste puts its bottom card on top of the stock, so the next pass draws in the
    // same order: waste 5, 9, 7 becomes stock 7, 9, 5 and 5 comes out first.
    stock_.assign(waste_.rbegin(), waste_.rend());
    waste_.clear();
    return {};
}

std::string GameTable::moveToPile(int card, int to) {
    if (!canLay(card, to))
        return "card " + cardToken(card) + " does not fit pile " + std::to_string(to);
    if (isFoundation(to)) {
        foundations_[to - kFirstFoundationPile].push_back(card);
    } else {
        columns_[to - kFirstColumnPile].push_back({card, true});
    }
    return {};
}

std::string GameTable::apply(const GameMove& m) {
    if (m.from == kStockPile && m.to == kWastePile)
        return draw(m.count);
    if (m.from == kWastePile && m.to == kStockPile)
        return reset(m.count);
    // Draw and reset have returned by now, so any other move onto the stock or waste is refused
    // here.
    if (m.to == m.from || !(isFoundation(m.to) || isColumn(m.to)))
        return "bad target pile";
    if (m.from == kWastePile || isFoundation(m.from)) {
        std::vector<int>& source =
            m.from == kWastePile ? waste_ : foundations_[m.from - kFirstFoundationPile];
        if (m.count != 1)
            return "only one card leaves the waste or a foundation";
        if (source.empty())
            return "move from an empty pile";
        std::string fault = moveToPile(source.back(), m.to);
        // The card leaves its source only once the target has taken it; a refusal must not lose
        // it.
        if (fault.empty())
            source.pop_back();
        return fault;
    }
    if (!isColumn(m.from))
        return "bad source pile";
    std::vector<TableCard>& source = columns_[m.from - kFirstColumnPile];
    if (m.count < 1 || m.count > static_cast<int>(source.size()))
        return "column holds too few cards";
    if (isFoundation(m.to) && m.count != 1)
        return "several cards onto a foundation";
    // The range check above keeps this subtraction from wrapping. With 5 cards and a count of 2,
    // base is 3 and the run is cards 3 and 4.
    size_t base = source.size() - static_cast<size_t>(m.count);
    for (size_t k = base; k < source.size(); ++k) {
        if (!source[k].faceUp)
            return "moving a face-down card";
        // The run's first card is not compared with the one beneath it, which stays behind.
        if (k > base && !stacksOn(source[k].card, source[k - 1].card))
            return "moved cards are not a run";
    }
    if (!canLay(source[base].card, m.to)) {
        return "card " + cardToken(source[base].card) + " does not fit pile " + std::to_string(m.to);
    }
    std::vector<TableCard> run(source.begin() + static_cast<long>(base), source.end());
    source.resize(base);
    // The card uncovered by the run turns face up as part of the same move, so no separate move
    // exists for it.
    if (!source.empty())
        source.back().faceUp = true;
    if (isFoundation(m.to)) {
        foundations_[m.to - kFirstFoundationPile].push_back(run.front().card);
    } else {
        std::vector<TableCard>& target = columns_[m.to - kFirstColumnPile];
        target.insert(target.end(), run.begin(), run.end());
    }
    return {};
}

std::string checkSolution(const Deal& deal, int drawCount, const std::vector<GameMove>& moves) {
    return checkSolution(dealtPosition(deal, drawCount), moves);
}

std::string checkSolution(const Position& position, const std::vector<GameMove>& moves) {
    GameTable table(position);
    for (size_t i = 0; i < moves.size(); ++i) {
        std::string fault = table.apply(moves[i]);
        if (!fault.empty())
            return "move " + std::to_string(i + 1) + " (" + toString(moves[i]) + "): " + fault;
    }
    // A win reached midway does not count if later moves take a card back off a foundation.
    if (!table.won())
        return "moves end without a win";
    return {};
}

}  // namespace solver
