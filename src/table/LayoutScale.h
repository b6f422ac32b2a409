#pragma once

#include "engine/Math.h"
#include "table/Layout.h"

namespace table {

// How the table fits the screen: the app controller works it out once from the screen size, and
// every spacing of the piles and the drag factor of the cards follow from it. All positions are
// in the table's layout units (a reference screen of 720 x 1280).
struct LayoutScale {
    bool isMatchWidth = false;
    float Rate = 1.0f;
    engine::Vec2 screen{Layout::kReferenceWidth, Layout::kReferenceHeight};

    static LayoutScale ForScreen(engine::Vec2 pixels);

    // Vertical correction of every pile's base position.
    float CorrectionFactor() const;
    // The waste's fan step.
    float CardSpace() const { return Rate * Layout::kWasteStep; }
    // Steps between column cards below a face-up and below a face-down card.
    float FlipCardSpace() const { return Rate * Layout::kFaceUpStep; }
    float UnflipCardSpace() const;
    // From screen pixels to layout units, for dragged cards.
    float DragRate() const;
    // Scale of a card on all axes.
    float CardScale() const { return Rate * Layout::kCardScale; }
};

}  // namespace table
