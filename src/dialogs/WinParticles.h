#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace dialogs {

// Confetti over the win dialog: small coloured pieces that fall through the node's rect and
// turn as they fall, for as long as the node is shown.
//   {"type": "WinParticles", "count": 40, "speed": 260}
class WinParticles : public engine::Component {
public:
    int count = 40;
    // Units per second, the mean falling speed.
    float speed = 260;

    void Load(const nlohmann::json& fields) override;
    void Awake() override;
    void Update() override;

private:
    struct Piece {
        engine::Node* node = nullptr;
        float x = 0;      // 0..1 across the rect
        float phase = 0;  // 0..1 of the fall at time 0
        float speed = 0;
        float spin = 0;  // degrees per second
        float sway = 0;  // units to each side
    };
    std::vector<Piece> pieces_;
    double elapsed_ = 0;
};

}  // namespace dialogs
