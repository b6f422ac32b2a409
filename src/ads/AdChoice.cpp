#include "ads/AdChoice.h"

#include <cstddef>

namespace ads {

int ChooseByRunningTotal(const std::vector<int>& runningTotals, int r, ChoiceRule rule) {
    for (std::size_t i = 0; i < runningTotals.size(); ++i) {
        const bool chosen = rule == ChoiceRule::AtLeast ? runningTotals[i] >= r : runningTotals[i] > r;
        if (chosen) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace ads
