#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

namespace theme {

// A picture read from the data folder: the file it came from (what image widgets draw by) and
// its size in pixels. Null stands for no picture.
struct TextureData {
    std::string path;
    engine::Vec2 size;
};
using Texture = std::shared_ptr<const TextureData>;

}  // namespace theme
