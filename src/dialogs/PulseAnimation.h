#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace dialogs {

// Draws the eye to a button: once played, its node grows to `scale` and back without end.
//   {"type": "PulseAnimation", "scale": [1.08, 1.08], "duration": 0.6}
class PulseAnimation : public engine::Component {
public:
    engine::Vec2 scale{1.08f, 1.08f};
    double duration = 0.6;

    void Play();
    bool IsPlaying() const { return tween_ && tween_->IsActive(); }

    void Load(const nlohmann::json& fields) override;

private:
    engine::TweenPtr tween_;
};

}  // namespace dialogs
