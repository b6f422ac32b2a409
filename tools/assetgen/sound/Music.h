#pragma once

#include <vector>

#include "assetgen/sound/Signal.h"

namespace assetgen {

// The background music: a calm stereo loop (left, right) of slow pads, a soft bass and a gentle
// melody. Everything is mixed onto a circle of exactly eight two-bar chords, so tails that ring past
// the end continue at the start and the loop has no seam.
std::vector<Samples> musicLoop();

}  // namespace assetgen
