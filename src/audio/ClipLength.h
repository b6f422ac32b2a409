#pragma once

#include <optional>
#include <string_view>

namespace audio {

// The playing time in seconds of a WAV (PCM) or constant-bitrate MP3 file's bytes; nothing when
// the bytes are neither.
std::optional<double> ClipSeconds(std::string_view bytes);

}  // namespace audio
