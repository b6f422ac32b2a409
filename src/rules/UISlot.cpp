/*
 * Provides the card list of a pile and the steps that move cards between piles. The state goes
 * from none to drag, drop and back for a gesture, or from none to animation and back for a flight
 * started by MoveCard. Clicks and drag starts are turned from a card into an index before they
 * reach the virtual handlers. Dragged cards live in moveCtrl and are missing from cardList until
 * they are dropped or returned, while flying cards are in both.
 */
#include "rules/UISlot.h"

#include <cmath>

#include "rules/DataSolitaireRule.h"
#include "rules/TableHost.h"
#include "table/Durations.h"
#include "table/Layout.h"
#include "table/PileLayout.h"

namespace rules {

TableHost& UISlot::host() const {
    return rule_.host();
}

void UISlot::Init(int uniqueCode, int slotType) {
    uc = uniqueCode;
    type = slotType;
    moveCtrl = MoveControl();
    moveCtrl.sourceSlot = this;
    slotState = SlotState::none;
    correctionFactor = host().GetLayoutScale().CorrectionFactor();
}

void UISlot::OnCardDrag(UICard& card, int index) {
    if (!IsIdle() || !card.flip) {
        return;
    }
    slotState = SlotState::drag;
    // With 6 cards, index 4 takes the top 2.
    moveCtrl.SetCardList(PopCards(Count() - index));
    // A card still closing up or being dealt would keep flying away from the finger.
    for (UICard* held : moveCtrl.cardList) {
        held->StopFlight();
    }
}

void UISlot::OnCardDraging(UICard& card, engine::Vec2 delta) {
    if (slotState == SlotState::drag && card.flip) {
        moveCtrl.NormalMove(delta);
    }
}

void UISlot::MovingCard(const std::vector<engine::Vec2>& positions, bool /*isundo*/) {
    moveCtrl.SmartMove(positions, table::Durations::kMoveCard, [this] { FinishArrival(); });
}

void UISlot::AddCard(UICard* card) {
    // Taking a card out does not clear this, so a held card still refers to the pile it came from.
    card->parentSlot = this;
    cardList.push_back(card);
}

void UISlot::AddCards(const std::vector<UICard*>& cards) {
    for (UICard* card : cards) {
        // The qualified call skips overrides of AddCard, so a column records its open cards once
        // per batch.
        UISlot::AddCard(card);
    }
}

std::vector<engine::Vec2> UISlot::GetEmptyPosition(int num) const {
    return std::vector<engine::Vec2>(static_cast<size_t>(std::max(num, 0)), GetPosition());
}

void UISlot::SetRefresh() {
    const engine::Vec2 base = GetPosition();
    for (size_t i = 0; i < cardList.size(); ++i) {
        cardList[i]->SetPosition(base);
        cardList[i]->SetToLast();
        cardList[i]->SetCardActive(i + 1 == cardList.size());
    }
}

bool UISlot::IsOverlap(const UICard& card) const {
    const engine::Vec2 at = cardList.empty() ? GetPosition() : cardList.back()->GetPosition();
    const engine::Vec2 p = card.GetPosition();
    return std::fabs(p.y - at.y) < table::Layout::kOverlapHeight &&
           std::fabs(p.x - at.x) < table::Layout::kOverlapWidth;
}

UICard* UISlot::Pop() {
    if (cardList.empty()) {
        return nullptr;
    }
    UICard* top = cardList.back();
    cardList.pop_back();
    return top;
}

// All or nothing: a count below 1 or above the pile's size returns an empty list and changes
// nothing. Cards keep their order from bottom to top, so taking 2 from a, b, c gives b, c.
std::vector<UICard*> UISlot::PopCards(int num) {
    if (num <= 0 || num > Count()) {
        return {};
    }
    std::vector<UICard*> taken(cardList.end() - num, cardList.end());
    cardList.resize(cardList.size() - static_cast<size_t>(num));
    return taken;
}

UICard* UISlot::Peek() const {
    return cardList.empty() ? nullptr : cardList.back();
}

cardrules::Pile UISlot::Kind() const {
    switch (type) {
        case CardAnchor::DECK_SLOT_TYPE:
            return cardrules::Pile::stock;
        case CardAnchor::DRAW_SLOT_TYPE:
            return cardrules::Pile::waste;
        case CardAnchor::WIN_SLOT_TYPE:
            return cardrules::Pile::foundation;
        default:
            return cardrules::Pile::column;
    }
}

std::optional<cardrules::Card> UISlot::TopRuleCard() const {
    if (const UICard* top = Peek()) {
        return RuleCard(*top);
    }
    return std::nullopt;
}

std::vector<UICard*> UISlot::PeekCards(int num) const {
    if (num <= 0 || num > Count()) {
        return {};
    }
    return std::vector<UICard*>(cardList.end() - num, cardList.end());
}

// Gives -1 for a card held in a drag, since PopCards took it out of the list.
int UISlot::IndexOf(const UICard& card) const {
    for (size_t i = 0; i < cardList.size(); ++i) {
        if (cardList[i]->uc == card.uc) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void UISlot::OnUICardClick(UICard& card) {
    const int index = IndexOf(card);
    if (index >= 0) {
        OnCardClick(card, index);
    }
}

void UISlot::OnUICardDrag(UICard& card) {
    const int index = IndexOf(card);
    if (index >= 0) {
        OnCardDrag(card, index);
    }
}

void UISlot::OnUICardDraging(UICard& card, engine::Vec2 delta) {
    // No index is looked up here or in OnUICardDrop: a held card is not in cardList and would be
    // ignored.
    OnCardDraging(card, delta);
}

void UISlot::OnUICardDrop(UICard& card) {
    OnCardDrop(card);
}

void UISlot::MoveCard(UICard* card, bool isundo) {
    slotState = SlotState::animation;
    host().SetCanClick(false);
    moveCtrl.SetCardList(card);
    // Places are worked out before the card joins, as a column spaces arrivals after the cards it
    // already holds. MovingCard must then free the slot and the clicks when the flight ends, as
    // FinishArrival does.
    const std::vector<engine::Vec2> positions = GetEmptyPosition(1);
    AddCard(card);
    MovingCard(positions, isundo);
}

void UISlot::MoveCard(const std::vector<UICard*>& cards, bool isundo) {
    slotState = SlotState::animation;
    host().SetCanClick(false);
    moveCtrl.SetCardList(cards);
    const std::vector<engine::Vec2> positions = GetEmptyPosition(static_cast<int>(cards.size()));
    AddCards(cards);
    MovingCard(positions, isundo);
}

engine::Vec2 UISlot::GetPosition() const {
    engine::Vec2 anchor;
    if (parentTrans && rule_.tableTrans) {
        anchor = table::PileLayout::AnchorInTable(*parentTrans, *rule_.tableTrans);
    }
    return table::PileLayout::BasePosition(anchor, correctionFactor);
}

void UISlot::SetParent(engine::Node* parent) {
    parentTrans = parent;
}

void UISlot::FinishArrival() {
    SetRefresh();
    slotState = SlotState::none;
    host().SetCanClick(true);
}

void UISlot::RecordMove(int to, int count, bool flip, int units) {
    // The same units go into the history and the score, so an undo can subtract them.
    rule_.history.Add(CreateMove(uc, to, count, flip, units, true));
    host().AddScore(units, true);
    host().AddMove(1);
}

void UISlot::ResolveDrop(UICard& /*card*/) {
    if (slotState != SlotState::drag || moveCtrl.cardList.empty()) {
        return;
    }
    slotState = SlotState::drop;
    UICard* lowest = moveCtrl.cardList.front();
    UISlot* target = rule_.GetDropSlot(*lowest);
    const int count = static_cast<int>(moveCtrl.cardList.size());
    // A foundation takes one card at a time, so a longer run goes back.
    if (target && target->type == CardAnchor::WIN_SLOT_TYPE && count > 1) {
        target = nullptr;
    }
    if (!target) {
        ReturnHeldCards();
        return;
    }
    if (target->type == CardAnchor::WIN_SLOT_TYPE) {
        target->PlayParticle(lowest->suit);
        host().PlayAudio("se_placewincard");
    } else {
        host().PlayAudio("se_placecard");
    }
    // Must run before the held list is emptied and before OnCardMoved turns the new top, because
    // DropTurnsCard and DropUnits read that state.
    RecordMove(target->uc, count, DropTurnsCard(), DropUnits(*target));
    const std::vector<UICard*> held = std::move(moveCtrl.cardList);
    moveCtrl.cardList.clear();
    // A drop places the cards at once with no flight, so the target does not become busy and
    // clicks stay as they were.
    target->AddCards(held);
    target->SetRefresh();
    OnCardMoved();
    slotState = SlotState::none;
}

void UISlot::ReturnHeldCards() {
    const std::vector<engine::Vec2> places = GetEmptyPosition(static_cast<int>(moveCtrl.cardList.size()));
    AddCards(moveCtrl.cardList);
    // The cards are back in the list already, but the pile stays in its drop state until they
    // land, which keeps it busy.
    moveCtrl.ReverseMove(places, table::Durations::kDropReturn, [this] {
        SetRefresh();
        slotState = SlotState::none;
    });
}

}  // namespace rules
