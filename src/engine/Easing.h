#pragma once

#include <functional>
#include <string>

namespace engine {

// The standard Penner easing curves.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Maps progress t in 0..1 to eased progress (0 at 0, 1 at 1; Back and Elastic overshoot).
float Evaluate(Ease ease, float t);

// Parses a curve name such as "OutQuad"; unknown names give Linear and false.
bool ParseEase(const std::string& name, Ease* out);

using EaseCurve = std::function<float(float)>;

}  // namespace engine
