/*
 * Animates one property of a node by tweening a progress value between 0 and 1, which Apply turns
 * into a point between from and to. Load must set the property before Awake, since Awake prepares
 * the CanvasGroup that an alpha animation writes to. Each Play replaces the tween of the previous
 * one.
 */
#include "ui/DialogAnimation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "util/VexaLog.h"

namespace ui {
namespace {

// A number stands for the same value on both axes.
engine::Vec2 ReadValue(const nlohmann::json& fields, const char* key, engine::Vec2 fallback) {
    const auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    if (it->is_number()) {
        const float v = it->get<float>();
        return {v, v};
    }
    // Elements after the second are ignored, and any other shape keeps the fallback.
    if (it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    return fallback;
}

}  // namespace

void DialogAnimation::Load(const nlohmann::json& f) {
    if (const auto it = f.find("property"); it != f.end() && it->is_string()) {
        const std::string name = it->get<std::string>();
        if (name == "alpha") {
            property = Property::Alpha;
        } else if (name == "position") {
            property = Property::Position;
        } else if (name == "scale") {
            property = Property::Scale;
        } else {
            util::VexaLog::Warning("DialogAnimation: unknown property '" + name + "', scale used");
        }
    }
    // The current value is the fallback, so a missing field keeps its default.
    from = ReadValue(f, "from", from);
    to = ReadValue(f, "to", to);
    if (const auto it = f.find("duration"); it != f.end() && it->is_number()) {
        duration = std::max(0.0, it->get<double>());
    }
    if (const auto it = f.find("ease");
        it != f.end() && it->is_string() && !engine::ParseEase(it->get<std::string>(), &ease)) {
        util::VexaLog::Warning("DialogAnimation: unknown ease '" + it->get<std::string>() + "'");
    }
}

void DialogAnimation::Awake() {
    if (property == Property::Alpha) {
        group_ = node()->GetComponent<engine::CanvasGroup>();
        if (!group_) {
            group_ = node()->AddComponent<engine::CanvasGroup>();
        }
    }
}

void DialogAnimation::Play(bool forwards) {
    // Two running tweens would both write progress_ and pull the node in different directions.
    if (tween_) {
        tween_->Kill();
    }
    // Applied at once so that the node does not keep its old look until the tween's first step.
    Apply(forwards ? 0.0f : 1.0f);
    tween_ = engine::DoFloat(
        node(), [this] { return progress_; }, [this](float p) { Apply(p); }, forwards ? 1.0f : 0.0f,
        duration);
    if (forwards) {
        tween_->SetEase(ease);
    } else {
        // Backwards retraces the forward curve: at time t it stands where forwards stood at 1 - t.
        tween_->SetEase([e = ease](float t) { return 1 - engine::Evaluate(e, 1 - t); });
    }
}

void DialogAnimation::Apply(float p) {
    progress_ = p;
    // Progress is not clamped, so an ease that overshoots carries the value past its end: from 0.6
    // to 1, p = 1.1 gives 1.04.
    const engine::Vec2 v{from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p};
    switch (property) {
        case Property::Scale:
            node()->SetScale(v);
            break;
        case Property::Position:
            node()->SetPosition(v);
            break;
        case Property::Alpha:
            if (group_) {
                // Alpha is a single number, so only the x parts of from and to count.
                group_->SetAlpha(v.x);
            }
            break;
    }
}

}  // namespace ui
