#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A drawing layer: put on a direct child of the scene or persistent root. Its node becomes the
// root of a coordinate space of `referenceResolution` units scaled to the screen.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{720, 1280};
    // 0 fits the width, 1 the height, values between blend the two (geometric mean).
    float matchWidthOrHeight = 0;

    void Awake() override;
    void Load(const nlohmann::json& fields) override;
    // Places the layer on a screen of `screenPixels`; returns the scale from units to pixels.
    float Fit(Vec2 screenPixels);
    float scaleFactor() const { return scaleFactor_; }

private:
    float scaleFactor_ = 1;
};

// Fades a subtree and decides whether it takes touches.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Load(const nlohmann::json& fields) override;
    void SetAlpha(float a);
};

}  // namespace engine
