#pragma once

#include <string>

namespace audio {

// The one entry point for effects: plays the effect with this short name while sound effects
// are on in the settings; with sound off the effect player is not touched.
void PlayAudio(const std::string& clipname);

}  // namespace audio
