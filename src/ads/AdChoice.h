#pragma once

#include <vector>

namespace ads {

// `runningTotals` holds, per candidate in list order, the sum of the weights up to and including
// its own. For r drawn uniformly from 0 .. total - 1, the first candidate whose running total is
// above r, so that each is chosen for as many values of r as its weight. The index of the chosen
// candidate, or -1 when none qualifies.
int ChooseByRunningTotal(const std::vector<int>& runningTotals, int r);

}  // namespace ads
