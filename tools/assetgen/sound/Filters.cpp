/*
 * Splits a signal into low, band and high parts in one step per sample; the two states carry over,
 * so samples must arrive in order.
 */
#include "assetgen/sound/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/sound/Signal.h"

namespace assetgen {

FilterOutput StateVariableFilter::process(float input, double cutoffHz) {
    // Staying below half the sample rate keeps the tangent finite and positive.
    double cutoff = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    double g = std::tan(std::numbers::pi * cutoff / kSampleRate);
    double a1 = 1.0 / (1.0 + g * (g + damping_));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = input - state2_;
    double v1 = a1 * state1_ + a2 * v3;
    double v2 = state2_ + a2 * state1_ + a3 * v3;
    state1_ = 2.0 * v1 - state1_;
    state2_ = 2.0 * v2 - state2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(input - damping_ * v1 - v2)};
}

}  // namespace assetgen
