#pragma once

#include <filesystem>

namespace art {

// Draws background `index` (1..39) at full size into `bg` (the data folder's "bg", as
// "bgN" without extension), its preview into `previews` ("theme_preview/bgN") and its medium
// picture into `ui` ("themeN_medium").
void WriteBackground(int index, const std::filesystem::path& bg, const std::filesystem::path& previews,
                     const std::filesystem::path& ui);

}  // namespace art
