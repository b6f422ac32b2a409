#pragma once

#include <memory>

#include "rules/UISlot.h"
#include "table/UIPokerDown.h"

namespace rules {

// A foundation: an ace of any suit starts it, then that suit upwards. Every card that lands on it
// asks the game screen for the win test.
class UIWinSlot : public UISlot {
public:
    using UISlot::UISlot;

    std::unique_ptr<table::UIPokerDown> uiPokerDown;
    int suitInSlot = 0;

    void OnCardClick(UICard& card, int index) override;
    void OnCardDrag(UICard& card, int index) override;
    void OnCardDrop(UICard& card) override { ResolveDrop(card); }
    void MovingCard(const std::vector<engine::Vec2>& positions, bool isundo) override;
    void OnCardMoved() override;
    void AddCard(UICard* card) override;
    void AddCards(const std::vector<UICard*>& cards) override;
    bool CanDropCard(const UICard& card) const override;
    void DeleteParticle() override { uiPokerDown.reset(); }
    void PlayParticle(int suit) override;

    // Places the effect for the hand layout; the first one is made for suit i + 1, not playing.
    void SetParticleParent(engine::Node* parent, int i);

protected:
    int DropUnits(const UISlot& target) const override;
};

}  // namespace rules
