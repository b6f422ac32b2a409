/*
 * Writes the table to the player's data and rebuilds it from there. Both directions share one list
 * order: stock, waste, the seven columns, then the four foundations. Face-up flags are stored for
 * the columns only, because the side of the other cards follows from their pile. SaveCardList
 * replaces or clears the saved table as a whole, and SetSavedCards checks its shape before it
 * touches any card.
 */
#include "data/DataGameUser.h"
#include "engine/Log.h"
#include "rules/DataSolitaireRule.h"
#include "rules/SavedTable.h"
#include "table/Durations.h"
#include "table/PileLayout.h"

namespace rules {
namespace {
// Lists 0 and 1 are stock and waste, so the columns take 2 to 8 and the foundations start at 2 + 7
// = 9. These numbers must follow the order in which SaveCardList adds the piles.
constexpr size_t kFirstColumnList = 2;
constexpr size_t kFirstFoundationList = 9;
}  // namespace

std::vector<int> DataSolitaireRule::GetUCInCard(const std::vector<UICard*>& cards) {
    std::vector<int> codes;
    codes.reserve(cards.size());
    for (const UICard* card : cards) {
        codes.push_back(card->uc);
    }
    return codes;
}

void DataSolitaireRule::SetCardListFlip(const std::vector<UICard*>& cards, bool flip) {
    for (UICard* card : cards) {
        card->Flip(flip, false);
    }
}

void DataSolitaireRule::SaveCardList() {
    data::DataGameUser* user = data::DataGameUser::Instance();
    // Cards in the player's hand are saved back on their pile, where a refused drop would put them.
    auto cardsOf = [](const UISlot& slot) {
        std::vector<UICard*> cards = slot.cardList;
        // Held cards go at the end: a column listing five cards with two more in hand is saved as
        // seven.
        if (slot.slotState == SlotState::drag) {
            cards.insert(cards.end(), slot.moveCtrl.cardList.begin(), slot.moveCtrl.cardList.end());
        }
        return cards;
    };
    // Foundations are not asked: once the stock, the waste and the columns are empty, no game is
    // left to resume and the saved table is cleared.
    bool tableEmpty = cardsOf(*deckSlot).empty() && cardsOf(*drawSlot).empty();
    for (const UIPlaySlot* play : playSlot) {
        tableEmpty = tableEmpty && cardsOf(*play).empty();
    }
    // One write and one flush: the new table replaces the saved one whole.
    if (tableEmpty) {
        user->ClearSavedCardList();
        return;
    }
    std::vector<std::vector<int32_t>> codes;
    auto add = [&codes, &cardsOf](const UISlot& slot) {
        const std::vector<int> list = GetUCInCard(cardsOf(slot));
        codes.emplace_back(list.begin(), list.end());
    };
    add(*deckSlot);
    add(*drawSlot);
    for (const UIPlaySlot* play : playSlot) {
        add(*play);
    }
    for (const UIWinSlot* win : winSlot) {
        add(*win);
    }
    std::vector<std::vector<bool>> flips;
    for (const UIPlaySlot* play : playSlot) {
        std::vector<bool> column;
        // Reads the cards through cardsOf again, so the flags match the saved codes one for one,
        // including cards in hand.
        for (const UICard* card : cardsOf(*play)) {
            column.push_back(card->flip);
        }
        flips.push_back(std::move(column));
    }
    // SetSavedCards reads these three by position, so their order must stay as it is.
    std::vector<int32_t> other{host_->MoveNum(), host_->TimeNum(), host_->ScoreNum()};
    user->SetSavedCardList(std::move(codes), std::move(flips), std::move(other), host_->IsDraw3Card(),
                           static_cast<int32_t>(host_->GetGameMode()));
}

// The columns should be empty on entry, since column card k is paired by index with saved flag k.
// The move history is not restored.
bool DataSolitaireRule::SetSavedCards() {
    data::DataGameUser* user = data::DataGameUser::Instance();
    // A copy, so that later calls on the user's data cannot change the lists while the table is
    // rebuilt.
    const data::DataGamePlayingSave save = user->GetDataGamePlayingSave();
    std::string why;
    // The code below indexes the lists, flags and status values without checks of its own and
    // depends on this test.
    if (!IsSavedTableShape(save, &why)) {
        engine::LogWarning("saved table discarded: " + why);
        user->ClearSavedCardList();
        return false;
    }
    auto cards = [this, &save](size_t list) {
        const auto& codes = save.savedCardListUC[list];
        return GetCardFromUC(std::vector<int>(codes.begin(), codes.end()));
    };
    const engine::Vec2 stock = deckSlot->GetPosition();
    // Cards start from the stock's place, and the column cards fly out from there.
    for (UICard* card : allCards) {
        card->SetPosition(stock);
        card->SetCardActive(true);
    }
    const std::vector<UICard*> stockCards = cards(0);
    deckSlot->AddCards(stockCards);
    SetCardListFlip(stockCards, false);
    deckSlot->SetRefresh();

    const std::vector<UICard*> wasteCards = cards(1);
    drawSlot->AddCards(wasteCards);
    SetCardListFlip(wasteCards, true);
    drawSlot->SetRefresh();
    drawSlot->SetRefreshPos();

    for (int i = 0; i < playNum; ++i) {
        playSlot[i]->AddCards(cards(kFirstColumnList + i));
    }
    // The first column's spacing serves for all of them.
    const float flipSpace = playSlot[0]->flipCardSpace;
    const float unflipSpace = playSlot[0]->unflipCardSpace;
    for (int i = 0; i < playNum; ++i) {
        UIPlaySlot* play = playSlot[i];
        // Places are worked out from the saved flags, because the cards are turned to their saved
        // sides only in the next loop.
        const std::vector<engine::Vec2> places = table::PileLayout::RestoredColumnPlaces(
            play->GetPosition(), save.savedCardFlip[i], flipSpace, unflipSpace);
        for (int k = 0; k < play->Count(); ++k) {
            play->cardList[k]->SetToLast();
            play->cardList[k]->Move(places[k], table::Durations::kRestoreFlight);
        }
    }
    for (int i = 0; i < playNum; ++i) {
        UIPlaySlot* play = playSlot[i];
        for (int k = 0; k < play->Count(); ++k) {
            // Flags are indexed by column alone, so savedCardFlip[0] belongs to card list 2.
            // Face-up cards turn with an animation after a delay; the others are set face down at
            // once.
            if (save.savedCardFlip[i][k]) {
                play->cardList[k]->Flip(true, true, table::Durations::kTurnHalf,
                                        table::Durations::kRestoreTurnDelay);
            } else {
                play->cardList[k]->Flip(false, false);
            }
            play->RecordOpenCard();
        }
    }
    for (int i = 0; i < winNum; ++i) {
        const std::vector<UICard*> home = cards(kFirstFoundationList + i);
        winSlot[i]->AddCards(home);
        // Foundation cards have no saved flags and are always turned face up.
        SetCardListFlip(home, true);
        winSlot[i]->SetRefresh();
    }
    // Status values come back as written: moves, time, score.
    host_->AddMove(save.otherStatus[0]);
    host_->SetTimeNum(save.otherStatus[1]);
    host_->AddScore(save.otherStatus[2], false);
    host_->SetDraw3Card(!save.isDrawOneCard);
    return true;
}

}  // namespace rules
