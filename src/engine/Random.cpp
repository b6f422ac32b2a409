/*
 * Draws uniform numbers from one shared generator.
 */
#include "engine/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // The distribution includes both ends: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator_);
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_);
}

Random& GetRandom() {
    static Random random;
    return random;
}

}  // namespace engine
