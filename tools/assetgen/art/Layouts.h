#pragma once

#include <filesystem>

namespace art {

// Writes the theme layouts into `theme` (the "Prefabs/Theme" folder): the three card-face
// styles, the 20 card backs and the 39 backgrounds.
void WriteThemeLayouts(const std::filesystem::path& theme);

}  // namespace art
