#include "table/LayoutScale.h"

#include <algorithm>

namespace table {
namespace {
constexpr float kReferenceAspect = 0.5625f;
}

LayoutScale LayoutScale::ForScreen(engine::Vec2 pixels) {
    LayoutScale s;
    s.screen = pixels;
    const float aspect = pixels.y > 0 ? pixels.x / pixels.y : kReferenceAspect;
    s.isMatchWidth = aspect < kReferenceAspect;
    s.Rate = s.isMatchWidth ? 1.0f : std::min(aspect / kReferenceAspect, 1.2f);
    return s;
}

float LayoutScale::CorrectionFactor() const {
    // The value at Rate 1 as the formula gives it in single precision.
    return Rate > 1 ? (Rate + 1.06f - 2) * 130 * 0.5f : 3.8999963f;
}

float LayoutScale::UnflipCardSpace() const {
    if (isMatchWidth && screen.y > 0) {
        return 20 / ((screen.x / screen.y) / kReferenceAspect);
    }
    return 20 / Rate;
}

float LayoutScale::DragRate() const {
    if (isMatchWidth) {
        return screen.x > 0 ? 720 / screen.x : 1;
    }
    return screen.y > 0 ? 1280 / screen.y : 1;
}

}  // namespace table
