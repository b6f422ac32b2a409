/*
 * Runs a column: which cards a tap takes, how the cards are spaced, and what the pile records
 * about its face-up run. OpenCardList is refreshed by adding cards or by OnCardMoved, but not by
 * taking cards away, so between the two it still describes the column before the move. Scoring
 * uses that gap, and so RecordMove must come before OnCardMoved.
 */
#include "rules/UIPlaySlot.h"

#include "rules/DataSolitaireRule.h"
#include "rules/TableHost.h"
#include "table/Durations.h"
#include "table/PileLayout.h"

namespace rules {

void UIPlaySlot::Init(int uniqueCode, int slotType) {
    const table::LayoutScale layout = host().GetLayoutScale();
    flipCardSpace = layout.FlipCardSpace();
    unflipCardSpace = layout.UnflipCardSpace();
    UISlot::Init(uniqueCode, slotType);
}

void UIPlaySlot::OnCardClick(UICard& card, int index) {
    if (!card.flip || !IsIdle()) {
        return;
    }
    // Only the top card on its own asks GetAvailableSlot; a longer run asks GetAvailablePlaySlot
    // instead. With 7 cards, index 4 takes n = 3.
    UISlot* target = index == Count() - 1 ? rule_.GetAvailableSlot(card) : rule_.GetAvailablePlaySlot(card);
    const int n = Count() - index;
    if (!target) {
        UICard::PlayShake(PeekCards(n));
        return;
    }
    // The cards are taken first, because RunOf and DropTurnsCard look at what is left in cardList.
    std::vector<UICard*> cards = PopCards(n);
    const int units =
        cardrules::MoveUnits(cardrules::Pile::column, target->Kind(), cardrules::Gesture::tap, RunOf(card));
    RecordMove(target->uc, n, DropTurnsCard(), units);
    target->MoveCard(cards, false);
    OnCardMoved();
}

// For two face-down cards under 9, 8, 7, a run led by the 9 is whole and leaves cards; one led by
// the 8 is not whole.
cardrules::Run UIPlaySlot::RunOf(const UICard& lowest) const {
    return {.whole = OpenCardList.empty() || OpenCardList.front() == &lowest,
            .ledByKing = lowest.rank == cardrules::kKing,
            .leavesCards = !cardList.empty()};
}

int UIPlaySlot::DropUnits(const UISlot& target) const {
    return cardrules::MoveUnits(cardrules::Pile::column, target.Kind(), cardrules::Gesture::drag,
                                RunOf(*moveCtrl.cardList.front()));
}

bool UIPlaySlot::DropTurnsCard() const {
    return !cardList.empty() && !cardList.back()->flip;
}

void UIPlaySlot::MovingCard(const std::vector<engine::Vec2>& positions, bool isundo) {
    moveCtrl.SmartMove(positions, table::Durations::kMoveCard, [this, isundo] {
        FinishArrival();
        if (!isundo) {
            host().PlayAudio("se_placecard");
        }
    });
}

void UIPlaySlot::OnCardMoved() {
    if (UICard* top = Peek()) {
        top->Flip(true, true, table::Durations::kTurnHalf);
    }
    RecordOpenCard();
}

void UIPlaySlot::AddCard(UICard* card) {
    UISlot::AddCard(card);
    RecordOpenCard();
}

void UIPlaySlot::AddCards(const std::vector<UICard*>& cards) {
    UISlot::AddCards(cards);
    RecordOpenCard();
}

std::vector<bool> UIPlaySlot::Faces() const {
    std::vector<bool> faces;
    faces.reserve(cardList.size());
    for (const UICard* c : cardList) {
        faces.push_back(c->flip);
    }
    return faces;
}

// Reads the faces of the cards already here, so it must run before the new ones are added.
std::vector<engine::Vec2> UIPlaySlot::GetEmptyPosition(int num) const {
    return table::PileLayout::ColumnArrivals(GetPosition(), Faces(), num, flipCardSpace, unflipCardSpace);
}

void UIPlaySlot::SetRefresh() {
    const std::vector<engine::Vec2> places =
        table::PileLayout::ColumnPlaces(GetPosition(), Faces(), flipCardSpace, unflipCardSpace);
    for (size_t i = 0; i < cardList.size(); ++i) {
        cardList[i]->SetPosition(places[i]);
        cardList[i]->SetToLast();
        cardList[i]->SetCardActive(true);
    }
}

bool UIPlaySlot::CanDropCard(const UICard& card) const {
    // A column being dragged from is not idle either, so held cards cannot land on their source.
    if (!IsIdle()) {
        return false;
    }
    return cardrules::FitsColumn(RuleCard(card), TopRuleCard());
}

void UIPlaySlot::RecordOpenCard() {
    // Outside normal play the old list is kept and no auto-play check is made.
    if (host().IsAutoPlay() || host().IsWin() || !host().IsPlayingGame()) {
        return;
    }
    OpenCardList.clear();
    for (UICard* c : cardList) {
        if (c->flip) {
            OpenCardList.push_back(c);
        }
    }
    host().CheckForAutoPlay();
}

UICard* UIPlaySlot::GetTopOpenCard() const {
    for (UICard* c : cardList) {
        if (c->flip) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace rules
