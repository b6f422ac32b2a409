/*
 * Takes back the newest recorded move: counters first, then the cards, by one of three routes
 * chosen from the move's two piles. Draws and stock resets reverse the card order and faces by
 * hand, while other moves go through the normal flight of MoveCard. Both piles must be idle, since
 * a card in flight already belongs to its new pile's list.
 */
#include <algorithm>

#include "engine/Log.h"
#include "rules/DataSolitaireRule.h"
#include "table/Durations.h"

namespace rules {

bool DataSolitaireRule::UndoLastMove() {
    if (!host_->IsPlayingGame()) {
        return false;
    }
    std::optional<Move> move = history.Pop();
    if (!move) {
        return false;
    }
    if (!move->canUndo || !GetSlotByUC(move->to)->IsIdle() || !GetSlotByUC(move->from)->IsIdle()) {
        // A refused move goes back into the history, so a later undo can still find it.
        history.Add(*move);
        engine::Log("slot is playing animation");
        return false;
    }
    host_->AddScore(-move->score, true);
    host_->AddMove(-1);
    Undo(*move);
    const std::optional<Move> newest = history.Peek();
    host_->SetUndoBtnCanClick(newest && newest->canUndo);
    return true;
}

void DataSolitaireRule::Undo(const Move& move) {
    UISlot* from = GetSlotByUC(move.from);
    UISlot* to = GetSlotByUC(move.to);
    if (from == deckSlot && to == drawSlot) {
        std::vector<UICard*> cards = drawSlot->PopCards(move.count);
        std::reverse(cards.begin(), cards.end());
        drawSlot->UndoOnCardMoved();
        SetCardListFlip(cards, false);
        // The cards join the stock before they fly and the stock stays busy until they land, so
        // that no draw, reset or save can pass them on the way.
        deckSlot->slotState = SlotState::animation;
        deckSlot->AddCards(cards);
        UndoCardMove(cards, deckSlot->GetPosition(), table::Durations::kUndoDraw, [this] {
            deckSlot->SetRefresh();
            deckSlot->slotState = SlotState::none;
        });
        return;
    }
    if (from == drawSlot && to == deckSlot) {
        // The whole stock is the old waste here, because later moves were undone first. The reset
        // had reversed it, so reversing it again restores the drawing order.
        std::vector<UICard*> cards = deckSlot->PopCards(deckSlot->Count());
        std::reverse(cards.begin(), cards.end());
        SetCardListFlip(cards, true);
        deckSlot->SetRefresh();
        drawSlot->AddCards(cards);
        drawSlot->SetRefresh();
        drawSlot->SetRefreshPos();
        return;
    }
    std::vector<UICard*> cards = to->PopCards(move.count);
    to->SetRefresh();
    to->RecordOpenCard();
    // Turned back before the cards return, while Peek still gives the card that the move
    // uncovered.
    if (move.flip && from->Peek()) {
        from->Peek()->Flip(false, true, table::Durations::kTurnHalf);
    }
    from->MoveCard(cards, true);
    if (host_->IsDraw3Card() && from == drawSlot) {
        host_->CheckForAutoPlay();
    }
}

// Only the last card carries the callback, so it runs once per batch; an empty list would not run
// it at all.
void DataSolitaireRule::UndoCardMove(const std::vector<UICard*>& cards, engine::Vec2 position,
                                     double duration, std::function<void()> fihishcb) {
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->SetToLast();
        cards[i]->Move(position, duration, 0, i + 1 == cards.size() ? fihishcb : std::function<void()>());
    }
}

}  // namespace rules
