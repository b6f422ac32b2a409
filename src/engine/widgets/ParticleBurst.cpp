/*
 * Throws a fan of sprites from the node's origin, with an optional flash behind them. Play picks
 * random values for each particle and starts one linear tween that takes progress_ to 1 over the
 * lifetime. Draw works out every position, size and alpha from progress_ and those values, so
 * particles hold no moving state, and the tween's setter marks the scene dirty at each change.
 */
#include "engine/widgets/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/DrawList.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"

namespace engine {
namespace {

// Accepts only an array of exactly two numbers; otherwise the whole fallback is kept.
Vec2 ReadRange(const nlohmann::json& f, const char* key, Vec2 fallback) {
    const auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number()) {
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

void ParticleBurst::Load(const nlohmann::json& f) {
    Graphic::Load(f);
    if (const auto it = f.find("sprites"); it != f.end() && it->is_array()) {
        // An array replaces the old list even when it is empty, and entries that are not strings
        // are skipped.
        sprites.clear();
        for (const auto& s : *it) {
            if (s.is_string()) {
                sprites.push_back(s.get<std::string>());
            }
        }
    }
    flash = f.value("flash", flash);
    count = std::clamp(f.value("count", count), 0, 200);
    lifetime = std::max(0.05f, f.value("lifetime", lifetime));
    speed = ReadRange(f, "speed", speed);
    size = ReadRange(f, "size", size);
    gravity = f.value("gravity", gravity);
    spin = f.value("spin", spin);
    playOnStart = f.value("playOnStart", playOnStart);
}

void ParticleBurst::Start() {
    if (playOnStart) {
        Play();
    }
}

void ParticleBurst::Play() {
    Random& random = GetRandom();
    particles_.clear();
    for (int i = 0; i < count; ++i) {
        // Spread over a fan that opens upwards, a little uneven so that no two bursts match.
        const float angle =
            static_cast<float>(M_PI) * (0.1f + 0.8f * (i + random.Value()) / std::max(1, count));
        const float v = Lerp(speed.x, speed.y, random.Value());
        Particle p;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.size = Lerp(size.x, size.y, random.Value());
        p.spin = (random.Value() * 2 - 1) * spin;
        // The delay is a share of the burst's progress, not seconds.
        p.delay = random.Value() * 0.12f;
        p.sprite = sprites.empty() ? 0 : static_cast<size_t>(i) % sprites.size();
        particles_.push_back(p);
    }
    progress_ = 0;
    // The old tween is stopped so that a replay does not leave two of them writing progress_.
    if (tween_) {
        tween_->Kill();
    }
    tween_ = DoFloat(
        node(), [this] { return progress_; },
        [this](float v) {
            progress_ = v;
            MarkSceneDirty();
        },
        1, lifetime);
    tween_->SetEase(Ease::Linear);
    MarkSceneDirty();
}

void ParticleBurst::Draw(DrawContext& ctx) const {
    if (!playing()) {
        return;
    }
    const Color base = DrawColor();
    if (!flash.empty() && progress_ < 0.5f) {
        // The flash lives for the first half only: at progress 0.25 it is 95 units wide at half
        // alpha.
        const float t = progress_ / 0.5f;
        const float s = Lerp(40.0f, 150.0f, t);
        Color c = base;
        c.a *= 1 - t;
        ctx.DrawImage({-s / 2, -s / 2, s, s}, flash, c);
    }
    if (sprites.empty()) {
        return;
    }
    const Affine saved = ctx.matrix;
    for (const Particle& p : particles_) {
        // Rescaled so that late particles still finish with the burst: a delay of 0.1 at progress
        // 0.55 gives 0.45 / 0.9 = 0.5. Zero or less means not started.
        const float t = (progress_ - p.delay) / (1 - p.delay);
        if (t <= 0) {
            continue;
        }
        const float seconds = t * lifetime;
        const Vec2 at = p.velocity * seconds + Vec2{0, 0.5f * gravity * seconds * seconds};
        const float s = p.size * Lerp(1.0f, 0.55f, t);
        Color c = base;
        // Full alpha up to 0.6, then a straight fade: 0.8 gives one half.
        c.a *= t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
        // Each particle starts from the saved matrix, so offsets do not add up. The rotation
        // applies before the move and turns the sprite about its own centre.
        ctx.matrix = saved * Affine::Translate(at) * Affine::RotateDegrees(p.spin * seconds);
        ctx.DrawImage({-s / 2, -s / 2, s, s}, sprites[p.sprite], c);
    }
    ctx.matrix = saved;
}

}  // namespace engine
