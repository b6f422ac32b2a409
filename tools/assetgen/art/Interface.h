#pragma once

#include <filesystem>

namespace art {

// Draws the interface pictures of every screen and dialog into `ui`.
void WriteInterface(const std::filesystem::path& ui);

}  // namespace art
