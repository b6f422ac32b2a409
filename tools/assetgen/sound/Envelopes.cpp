/*
 * Computes gain curves as pure functions of time in seconds, so a voice can multiply several of
 * them sample by sample.
 */
#include "assetgen/sound/Envelopes.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

// Smooth 0..1 step with zero slope at both ends.
double smoothStep(double x) {
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

}  // namespace

float strike(double t, double attack, double decay) {
    if (t < 0.0)
        return 0.0f;
    // With attack 0 this branch is skipped, so nothing divides by zero.
    if (t < attack)
        return static_cast<float>(smoothStep(t / attack));
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float swell(double t, double attack, double length, double release) {
    if (t < 0.0 || t >= length + release)
        return 0.0f;
    // Attack must be above zero here. Rise and fall are multiplied, so a release that begins
    // during the attack still starts without a jump.
    double rise = smoothStep(t / attack);
    double fall = t <= length ? 1.0 : 1.0 - smoothStep((t - length) / release);
    return static_cast<float>(rise * fall);
}

}  // namespace assetgen
