#pragma once

#include <filesystem>
#include <vector>

#include "assetgen/sound/Signal.h"

namespace assetgen {

// Writes 16-bit PCM at kSampleRate; one Samples per channel, all of the same length.
// Throws std::runtime_error when the file cannot be written.
void writeWav(const std::filesystem::path& path, const std::vector<Samples>& channels);

}  // namespace assetgen
