#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace ui {

// A debug overlay with the frame rate, measured over at least `f_UpdateInterval` seconds of
// real time: "FPS:" and the rate with two decimals, in a 1000 x 1000 box 100 units in from
// the top-left corner.
class ShowFPS : public engine::Component {
public:
    double f_UpdateInterval = 0.5;

    double fps() const { return fps_; }
    // The text shown for a rate.
    static std::string Label(double fps);

    void Awake() override;
    void Update() override;
    void Load(const nlohmann::json& fields) override;

private:
    engine::Text* label_ = nullptr;
    double lastInterval_ = -1;
    int frames_ = 0;
    double fps_ = 0;
};

}  // namespace ui
