#pragma once

#include <cstdint>

namespace assetgen {

// A sine whose frequency may change from sample to sample without a jump in phase.
class SineOscillator {
public:
    float next(double frequencyHz);

private:
    double phase_ = 0.0;
};

// White noise in [-1, 1) from a fixed seed, so every build writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

    float next();
    // Uniform in [0, 1).
    double uniform();

private:
    uint32_t state_;
};

}  // namespace assetgen
