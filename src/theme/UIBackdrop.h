#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/widgets/RawImage.h"
#include "theme/Texture.h"

namespace theme {

// The component of a background layout: shows the full-size picture "bg/" + bgId of the data
// folder in `rawImage`, cut to the picture's own proportions so that it fills any screen shape.
class UIBackdrop : public engine::Component {
public:
    engine::RawImage* rawImage = nullptr;
    std::string bgId;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    const Texture& texture() const { return texture_; }

private:
    void Show(Texture texture);
    void Fit();

    Texture texture_;
    engine::Vec2 fittedSize_;
};

// The part of a picture of `picture` size that covers a rect of `rect` size without distortion,
// centred (as a uv rect, 0..1).
engine::Rect CoverUv(engine::Vec2 picture, engine::Vec2 rect);

}  // namespace theme
