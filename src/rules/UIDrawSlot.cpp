/*
 * Keeps the waste as a fan running left from its base, with the top card at the right end.
 * Arriving cards push the older ones left in MovingCard, and OnCardMoved closes the gap when the
 * top card leaves. SetRefresh only decides which cards show, so places must be set by those two or
 * by SetRefreshPos. The stock depends on this pile to end its lock after a draw.
 */
#include "rules/UIDrawSlot.h"

#include "rules/DataSolitaireRule.h"
#include "rules/TableHost.h"
#include "table/Durations.h"
#include "table/PileLayout.h"

namespace rules {

void UIDrawSlot::Init(int uniqueCode, int slotType) {
    cardSpace = host().GetLayoutScale().CardSpace();
    UISlot::Init(uniqueCode, slotType);
}

void UIDrawSlot::OnCardClick(UICard& card, int /*index*/) {
    if (!card.flip || !IsIdle() || Peek() != &card) {
        return;
    }
    UISlot* target = rule_.GetAvailableSlot(card);
    if (!target) {
        card.PlayShake();
        return;
    }
    UICard* top = Pop();
    RecordMove(target->uc, 1, false,
               cardrules::MoveUnits(cardrules::Pile::waste, target->Kind(), cardrules::Gesture::tap));
    target->MoveCard(top, false);
    OnCardMoved();
}

void UIDrawSlot::OnCardDrag(UICard& card, int index) {
    if (index == Count() - 1) {
        UISlot::OnCardDrag(card, index);
    }
}

int UIDrawSlot::DropUnits(const UISlot& target) const {
    return cardrules::MoveUnits(cardrules::Pile::waste, target.Kind(), cardrules::Gesture::drag);
}

// The new cards are already in cardList, so total includes them. With 5 cards and 1 arriving,
// total is 6: the old top, index 4, moves one step left and index 3 two steps.
void UIDrawSlot::MovingCard(const std::vector<engine::Vec2>& positions, bool /*isundo*/) {
    const engine::Vec2 base = GetPosition();
    const int arriving = static_cast<int>(moveCtrl.cardList.size());
    const int total = Count();
    if (arriving == 1 && total > 1) {
        cardList[total - 2]->Move({base.x - cardSpace, base.y}, table::Durations::kToWaste);
    }
    if ((arriving == 1 || arriving == 2) && total > 2) {
        cardList[total - 3]->Move({base.x - 2 * cardSpace, base.y}, table::Durations::kToWaste);
    }
    moveCtrl.SmartMove(positions, table::Durations::kToWaste, [this] {
        if (host().IsDraw3Card()) {
            const engine::Vec2 at = GetPosition();
            // Everything below the top three is tucked under the leftmost place; with 7 cards that
            // is indexes 0 to 3.
            for (int i = 0; i + 3 < Count(); ++i) {
                cardList[i]->SetPosition({at.x - 2 * cardSpace, at.y});
            }
        }
        SetRefresh();
        slotState = SlotState::none;
        // The stock locked itself for this flight in its OnCardClick; without this line no further
        // card could be drawn.
        rule_.deckSlot->slotState = SlotState::none;
        host().SetCanClick(true);
    });
}

void UIDrawSlot::OnCardMoved() {
    SetRefresh();
    if (host().IsDraw3Card() && !host().IsAutoPlay()) {
        host().CheckForAutoPlay();
    }
    const engine::Vec2 base = GetPosition();
    // Only two cards need to move: the next one below already lies two steps left.
    if (Count() > 0) {
        cardList[Count() - 1]->Move(base, table::Durations::kWasteClose);
    }
    if (Count() > 1) {
        cardList[Count() - 2]->Move({base.x - cardSpace, base.y}, table::Durations::kWasteClose);
    }
}

std::vector<engine::Vec2> UIDrawSlot::GetEmptyPosition(int num) const {
    return table::PileLayout::WasteArrivals(GetPosition(), num, cardSpace);
}

void UIDrawSlot::SetRefresh() {
    for (int i = 0; i < Count(); ++i) {
        cardList[i]->SetCardActive(table::PileLayout::WasteCardShown(i, Count()));
    }
    if (rule_.deckSlot) {
        rule_.deckSlot->RefreshResetArrow();
    }
}

void UIDrawSlot::SetRefreshPos() {
    const std::vector<engine::Vec2> fan = table::PileLayout::WasteFan(GetPosition(), Count(), cardSpace);
    for (int i = 0; i < Count(); ++i) {
        cardList[i]->SetPosition(fan[i]);
        cardList[i]->SetToLast();
    }
}

}  // namespace rules
