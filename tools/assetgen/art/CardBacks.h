#pragma once

#include <filesystem>

namespace art {

// Draws the 20 card backs and their thumbnails into `ui`.
void WriteCardBacks(const std::filesystem::path& ui);

}  // namespace art
