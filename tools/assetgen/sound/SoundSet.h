#pragma once

#include <filesystem>

namespace assetgen {

// Synthesises every effect and the music loop into folder, creating it if needed.
// Throws std::runtime_error when a file cannot be written.
void writeSounds(const std::filesystem::path& folder);

}  // namespace assetgen
