#pragma once

#include "rules/UISlot.h"

namespace rules {

// The waste: a fan of its top three cards, only the top one playable.
class UIDrawSlot : public UISlot {
public:
    using UISlot::UISlot;

    float cardSpace = 0;

    void Init(int uniqueCode, int slotType) override;
    void OnCardClick(UICard& card, int index) override;
    void OnCardDrag(UICard& card, int index) override;
    void OnCardDrop(UICard& card) override { ResolveDrop(card); }
    void MovingCard(const std::vector<engine::Vec2>& positions, bool isundo) override;
    void OnCardMoved() override;
    std::vector<engine::Vec2> GetEmptyPosition(int num) const override;
    // Shows the top four cards and hides the rest; places are left alone.
    void SetRefresh() override;

    // Puts every card at its fan place at once.
    void SetRefreshPos();
    void UndoOnCardMoved() { OnCardMoved(); }

protected:
    int DropUnits(const UISlot& target) const override;
};

}  // namespace rules
