#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "table/UICard.h"

namespace rules {

class UISlot;

// A pile's cards in hand: dragged by the finger or flying to their places.
class MoveControl {
public:
    UISlot* sourceSlot = nullptr;
    std::vector<table::UICard*> cardList;

    // Replaces the held cards; each is brought to the front.
    void SetCardList(const std::vector<table::UICard*>& cards);
    void SetCardList(table::UICard* card);
    // Flies held card i to position i; the last arrival runs `finishmove`.
    void SmartMove(const std::vector<engine::Vec2>& positions, double duration,
                   std::function<void()> finishmove);
    // The same without the count check; without positions the source pile's empty places.
    void ReverseMove(std::optional<std::vector<engine::Vec2>> pos, double duration,
                     std::function<void()> finishmove);
    void NormalMove(engine::Vec2 movedelta);

private:
    void Fly(const std::vector<engine::Vec2>& positions, double duration, std::function<void()> finishmove);
};

}  // namespace rules
