#pragma once

#include <filesystem>

namespace art {

// Draws the white icons (bottom bar, plates, buttons, option rows) and the magic wand into `ui`.
void WriteIcons(const std::filesystem::path& ui);

}  // namespace art
