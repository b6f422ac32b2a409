/*
 * Runs an endless, eased scale tween on its own node, with size and half-period taken from the
 * template.
 */
#include "dialogs/PulseAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/Easing.h"
#include "engine/Node.h"

namespace dialogs {

// A scale that isn't a two-element array is ignored, and absent fields keep their present values.
void PulseAnimation::Load(const nlohmann::json& f) {
    if (const auto it = f.find("scale"); it != f.end() && it->is_array() && it->size() == 2) {
        scale = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    duration = f.value("duration", duration);
}

// A second call while the tween runs changes nothing, so pulses never stack.
void PulseAnimation::Play() {
    if (IsPlaying()) {
        return;
    }
    // One way takes `duration`, so with 0.6 a full grow and shrink lasts 1.2 seconds.
    tween_ = engine::DoScale(node(), scale, duration);
    tween_->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace dialogs
