#pragma once

#include <cstdint>
#include <random>

#include "solver/DealLine.h"

namespace solver {

// A generator whose output depends only on its seed, on every platform.
class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}

    // Uniform in [0, n), by rejection so that no value is favoured.
    uint64_t below(uint64_t n) {
        uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        uint64_t x = engine_();
        while (x >= limit)
            x = engine_();
        return x % n;
    }

private:
    std::mt19937_64 engine_;
};

// A uniformly shuffled deal (Fisher-Yates over the codes in ascending order).
inline Deal randomDeal(Random& random) {
    Deal deal;
    for (size_t i = 0; i < deal.order.size(); ++i)
        deal.order[i] = static_cast<uint8_t>(i);
    for (size_t i = deal.order.size(); i > 1; --i)
        std::swap(deal.order[random.below(i)], deal.order[i - 1]);
    return deal;
}

}  // namespace solver
