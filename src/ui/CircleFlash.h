#pragma once

#include "engine/Component.h"

namespace ui {

// Makes the picture on its node blink: shown and hidden in turn, `duration` seconds of real
// time each, unaffected by the time scale.
class CircleFlash : public engine::Component {
public:
    double duration = 0.5;
    double timeCount = 0;
    bool isActive = true;

    void Update() override;
    void Load(const nlohmann::json& fields) override;
};

}  // namespace ui
