/*
 * Copies the card table into the solver's own position type. Only card codes and face-up flags are
 * taken, never card pointers, so the result doesn't change when the table does. Each pile keeps
 * the order of its slot's card list.
 */
#include "game/TablePosition.h"

#include "rules/DataSolitaireRule.h"

namespace game {
namespace {

std::vector<int> CodesOf(const rules::UISlot& slot) {
    std::vector<int> codes;
    codes.reserve(slot.cardList.size());
    for (const table::UICard* card : slot.cardList) {
        codes.push_back(card->uc);
    }
    return codes;
}

}  // namespace

solver::Position PositionOf(const rules::DataSolitaireRule& rule, bool draw3) {
    solver::Position position;
    position.drawCount = draw3 ? 3 : 1;
    position.stock = CodesOf(*rule.deckSlot);
    position.waste = CodesOf(*rule.drawSlot);
    // Stops at the shorter of the two sides; piles without a matching slot stay empty.
    for (size_t k = 0; k < position.foundations.size() && k < rule.winSlot.size(); ++k) {
        position.foundations[k] = CodesOf(*rule.winSlot[k]);
    }
    for (size_t i = 0; i < position.columns.size() && i < rule.playSlot.size(); ++i) {
        // Columns alone carry the flip flag.
        for (const table::UICard* card : rule.playSlot[i]->cardList) {
            position.columns[i].push_back({card->uc, card->flip});
        }
    }
    return position;
}

}  // namespace game
