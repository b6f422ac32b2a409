#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/widgets/Graphic.h"

namespace engine {

// A burst of small pictures thrown out from the node's centre, falling and fading over their
// lifetime, with an optional flash of light behind them. Play starts it again from the start.
class ParticleBurst : public Graphic {
public:
    std::vector<std::string> sprites;  // picked in turn
    std::string flash;                 // drawn behind, swelling and fading; none when empty
    int count = 18;
    float lifetime = 0.9f;
    Vec2 speed{160, 360};  // units per second, least and most
    Vec2 size{16, 28};     // units, least and most
    float gravity = -520;  // units per second squared (y upwards)
    float spin = 300;      // most degrees per second either way
    bool playOnStart = false;

    void Play();
    bool playing() const { return progress_ < 1; }
    size_t particleCount() const { return particles_.size(); }

    void Load(const nlohmann::json& fields) override;
    void Start() override;
    void Draw(DrawContext& ctx) const override;
    bool RaycastTarget() const override { return false; }

private:
    struct Particle {
        Vec2 velocity;
        float size = 0;
        float spin = 0;
        float delay = 0;  // share of the lifetime before it appears
        size_t sprite = 0;
    };
    float progress_ = 1;
    TweenPtr tween_;
    std::vector<Particle> particles_;
};

}  // namespace engine
