/*
 * Builds a fixed set of coloured pieces once and then works out each one's place afresh every
 * frame from the elapsed time. Nothing accumulates per piece, so the random values drawn in Awake
 * settle its whole path. Load has to run before Awake for its count and speed to take effect.
 */
#include "dialogs/WinParticles.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/widgets/Image.h"

namespace dialogs {
namespace {

const engine::Color kColours[] = {
    {0.95f, 0.66f, 0.23f, 1}, {0.85f, 0.34f, 0.25f, 1}, {0.25f, 0.70f, 0.68f, 1},
    {1.00f, 0.84f, 0.29f, 1}, {0.55f, 0.78f, 0.36f, 1}, {0.96f, 0.94f, 0.90f, 1},
};

}  // namespace

void WinParticles::Load(const nlohmann::json& f) {
    count = f.value("count", count);
    speed = f.value("speed", speed);
}

void WinParticles::Awake() {
    engine::Random& random = engine::GetRandom();
    for (int i = 0; i < count; ++i) {
        Piece p;
        p.node = node()->CreateChild("piece" + std::to_string(i));
        p.node->SetSizeDelta({12 + 12 * random.Value(), 9 + 9 * random.Value()});
        auto* image = p.node->AddComponent<engine::Image>();
        image->SetColor(kColours[static_cast<size_t>(i) % std::size(kColours)]);
        image->raycastTarget = false;
        p.x = random.Value();
        p.phase = random.Value();
        p.speed = speed * (0.7f + 0.6f * random.Value());
        p.spin = (random.Value() - 0.5f) * 540;
        p.sway = 10 + 20 * random.Value();
        pieces_.push_back(p);
    }
    Update();
}

void WinParticles::Update() {
    if (engine::Engine* e = engine::Engine::Current()) {
        elapsed_ += e->time().unscaledDeltaTime;
    }
    const engine::Vec2 size = node()->Size();
    // The fall below divides by the height, so a rect without one moves nothing, though time still
    // runs on.
    if (size.y <= 0) {
        return;
    }
    const float t = static_cast<float>(elapsed_);
    for (const Piece& p : pieces_) {
        // Dividing by the height turns units into a share of the fall: at 260 units a second in a
        // rect 1300 high, a piece gains 0.2 a second and reappears at the top after 5 seconds.
        const float fall = std::fmod(p.phase + t * p.speed / size.y, 1.0f);
        const float x = (p.x - 0.5f) * size.x + p.sway * std::sin(t * 2 + p.phase * 6.28f);
        p.node->SetPosition({x, size.y * (0.5f - fall)});
        p.node->SetRotation(p.spin * t + p.phase * 360);
    }
}

}  // namespace dialogs
