/*
 * Shows hints, plays the automatic finish one card at a time, runs the magic wand and tests for
 * the win. Hint and the wand both search through GetAvailableSlot and tell foundations from
 * columns by the type of the pile it returns. The wand works in two steps: GetMagicWandCard picks
 * a card and leaves its foundation in magicWandToSlot, then PlayMagicWandAni checks both again and
 * makes the move. AutoPlayOneMove makes one step per call, so the caller repeats it.
 */
#include <algorithm>

#include "engine/Log.h"
#include "rules/DataSolitaireRule.h"
#include "table/Durations.h"
#include "table/Layout.h"
#include "table/UIHintBox.h"

namespace rules {

// Looks in order for a column's top card that fits a foundation, a face-up run that fits another
// column, and a use for the waste card; failing these it frames the stock. Only the first find is
// shown. Hints stay disabled until the timer of the shown copy or box ends.
void DataSolitaireRule::Hint() {
    host_->SetCanHint(false);
    for (UIPlaySlot* play : playSlot) {
        UICard* top = play->Peek();
        UISlot* to = top ? GetAvailableSlot(*top) : nullptr;
        if (to && to->type == CardAnchor::WIN_SLOT_TYPE) {
            ShowHintCard(*top, to->GetPosition(), table::Layout::kHintBoxHeight);
            return;
        }
    }
    for (UIPlaySlot* play : playSlot) {
        UICard* open = play->GetTopOpenCard();
        // A run headed by a king is not suggested.
        if (!open || open->rank == kKing) {
            continue;
        }
        UISlot* to = GetAvailableSlot(*open);
        if (to && to->type == CardAnchor::PLAY_SLOT_TYPE) {
            ShowHintRun(play->OpenCardList, *static_cast<UIPlaySlot*>(to));
            return;
        }
    }
    if (UICard* top = drawSlot->Peek()) {
        if (UISlot* to = GetAvailableSlot(*top)) {
            ShowHintCard(*top, to->GetEmptyPosition(1).front(), table::Layout::kHintBoxHeight);
            return;
        }
    }
    // The box frames the stock as it frames a card: at the stock's place, at the cards' scale.
    table::UIHintBox box = table::UIHintBox::Create(tableTrans, table::Layout::kHintBoxHeight);
    const float scale = host_->GetLayoutScale().CardScale();
    box.node()->SetPosition(deckSlot->GetPosition() + engine::Vec2{0, table::Layout::kHintBoxRaise * scale});
    box.node()->SetScale({scale, scale});
    KeepHintNode(*box.node());
    box.Delete(table::Durations::kStockHint, [this] { host_->SetCanHint(true); });
}

void DataSolitaireRule::KeepHintNode(engine::Node& node) {
    // Drops references whose nodes are already gone, so the list does not grow with every hint.
    std::erase_if(hintNodes_, [](const engine::Node::Ref& kept) { return !kept; });
    hintNodes_.push_back(node.GetRef());
}

// Animates a copy, so the real card and its pile stay unchanged. A boxHeight of 0 means no box, as
// for the lower cards of a run.
void DataSolitaireRule::ShowHintCard(UICard& card, engine::Vec2 target, float boxHeight) {
    UICard* copy = UICard::CreateGhost(card, tableTrans);
    KeepHintNode(*copy->node());
    if (boxHeight > 0) {
        table::UIHintBox::Create(copy->node(), boxHeight);
    }
    copy->Move(target, table::Durations::kHintFlight, 0, [this, copy] {
        copy->Delete(table::Durations::kHintLinger, [this] { host_->SetCanHint(true); });
    });
}

void DataSolitaireRule::ShowHintRun(const std::vector<UICard*>& run, const UIPlaySlot& to) {
    const int n = static_cast<int>(run.size());
    const std::vector<engine::Vec2> places = to.GetEmptyPosition(n);
    const table::LayoutScale layout = host_->GetLayoutScale();
    // The box of the top copy stretches over the whole run.
    const float runBox =
        to.flipCardSpace * static_cast<float>(n - 1) / layout.Rate / table::Layout::kCardScale +
        table::Layout::kHintBoxHeight;
    for (int i = 0; i < n; ++i) {
        ShowHintCard(*run[i], places[i], i + 1 == n ? runBox : 0);
    }
}

// Needs every column card face up. When drawing three, at most one card may be left in stock and
// waste together, so that no other card there can cover it.
bool DataSolitaireRule::CheckCanAutoPlay() const {
    for (const UIPlaySlot* play : playSlot) {
        if (play->OpenCardList.size() < play->cardList.size()) {
            return false;
        }
    }
    return !host_->IsDraw3Card() || deckSlot->Count() + drawSlot->Count() < 2;
}

// Puts the waste back face down and orders the stock from high to low rank, which leaves the
// lowest at the end: ranks 5, 12, 1 become 12, 5, 1.
void DataSolitaireRule::SortDeckCardList() {
    std::vector<UICard*> waste = drawSlot->PopCards(drawSlot->Count());
    if (!waste.empty()) {
        SetCardListFlip(waste, false);
        deckSlot->AddCards(waste);
    }
    std::vector<UICard*> sorted = deckSlot->cardList;
    // Written as i + 1 < size because size() - 1 would wrap around on an empty stock.
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        for (size_t j = i + 1; j < sorted.size(); ++j) {
            if (sorted[i]->rank < sorted[j]->rank) {
                std::swap(sorted[i], sorted[j]);
            }
        }
    }
    deckSlot->cardList = sorted;
    deckSlot->SetRefresh();
}

void DataSolitaireRule::AutoPlayOneMove() {
    // Becomes the lowest foundation top, or 0 while a foundation is empty. With tops 4, 3, 6 and 5
    // it is 3, so a 4 is played next. Foundations above r already hold their card of rank r + 1,
    // so one still outside belongs on a foundation that stands at r.
    int r = kKing;
    for (const UIWinSlot* win : winSlot) {
        r = win->Peek() ? std::min(r, win->Peek()->rank) : 0;
        if (r == 0) {
            break;
        }
    }
    for (UIPlaySlot* play : playSlot) {
        UICard* top = play->Peek();
        if (top && top->rank == r + 1) {
            top->SetToLast();
            play->OnUICardClick(*top);
            return;
        }
    }
    UICard* wasteTop = drawSlot->Peek();
    if (wasteTop && wasteTop->rank == r + 1) {
        wasteTop->SetToLast();
        drawSlot->OnUICardClick(*wasteTop);
        return;
    }
    // No card fits yet, so the step goes into turning the stock, or into resetting it when it is
    // empty.
    if (deckSlot->Count() == 0) {
        host_->BtnResetDeckCard();
    } else {
        deckSlot->OnUICardClick(*deckSlot->Peek());
    }
}

// Picks the lowest-ranked face-down card that a foundation would take; on equal ranks the first
// one found stays. Busy columns are skipped. When nothing fits, both the result and
// magicWandToSlot are null.
UICard* DataSolitaireRule::GetMagicWandCard() {
    magicWandToSlot = nullptr;
    UICard* chosen = nullptr;
    for (UIPlaySlot* play : playSlot) {
        if (!play->IsIdle()) {
            continue;
        }
        for (UICard* card : play->cardList) {
            if (card->flip) {
                continue;
            }
            UISlot* to = GetAvailableSlot(*card);
            if (!to || to->type != CardAnchor::WIN_SLOT_TYPE) {
                continue;
            }
            if (!chosen || card->rank < chosen->rank) {
                chosen = card;
                magicWandToSlot = static_cast<UIWinSlot*>(to);
            }
        }
    }
    return chosen;
}

bool DataSolitaireRule::PlayMagicWandAni(UICard* card) {
    UIWinSlot* target = magicWandToSlot;
    UISlot* source = card ? SlotOf(*card) : nullptr;
    // The table may have changed since the search, during the wand's own animation.
    if (!target || !source || !source->IsIdle() || card->flip || !target->CanDropCard(*card)) {
        engine::LogWarning("magic wand: the card or its foundation is busy or taken");
        return false;
    }
    host_->StartTimeCountDown();
    card->Flip(true, false);
    card->SetToLast();
    // The card is face down and may lie under others, so it is removed by value and not popped
    // from the end.
    source->cardList.erase(std::remove(source->cardList.begin(), source->cardList.end(), card),
                           source->cardList.end());
    source->SetRefresh();
    target->AddCard(card);
    // The move counts from the start, so that a save during the flight keeps it; the foundation
    // takes nothing else until the card lands.
    target->slotState = SlotState::animation;
    // An entry with canUndo false turns the undo button off and becomes the newest move, ahead of
    // the earlier ones.
    history.Add(CreateMove(0, 0, 0, false, 0, false));
    host_->AddMove(1);
    host_->AddScore(1, true);
    card->Move(target->GetPosition(), table::Durations::kWandFlight, 0, [this, card, target, source] {
        target->slotState = SlotState::none;
        host_->PlayAudio("se_placewincard");
        target->PlayParticle(card->suit);
        target->SetRefresh();
        source->RecordOpenCard();
    });
    return true;
}

bool DataSolitaireRule::CheckIsWin() const {
    for (const UIWinSlot* win : winSlot) {
        if (win->Count() != cardrules::kRanksPerSuit) {
            return false;
        }
    }
    return true;
}

// Only the positions change; the piles keep their cards.
void DataSolitaireRule::DisappearCard() {
    for (UICard* card : allCards) {
        card->SetPosition(table::Layout::kOffScreen);
    }
}

}  // namespace rules
