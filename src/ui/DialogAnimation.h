#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace ui {

// One show animation of a dialog, set in its template: the node's scale, alpha or position
// goes from `from` to `to` in `duration` seconds along `ease`. Played backwards it retraces
// the same path, so a dialog closes the way it opened.
//   {"type": "DialogAnimation", "property": "scale", "from": [0.6, 0.6], "to": [1, 1],
//    "duration": 0.25, "ease": "OutBack"}
class DialogAnimation : public engine::Component {
public:
    enum class Property { Scale, Alpha, Position };

    Property property = Property::Scale;
    engine::Vec2 from{0, 0};
    engine::Vec2 to{1, 1};
    double duration = 0.25;
    engine::Ease ease = engine::Ease::OutQuad;

    // Starts from the first (forwards) or last (backwards) value at once.
    void Play(bool forwards);
    double Duration() const { return duration; }

    void Awake() override;
    void Load(const nlohmann::json& fields) override;

private:
    void Apply(float progress);

    float progress_ = 1;
    engine::TweenPtr tween_;
    engine::CanvasGroup* group_ = nullptr;
};

}  // namespace ui
