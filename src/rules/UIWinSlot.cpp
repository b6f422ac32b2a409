/*
 * Runs a foundation pile, from lifting its top card to the win test after an arrival. A tap is
 * resolved in OnCardClick, which pops the card, records the move and passes the card to the
 * target's MoveCard. A drag goes through the base class, which takes the score from DropUnits.
 * Arrivals end in the callback of MovingCard.
 */
#include "rules/UIWinSlot.h"

#include "rules/DataSolitaireRule.h"
#include "rules/TableHost.h"
#include "table/Durations.h"

namespace rules {

void UIWinSlot::OnCardClick(UICard& card, int /*index*/) {
    if (!card.flip || !IsIdle() || Peek() != &card) {
        return;
    }
    UISlot* target = rule_.GetAvailableSlot(card);
    if (!target) {
        return;
    }
    UICard* top = Pop();
    RecordMove(target->uc, 1, false,
               cardrules::MoveUnits(cardrules::Pile::foundation, target->Kind(), cardrules::Gesture::tap));
    target->MoveCard(top, false);
    OnCardMoved();
}

void UIWinSlot::OnCardDrag(UICard& card, int index) {
    UISlot::OnCardDrag(card, index);
    // The held card has left the pile, so Peek() is now the card beneath it, which the lifted card
    // no longer covers.
    if (slotState == SlotState::drag && Peek()) {
        Peek()->SetCardActive(true);
    }
}

int UIWinSlot::DropUnits(const UISlot& target) const {
    return cardrules::MoveUnits(cardrules::Pile::foundation, target.Kind(), cardrules::Gesture::drag);
}

void UIWinSlot::MovingCard(const std::vector<engine::Vec2>& positions, bool isundo) {
    moveCtrl.SmartMove(positions, table::Durations::kMoveCard, [this, isundo] {
        FinishArrival();
        // An undone move lands without sound or effect.
        if (!isundo && Peek()) {
            host().PlayAudio("se_placewincard");
            PlayParticle(Peek()->suit);
        }
    });
}

void UIWinSlot::OnCardMoved() {
    if (Peek()) {
        Peek()->SetCardActive(true);
    }
}

void UIWinSlot::AddCard(UICard* card) {
    UISlot::AddCard(card);
    host().CheckAndShowWin();
}

void UIWinSlot::AddCards(const std::vector<UICard*>& cards) {
    UISlot::AddCards(cards);
    host().CheckAndShowWin();
}

bool UIWinSlot::CanDropCard(const UICard& card) const {
    // A held or arriving card is not on the pile yet: a busy foundation would be judged without it.
    if (!IsIdle()) {
        return false;
    }
    return cardrules::FitsFoundation(RuleCard(card), TopRuleCard());
}

void UIWinSlot::PlayParticle(int suit) {
    // suitInSlot starts at 0 and SetParticleParent leaves it so: a first landing of suit 3
    // replaces the idle effect with a new one, and the next of suit 3 replays that one.
    if (suit == suitInSlot && uiPokerDown) {
        uiPokerDown->Play();
        return;
    }
    uiPokerDown = table::UIPokerDown::Create(parentTrans ? parentTrans : rule_.tableTrans, suit, true);
    suitInSlot = suit;
}

void UIWinSlot::SetParticleParent(engine::Node* parent, int i) {
    if (!uiPokerDown) {
        uiPokerDown = table::UIPokerDown::Create(parent, i + 1, false);
    } else {
        uiPokerDown->SetParent(parent);
    }
}

}  // namespace rules
