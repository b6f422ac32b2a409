/*
 * Adds up unscaled frame time and flips the node's Graphic when the sum reaches the duration.
 */
#include "ui/CircleFlash.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/widgets/Graphic.h"

namespace ui {

void CircleFlash::Load(const nlohmann::json& f) {
    if (const auto it = f.find("duration"); it != f.end() && it->is_number()) {
        duration = it->get<double>();
    }
}

void CircleFlash::Update() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        return;
    }
    timeCount += engine->time().unscaledDeltaTime;
    if (timeCount < duration) {
        return;
    }
    // Time beyond the duration is dropped, so one long frame flips once: 1.2 s at a duration of
    // 0.5 does not flip twice.
    timeCount = 0;
    isActive = !isActive;
    if (auto* picture = node()->GetComponent<engine::Graphic>()) {
        picture->enabled = isActive;
        engine::MarkSceneDirty();
    }
}

}  // namespace ui
