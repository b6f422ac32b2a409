/*
 * Produces waveforms one sample per call, with each object carrying its own state between calls: a
 * running phase for the sine, a 32-bit word for the noise.
 */
#include "assetgen/sound/Oscillators.h"

#include <cmath>
#include <numbers>

#include "assetgen/sound/Signal.h"

namespace assetgen {

float SineOscillator::next(double frequencyHz) {
    float value = static_cast<float>(std::sin(phase_));
    phase_ += 2.0 * std::numbers::pi * frequencyHz / kSampleRate;
    if (phase_ > 2.0 * std::numbers::pi)
        phase_ -= 2.0 * std::numbers::pi;
    return value;
}

double Noise::uniform() {
    // These shifts never turn a nonzero state into zero, but zero would stay zero forever.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
}

float Noise::next() {
    return static_cast<float>(2.0 * uniform() - 1.0);
}

}  // namespace assetgen
