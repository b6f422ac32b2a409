#pragma once

#include "assetgen/art/Paint.h"

namespace art {

// Paints background `index` (1..39) over the whole picture.
void DrawScene(int index, Picture& picture);

}  // namespace art
