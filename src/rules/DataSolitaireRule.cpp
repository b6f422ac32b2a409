/*
 * Builds the piles and cards once, looks them up by code, picks target piles for a card and turns
 * the waste back into the stock. Init must run first, since the other methods use the host and the
 * typed pile pointers without null checks. The piles are owned by slots_, while deckSlot,
 * drawSlot, winSlot and playSlot only point into it. Cards are reached through raw pointers in
 * allCards, and references to their nodes are kept for the destructor. Clear empties the piles but
 * keeps these objects for the next game.
 */
#include "rules/DataSolitaireRule.h"

#include "engine/Log.h"
#include "table/Layout.h"

namespace rules {

DataSolitaireRule::~DataSolitaireRule() {
    // The cards' flights and the hints' timers call back into the table: they end with it.
    for (const auto* nodes : {&cardNodes_, &hintNodes_}) {
        for (const engine::Node::Ref& node : *nodes) {
            if (node) {
                node->Destroy();
            }
        }
    }
}

// Run this once per table: it appends to slots_, winSlot, playSlot, allCards and cardNodes_, so a
// second run would double them.
void DataSolitaireRule::Init(engine::Node* table, TableHost& host) {
    tableTrans = table;
    host_ = &host;
    history.SetHost(&host);
    auto deck = std::make_unique<UIDeckSlot>(*this);
    deck->Init(CardAnchor::DECK_SLOT_UC, CardAnchor::DECK_SLOT_TYPE);
    // The raw pointer is taken before the move into slots_, because the local unique_ptr is null
    // afterwards. The heap object stays put when slots_ grows, so the pointer remains valid.
    deckSlot = deck.get();
    slots_.push_back(std::move(deck));
    auto draw = std::make_unique<UIDrawSlot>(*this);
    draw->Init(CardAnchor::DRAW_SLOT_UC, CardAnchor::DRAW_SLOT_TYPE);
    drawSlot = draw.get();
    slots_.push_back(std::move(draw));
    for (int i = 0; i < winNum; ++i) {
        auto win = std::make_unique<UIWinSlot>(*this);
        win->Init(CardAnchor::WIN_SLOT1_UC + i, CardAnchor::WIN_SLOT_TYPE);
        winSlot.push_back(win.get());
        slots_.push_back(std::move(win));
    }
    for (int i = 0; i < playNum; ++i) {
        auto play = std::make_unique<UIPlaySlot>(*this);
        play->Init(CardAnchor::PLAY_SLOT1_UC + i, CardAnchor::PLAY_SLOT_TYPE);
        playSlot.push_back(play.get());
        slots_.push_back(std::move(play));
    }
    for (int suit = 1; suit <= suitNum; ++suit) {
        for (int rank = kAce; rank <= kKing; ++rank) {
            UICard* card = UICard::Create(table, host);
            // Suit 2 with rank 3 gets code 13 + 2 = 15. The loops create the codes 0 to 51 in
            // order, but a deal later reorders allCards, so a code is not an index into it.
            card->SetData(CardCode(suit, rank), suit, rank);
            allCards.push_back(card);
            cardNodes_.push_back(card->node()->GetRef());
        }
    }
}

// Valid codes are 0 to 12, and nothing here checks the range. Code 4 gives winSlot[4 - 2], the
// third foundation, and code 9 gives playSlot[9 - 6], the fourth column.
UISlot* DataSolitaireRule::GetSlotByUC(int uc) const {
    if (uc == CardAnchor::DECK_SLOT_UC) {
        return deckSlot;
    }
    if (uc == CardAnchor::DRAW_SLOT_UC) {
        return drawSlot;
    }
    if (uc < CardAnchor::PLAY_SLOT1_UC) {
        return winSlot[uc - CardAnchor::WIN_SLOT1_UC];
    }
    return playSlot[uc - CardAnchor::PLAY_SLOT1_UC];
}

SlotState DataSolitaireRule::GetSlotState(int uc) const {
    return GetSlotByUC(uc)->slotState;
}

// Leaves the move history and the hints still showing untouched. Cards held by a pile's moveCtrl
// are dropped too, so no pile refers to a card from the old game.
void DataSolitaireRule::Clear() {
    for (UICard* card : allCards) {
        card->StopAnimations();
        card->SetPosition(table::Layout::kOffScreen);
        card->Flip(false, false);
    }
    for (const auto& slot : slots_) {
        slot->slotState = SlotState::none;
        slot->cardList.clear();
        slot->moveCtrl.cardList.clear();
    }
    for (UIPlaySlot* play : playSlot) {
        play->OpenCardList.clear();
    }
    for (UIWinSlot* win : winSlot) {
        win->DeleteParticle();
    }
    deckSlot->RefreshResetArrow();
}

UICard* DataSolitaireRule::CardByCode(int uc) const {
    for (UICard* card : allCards) {
        if (card->uc == uc) {
            return card;
        }
    }
    return nullptr;
}

// Keeps the order of the codes. A code without a card is skipped, so the result can be shorter
// than the input.
std::vector<UICard*> DataSolitaireRule::GetCardFromUC(const std::vector<int>& codes) const {
    std::vector<UICard*> cards;
    cards.reserve(codes.size());
    for (int code : codes) {
        if (UICard* card = CardByCode(code)) {
            cards.push_back(card);
        }
    }
    return cards;
}

// Null when the card has no parent or its parent is not a UISlot.
UISlot* DataSolitaireRule::SlotOf(const UICard& card) {
    return dynamic_cast<UISlot*>(card.parentSlot);
}

// Foundations come before columns, so a column is returned only when no foundation takes the card.
// Callers test the type of the result and rely on this order.
UISlot* DataSolitaireRule::GetAvailableSlot(const UICard& card) const {
    for (UIWinSlot* win : winSlot) {
        if (win != card.parentSlot && win->CanDropCard(card)) {
            return win;
        }
    }
    return GetAvailablePlaySlot(card);
}

UISlot* DataSolitaireRule::GetAvailablePlaySlot(const UICard& card) const {
    for (UIPlaySlot* play : playSlot) {
        if (play != card.parentSlot && play->CanDropCard(card)) {
            return play;
        }
    }
    return nullptr;
}

// Unlike GetAvailableSlot, this needs the card to overlap the pile and tries columns first, so a
// column wins when both kinds would accept the drop.
UISlot* DataSolitaireRule::GetDropSlot(const UICard& card) const {
    for (UIPlaySlot* play : playSlot) {
        if (play->IsOverlap(card) && play->CanDropCard(card)) {
            return play;
        }
    }
    for (UIWinSlot* win : winSlot) {
        if (win->IsOverlap(card) && win->CanDropCard(card)) {
            return win;
        }
    }
    return nullptr;
}

void DataSolitaireRule::ResetDeckCard() {
    deckSlot->AddDeckCard(drawSlot->PopCards(drawSlot->Count()));
}

bool DataSolitaireRule::TryResetDeckCard() {
    engine::Log("BtnResetDeckCard");
    // A waste card in hand would come back on top of a reset stock's cards.
    if (!host_->CanClick() || !host_->IsPlayingGame() || deckSlot->Count() > 0 || drawSlot->Count() == 0 ||
        !drawSlot->IsIdle()) {
        return false;
    }
    host_->PlayAudio("se_resetdeckcard");
    ResetDeckCard();
    return true;
}

void DataSolitaireRule::SetCardFrontSkin() {
    for (UICard* card : allCards) {
        card->SetSkinFront();
    }
}

void DataSolitaireRule::SetCardBackSkin() {
    for (UICard* card : allCards) {
        card->SetSkinBack();
    }
}

}  // namespace rules
