#pragma once

#include <string>
#include <vector>

namespace audio {

// The eleven effect files of the data folder's "Sound/", in table order.
const std::vector<std::string>& EffectFiles();

// The name an effect is played by: its file name without the extension.
std::string ShortName(const std::string& file);

}  // namespace audio
