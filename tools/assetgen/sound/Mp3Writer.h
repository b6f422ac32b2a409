#pragma once

#include <filesystem>
#include <vector>

#include "assetgen/sound/Signal.h"

namespace assetgen {

// Encodes one or two channels at kSampleRate to constant-bitrate MPEG-1 Layer III. The first frame
// is an Info tag carrying the encoder delay and padding, so gapless decoders return exactly the
// input samples and a loop stays seamless. Throws std::runtime_error on failure.
std::vector<unsigned char> encodeMp3(const std::vector<Samples>& channels, int kilobitsPerSecond);

void writeMp3(const std::filesystem::path& path, const std::vector<Samples>& channels, int kilobitsPerSecond);

}  // namespace assetgen
