/*
 * Moves the cards a pile has in hand, either by a drag offset or by a timed flight. SetCardList
 * comes first, since the other methods act on the cards it stored; a flight does not empty that
 * list when it ends.
 */
#include "rules/MoveControl.h"

#include "engine/Log.h"
#include "rules/UISlot.h"

namespace rules {

void MoveControl::SetCardList(const std::vector<table::UICard*>& cards) {
    cardList = cards;
    for (table::UICard* card : cardList) {
        card->SetToLast();
    }
}

void MoveControl::SetCardList(table::UICard* card) {
    SetCardList(std::vector<table::UICard*>{card});
}

void MoveControl::SmartMove(const std::vector<engine::Vec2>& positions, double duration,
                            std::function<void()> finishmove) {
    // On a mismatch nothing flies and finishmove does not run.
    if (positions.size() != cardList.size()) {
        engine::LogError("Smart Move : cardList.Count != positions.Count");
        return;
    }
    Fly(positions, duration, std::move(finishmove));
}

void MoveControl::ReverseMove(std::optional<std::vector<engine::Vec2>> pos, double duration,
                              std::function<void()> finishmove) {
    std::vector<engine::Vec2> positions =
        pos ? *pos : sourceSlot->GetEmptyPosition(static_cast<int>(cardList.size()));
    Fly(positions, duration, std::move(finishmove));
}

void MoveControl::Fly(const std::vector<engine::Vec2>& positions, double duration,
                      std::function<void()> finishmove) {
    // With three cards and two positions, two cards fly, the third stays where it is, and the
    // second carries the callback.
    const size_t n = std::min(positions.size(), cardList.size());
    for (size_t i = 0; i < n; ++i) {
        const bool last = i + 1 == n;
        cardList[i]->Move(positions[i], duration, 0, last ? finishmove : std::function<void()>());
    }
    // With nothing to fly no card could run the callback, so it runs at once and the caller is not
    // left waiting.
    if (n == 0 && finishmove) {
        finishmove();
    }
}

void MoveControl::NormalMove(engine::Vec2 movedelta) {
    for (table::UICard* card : cardList) {
        card->SetPosition(card->GetPosition() + movedelta);
    }
}

}  // namespace rules
