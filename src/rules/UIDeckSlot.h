#pragma once

#include "rules/UISlot.h"

namespace rules {

// The stock: a tap draws one or three cards to the waste; the reset brings the waste back.
class UIDeckSlot : public UISlot {
public:
    using UISlot::UISlot;

    void OnCardClick(UICard& card, int index) override;
    void OnCardDrag(UICard& /*card*/, int /*index*/) override {}
    void OnCardDraging(UICard& /*card*/, engine::Vec2 /*delta*/) override {}
    void OnCardDrop(UICard& /*card*/) override {}
    void OnCardMoved() override { SetRefresh(); }
    void SetRefresh() override;

    void Draw1Card(UICard& card);
    void Draw3Card(UICard& card);
    // Takes the waste's cards back, the first card ever drawn on top again.
    void AddDeckCard(std::vector<UICard*> cards);
    // The empty stock's turn-over arrow (the picture "imgReset" of its anchor) shows only when
    // there is a waste to turn over.
    void RefreshResetArrow();
};

}  // namespace rules
