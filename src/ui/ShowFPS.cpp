/*
 * Counts frames against unscaled time and, once more than f_UpdateInterval has passed, writes the
 * average rate into a label. Awake builds the label with a rate of zero; Update then carries the
 * frame count and the start of the interval from one frame to the next.
 */
#include "ui/ShowFPS.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/widgets/Text.h"

namespace ui {

void ShowFPS::Load(const nlohmann::json& f) {
    if (const auto it = f.find("f_UpdateInterval"); it != f.end() && it->is_number()) {
        f_UpdateInterval = it->get<double>();
    }
}

std::string ShowFPS::Label(double fps) {
    char text[48];
    std::snprintf(text, sizeof text, "FPS:%.2f", fps);
    return text;
}

void ShowFPS::Awake() {
    engine::Node* box = node()->CreateChild("fpsLabel");
    box->SetAnchors({0, 1}, {0, 1});
    box->SetPivot({0, 1});
    box->SetPosition({100, -100});
    box->SetSizeDelta({1000, 1000});
    label_ = box->AddComponent<engine::Text>();
    label_->SetFontSize(60);
    label_->SetColor({1, 0.92156863f, 0.015686275f, 1});
    label_->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Top);
    label_->SetText(Label(0));
}

void ShowFPS::Update() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        return;
    }
    const double now = engine->time().unscaledTime;
    if (lastInterval_ < 0) {
        // The first frame only starts the clock: frames are counted from the next one.
        lastInterval_ = now;
        return;
    }
    ++frames_;
    if (now > lastInterval_ + f_UpdateInterval) {
        // Divides by the time really elapsed, not by the nominal interval: 30 frames in 0.51 s
        // give 58.82.
        fps_ = frames_ / (now - lastInterval_);
        frames_ = 0;
        lastInterval_ = now;
        label_->SetText(Label(fps_));
    }
}

}  // namespace ui
