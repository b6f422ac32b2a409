#pragma once

#include <filesystem>

namespace art {

// Draws the whole artwork: interface pictures, previews and theme layouts into `artDir`, the
// full-size backgrounds into `dataDir`/bg, on `threads` threads. Throws on the first failure.
void WriteArt(const std::filesystem::path& artDir, const std::filesystem::path& dataDir, int threads);

}  // namespace art
