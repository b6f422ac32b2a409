/*
 * Weighted choice by linear scan: totals 3, 3, 5 with r = 3 give index 2.
 */
#include "ads/AdChoice.h"

#include <cstddef>

namespace ads {

int ChooseByRunningTotal(const std::vector<int>& runningTotals, int r) {
    for (std::size_t i = 0; i < runningTotals.size(); ++i) {
        if (runningTotals[i] > r) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace ads
