/*
 * Derives the table's scale factors from the screen's aspect ratio. ForScreen picks the fitting
 * mode once, and the other methods read the stored mode, Rate and screen.
 */
#include "table/LayoutScale.h"

#include <algorithm>

#include "table/Layout.h"

namespace table {

LayoutScale LayoutScale::ForScreen(engine::Vec2 pixels) {
    LayoutScale s;
    s.screen = pixels;
    const float aspect = pixels.y > 0 ? pixels.x / pixels.y : Layout::kReferenceAspect;
    s.isMatchWidth = aspect < Layout::kReferenceAspect;
    // Rate stays 1 on screens narrower than the reference; wider ones grow in proportion, up to
    // kMaxRate.
    s.Rate = s.isMatchWidth ? 1.0f : std::min(aspect / Layout::kReferenceAspect, Layout::kMaxRate);
    return s;
}

float LayoutScale::CorrectionFactor() const {
    return Rate > 1 ? (Rate + Layout::kCardScale - 2) * Layout::kCorrectionHeight * 0.5f
                    : Layout::kCorrectionAtRateOne;
}

float LayoutScale::UnflipCardSpace() const {
    if (isMatchWidth && screen.y > 0) {
        // At 0.8 of the reference aspect the step grows by 1 / 0.8 = 1.25.
        return Layout::kFaceDownStep / ((screen.x / screen.y) / Layout::kReferenceAspect);
    }
    return Layout::kFaceDownStep / Rate;
}

float LayoutScale::DragRate() const {
    if (isMatchWidth) {
        return screen.x > 0 ? Layout::kReferenceWidth / screen.x : 1;
    }
    return screen.y > 0 ? Layout::kReferenceHeight / screen.y : 1;
}

}  // namespace table
