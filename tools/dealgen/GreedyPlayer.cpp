/*
 * Plays a deal by fixed priorities with no lookahead or undo, asking each move finder in turn and
 * applying the first move offered. The finders only read the table, and the main loop alone
 * changes it. Cards are never taken back from a foundation, so the outcome depends on the deal
 * alone.
 */
#include "dealgen/GreedyPlayer.h"

#include <optional>

#include "solver/Cards.h"
#include "solver/GameTable.h"

namespace dealgen {

using namespace solver;
namespace {

// Column tops are tried before the waste top, and lower column numbers win ties.
std::optional<GameMove> foundationMove(const GameTable& t) {
    for (int c = 0; c < kColumnCount; ++c) {
        const auto& column = t.column(c);
        if (column.empty())
            continue;
        for (int f = 0; f < kFoundationCount; ++f) {
            if (t.canLay(column.back().card, kFirstFoundationPile + f)) {
                return GameMove{kFirstColumnPile + c, kFirstFoundationPile + f, 1};
            }
        }
    }
    if (t.waste().empty())
        return std::nullopt;
    for (int f = 0; f < kFoundationCount; ++f) {
        if (t.canLay(t.waste().back(), kFirstFoundationPile + f))
            return GameMove{kWastePile, kFirstFoundationPile + f, 1};
    }
    return std::nullopt;
}

std::optional<GameMove> turningMove(const GameTable& t) {
    for (int c = 0; c < kColumnCount; ++c) {
        const auto& column = t.column(c);
        size_t base = 0;
        // Counts the face-down cards, which leaves base at the lowest face-up card.
        while (base < column.size() && !column[base].faceUp)
            ++base;
        // A column with nothing face down gains nothing here, and skipping it also stops a king
        // from wandering between empty columns.
        if (base == 0 || base == column.size())
            continue;
        for (int target = 0; target < kColumnCount; ++target) {
            if (target != c && t.canLay(column[base].card, kFirstColumnPile + target)) {
                // The whole face-up run moves: with 3 cards down and 2 up, base is 3 and the count
                // is 2, which exposes a face-down card.
                return GameMove{kFirstColumnPile + c, kFirstColumnPile + target,
                                static_cast<int>(column.size() - base)};
            }
        }
    }
    return std::nullopt;
}

std::optional<GameMove> wastePlay(const GameTable& t) {
    if (t.waste().empty())
        return std::nullopt;
    for (int c = 0; c < kColumnCount; ++c) {
        if (t.canLay(t.waste().back(), kFirstColumnPile + c))
            return GameMove{kWastePile, kFirstColumnPile + c, 1};
    }
    return std::nullopt;
}

}  // namespace

bool greedyPlayerWins(const Deal& deal) {
    GameTable table(deal, 1);
    int idleDraws = 0;
    while (!table.won()) {
        std::optional<GameMove> move = foundationMove(table);
        if (!move)
            move = turningMove(table);
        if (!move)
            move = wastePlay(table);
        if (move) {
            idleDraws = 0;
        } else {
            // A full pass through stock and waste without a play means it is stuck.
            int talon = static_cast<int>(table.stock().size() + table.waste().size());
            // The reset takes a turn too, hence the + 1: with 24 cards, 24 draws and a reset make
            // 25 idle turns, and the 26th in a row gives up.
            if (talon == 0 || ++idleDraws > talon + 1)
                return false;
            // The talon is not empty here, so an empty stock means the waste has cards to turn
            // back over.
            move = table.stock().empty()
                       ? GameMove{kWastePile, kStockPile, static_cast<int>(table.waste().size())}
                       : GameMove{kStockPile, kWastePile, 1};
        }
        table.apply(*move);
    }
    return true;
}

}  // namespace dealgen
