#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's uniform random source. One generator for the whole app, so that a seed given at
// start makes a headless run repeatable.
class Random {
public:
    void Seed(uint64_t seed) { generator_.seed(seed); }
    // A uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A uniform float in [0, 1).
    float Value();
    std::mt19937_64& generator() { return generator_; }

private:
    std::mt19937_64 generator_{std::random_device{}()};
};

Random& GetRandom();

}  // namespace engine
