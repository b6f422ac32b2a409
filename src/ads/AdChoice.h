#pragma once

#include <vector>

namespace ads {

// How a drawn number r picks among candidates with running totals of their weights:
// interstitials take the first whose running total is at least r, the rewarded formats the
// first whose running total is above r.
enum class ChoiceRule { AtLeast, Above };

// `runningTotals` holds, per candidate in list order, the sum of the weights up to and including
// its own. The index of the chosen candidate, or -1 when none qualifies.
int ChooseByRunningTotal(const std::vector<int>& runningTotals, int r, ChoiceRule rule);

}  // namespace ads
