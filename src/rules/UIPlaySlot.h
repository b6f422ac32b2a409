#pragma once

#include "rules/UISlot.h"

namespace rules {

// A tableau column: face-down cards under a run of face-up cards, built down in alternating
// colours, a king on an empty column.
class UIPlaySlot : public UISlot {
public:
    using UISlot::UISlot;

    float flipCardSpace = 0;
    float unflipCardSpace = 0;
    // The face-up cards bottom to top as last recorded; the score of a move relies on it still
    // describing the column before the move.
    std::vector<UICard*> OpenCardList;

    void Init(int uniqueCode, int slotType) override;
    void OnCardClick(UICard& card, int index) override;
    void OnCardDrop(UICard& card) override { ResolveDrop(card); }
    void MovingCard(const std::vector<engine::Vec2>& positions, bool isundo) override;
    void OnCardMoved() override;
    void AddCard(UICard* card) override;
    void AddCards(const std::vector<UICard*>& cards) override;
    std::vector<engine::Vec2> GetEmptyPosition(int num) const override;
    void SetRefresh() override;
    bool CanDropCard(const UICard& card) const override;
    void RecordOpenCard() override;

    // The lowest face-up card, or null.
    UICard* GetTopOpenCard() const;
    void PlayReverseMove() { UISlot::ReturnHeldCards(); }

protected:
    int DropUnits(const UISlot& target) const override;
    bool DropTurnsCard() const override;

private:
    // The run led by `lowest`, as its score sees it.
    cardrules::Run RunOf(const UICard& lowest) const;
    std::vector<bool> Faces() const;
};

}  // namespace rules
