#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {

// Pixel size of a picture by resource name, read from the PNG or JPEG header of its file and
// remembered. Nothing when the picture cannot be found or read.
std::optional<Vec2> ImageSize(const std::string& name);
// Records a size for a name (for pictures that are not files, e.g. made at run time).
void SetImageSize(const std::string& name, Vec2 size);
void ClearImageSizes();

}  // namespace engine
