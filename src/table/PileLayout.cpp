/*
 * Computes card positions for columns and the waste as pure functions of a base point, the face
 * states and the step sizes. BasePosition supplies the base; y grows upwards, so cards further
 * down a column get smaller y values.
 */
#include "table/PileLayout.h"

#include "table/Layout.h"

namespace table::PileLayout {

engine::Vec2 BasePosition(engine::Vec2 anchor, float correctionFactor) {
    return {anchor.x, anchor.y - Layout::kBaseBelowAnchor - correctionFactor};
}

engine::Vec2 AnchorInTable(const engine::Node& anchor, const engine::Node& table) {
    // Goes through root space, since the anchor and the cards may hang under different parents.
    return table.LocalToRoot().Inverse().Apply(anchor.WorldPosition());
}

std::vector<engine::Vec2> ColumnPlaces(engine::Vec2 base, const std::vector<bool>& faceUp, float flipSpace,
                                       float unflipSpace) {
    std::vector<engine::Vec2> places;
    places.reserve(faceUp.size());
    engine::Vec2 at = base;
    bool openSeen = false;
    for (size_t i = 0; i < faceUp.size(); ++i) {
        if (i > 0) {
            // With steps 10 (face down) and 30 (face up), down, down, up, up gives offsets 0, -10,
            // -20, -50.
            at.y -= openSeen ? flipSpace : unflipSpace;
        }
        places.push_back(at);
        openSeen = openSeen || faceUp[i];
    }
    return places;
}

std::vector<engine::Vec2> ColumnArrivals(engine::Vec2 base, const std::vector<bool>& faceUp, int num,
                                         float flipSpace, float unflipSpace) {
    std::vector<engine::Vec2> places;
    engine::Vec2 at = base;
    if (!faceUp.empty()) {
        // ColumnPlaces returns one place per card, so back() exists whenever faceUp isn't empty.
        at = ColumnPlaces(base, faceUp, flipSpace, unflipSpace).back();
        at.y -= faceUp.back() ? flipSpace : unflipSpace;
    }
    for (int i = 0; i < num; ++i) {
        places.push_back(at);
        at.y -= flipSpace;
    }
    return places;
}

std::vector<engine::Vec2> RestoredColumnPlaces(engine::Vec2 base, const std::vector<bool>& faceUp,
                                               float flipSpace, float unflipSpace) {
    std::vector<engine::Vec2> places;
    engine::Vec2 at = base;
    for (size_t i = 0; i < faceUp.size(); ++i) {
        if (i > 0) {
            at.y -= faceUp[i - 1] ? flipSpace : unflipSpace;
        }
        places.push_back(at);
    }
    return places;
}

std::vector<engine::Vec2> WasteArrivals(engine::Vec2 base, int num, float cardSpace) {
    std::vector<engine::Vec2> places;
    for (int i = 0; i < num; ++i) {
        // Three cards with step 20 land at base.x - 40, base.x - 20 and base.x.
        places.push_back({base.x - static_cast<float>(num - 1 - i) * cardSpace, base.y});
    }
    return places;
}

std::vector<engine::Vec2> WasteFan(engine::Vec2 base, int count, float cardSpace) {
    std::vector<engine::Vec2> places;
    for (int i = 0; i < count; ++i) {
        const int fromTop = count - 1 - i;
        // Capped at two steps: five cards lie 2, 2, 2, 1 and 0 steps left.
        const float steps = fromTop == 0 ? 0.0f : (fromTop == 1 ? 1.0f : 2.0f);
        places.push_back({base.x - steps * cardSpace, base.y});
    }
    return places;
}

bool WasteCardShown(int index, int count) {
    // With fewer cards than the limit the bound is negative, so every valid index passes.
    return index >= count - Layout::kWasteCardsShown;
}

}  // namespace table::PileLayout
