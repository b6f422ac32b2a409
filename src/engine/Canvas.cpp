/*
 * Sizes layers to the screen and applies template fields to layers and fade groups. The engine
 * calls Fit before it dispatches a frame's events, so input and drawing share the same root matrix
 * and size.
 */
#include "engine/Canvas.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Node.h"

namespace engine {

void Canvas::Awake() {
    node()->SetLayerRoot(true);
}

void Canvas::Load(const nlohmann::json& f) {
    sortingOrder = f.value("sortingOrder", sortingOrder);
    matchWidthOrHeight = f.value("matchWidthOrHeight", matchWidthOrHeight);
    if (f.contains("referenceResolution") && f["referenceResolution"].is_array() &&
        f["referenceResolution"].size() == 2) {
        referenceResolution = {f["referenceResolution"][0].get<float>(),
                               f["referenceResolution"][1].get<float>()};
    }
}

float Canvas::Fit(Vec2 screen) {
    // Blending logarithms treats doubling and halving evenly: ratios 2 and 1 at match 0.5 give
    // 2^0.5, about 1.41.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    scaleFactor_ = std::pow(2.0f, logW + (logH - logW) * matchWidthOrHeight);
    Node* n = node();
    n->SetSizeDelta(screen / scaleFactor_);
    n->SetPosition({0, 0});
    // Scaling comes first, then the shift to the screen centre; the negative y scale turns upward
    // units into downward pixels.
    n->SetRootToScreen(Affine::Translate(screen / 2) * Affine::Scale({scaleFactor_, -scaleFactor_}));
    return scaleFactor_;
}

void CanvasGroup::Load(const nlohmann::json& f) {
    alpha = f.value("alpha", alpha);
    interactable = f.value("interactable", interactable);
    blocksRaycasts = f.value("blocksRaycasts", blocksRaycasts);
}

void CanvasGroup::SetAlpha(float a) {
    if (alpha != a) {
        alpha = a;
        MarkSceneDirty();
    }
}

}  // namespace engine
