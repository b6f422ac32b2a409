/*
 * Moves cards between the stock and the waste and records each transfer as one move worth no
 * points. A tap locks the stock and passes the drawn cards to the waste, whose arrival callback
 * unlocks both piles. A reset instead flies the cards here and unlocks the stock from its own
 * callback.
 */
#include "rules/UIDeckSlot.h"

#include <algorithm>

#include "engine/Log.h"
#include "rules/DataSolitaireRule.h"
#include "rules/TableHost.h"
#include "table/Durations.h"

namespace rules {

void UIDeckSlot::OnCardClick(UICard& card, int /*index*/) {
    // The empty check also keeps Draw1Card from using a null card from Pop.
    if (!rule_.drawSlot->IsIdle() || cardList.empty() || !IsIdle()) {
        return;
    }
    slotState = SlotState::animation;
    if (host().IsDraw3Card()) {
        Draw3Card(card);
    } else {
        Draw1Card(card);
    }
}

void UIDeckSlot::SetRefresh() {
    UISlot::SetRefresh();
    RefreshResetArrow();
}

void UIDeckSlot::RefreshResetArrow() {
    if (engine::Node* arrow = parentTrans ? parentTrans->FindDeep("imgReset") : nullptr) {
        arrow->SetActive(cardList.empty() && rule_.drawSlot && rule_.drawSlot->Count() > 0);
    }
}

void UIDeckSlot::Draw1Card(UICard& /*card*/) {
    host().PlayAudio("se_drawcard1");
    UICard* top = Pop();
    // Shows the next stock card. The arrow is worked out again when the waste refreshes on
    // arrival, as the drawn card is not counted there yet.
    SetRefresh();
    top->Flip(true, false);
    rule_.history.Add(CreateMove(CardAnchor::DECK_SLOT_UC, CardAnchor::DRAW_SLOT_UC, 1, false, 0, true));
    host().AddMove(1);
    rule_.drawSlot->MoveCard(top, false);
}

void UIDeckSlot::Draw3Card(UICard& /*card*/) {
    host().PlayAudio("se_drawcard3");
    const int n = std::min(3, Count());
    std::vector<UICard*> cards = PopCards(n);
    SetRefresh();
    // With a, b, c on the stock and c on top, the waste receives c, b, a, just as three single
    // draws would leave it.
    std::reverse(cards.begin(), cards.end());
    for (UICard* c : cards) {
        c->SetCardActive(true);
        c->Flip(true, false);
        c->SetToLast();
    }
    rule_.history.Add(CreateMove(CardAnchor::DECK_SLOT_UC, CardAnchor::DRAW_SLOT_UC, n, false, 0, true));
    host().AddMove(1);
    rule_.drawSlot->MoveCard(cards, false);
}

void UIDeckSlot::AddDeckCard(std::vector<UICard*> cards) {
    slotState = SlotState::animation;
    for (UICard* c : cards) {
        c->Flip(false, false);
    }
    std::reverse(cards.begin(), cards.end());
    AddCards(cards);
    bool first = true;
    for (UICard* c : cards) {
        if (!c->IsCardActive()) {
            // Hidden waste cards do not fly; SetRefresh puts them in place at the end.
            continue;
        }
        std::function<void()> done;
        if (first) {
            done = [this] {
                SetRefresh();
                slotState = SlotState::none;
                engine::Log("AddDeckCard finish callback");
            };
            first = false;
        }
        c->Move(GetPosition(), table::Durations::kStockReset, 0, std::move(done));
    }
    // No card flew, so no callback will release the stock.
    if (first) {
        SetRefresh();
        slotState = SlotState::none;
    }
    rule_.history.Add(CreateMove(CardAnchor::DRAW_SLOT_UC, CardAnchor::DECK_SLOT_UC,
                                 static_cast<int>(cards.size()), false, 0, true));
    host().AddMove(1);
}

}  // namespace rules
