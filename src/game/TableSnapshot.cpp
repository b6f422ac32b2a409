/*
 * Copies the card table into a value that can be compared and kept apart from the live cards. The
 * rule's slots are read once, pile by pile, so the call must not overlap a change to the table.
 */
#include "game/TableSnapshot.h"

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

TableSnapshot SnapshotOf(const rules::DataSolitaireRule& rule, bool draw3) {
    TableSnapshot table;
    table.drawCount = draw3 ? 3 : 1;
    // The deck and draw slots are dereferenced unchecked, so both must exist by now.
    table.stock = CodesOf(*rule.deckSlot);
    table.waste = CodesOf(*rule.drawSlot);
    for (size_t k = 0; k < table.foundations.size() && k < rule.winSlot.size(); ++k) {
        table.foundations[k] = CodesOf(*rule.winSlot[k]);
    }
    // A table with fewer slots than columns leaves the remaining columns empty.
    for (size_t i = 0; i < table.columns.size() && i < rule.playSlot.size(); ++i) {
        for (const table::UICard* card : rule.playSlot[i]->cardList) {
            table.columns[i].push_back({card->uc, card->flip});
        }
    }
    return table;
}

}  // namespace game
