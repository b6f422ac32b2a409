#pragma once

#include <string>
#include <vector>

#include "assetgen/sound/Signal.h"

namespace assetgen {

struct SoundEffect {
    std::string fileName;  // the extension picks the format: .wav or .mp3
    double peakDbfs;       // how loud it sits against the others
    Samples (*make)();
};

// The game's effects, mono, in the order the game lists them.
const std::vector<SoundEffect>& soundEffects();

}  // namespace assetgen
