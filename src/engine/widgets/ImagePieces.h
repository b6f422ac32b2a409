#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

// Widths of the fixed edges of a nine-slice picture, in picture pixels.
struct SliceBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    constexpr bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    constexpr bool operator==(const SliceBorder&) const = default;
};

// One quad of a picture drawn in parts: where it goes (node units) and which part of the
// picture it shows (0..1, y upwards).
struct ImagePiece {
    Rect rect;
    Rect uv;
    constexpr bool operator==(const ImagePiece&) const = default;
};

// The nine parts of a framed picture stretched over `rect`: corners keep their size
// (`pixelsPerUnit` picture pixels to a unit), edges stretch along, the centre both ways. Edges
// shrink in proportion when the rect is smaller than the two borders together.
std::vector<ImagePiece> SlicedPieces(const Rect& rect, Vec2 pictureSize, SliceBorder border,
                                     float pixelsPerUnit, bool fillCenter = true);

// The picture repeated at its own size over `rect` from the rect's top-left corner; the tiles
// at the right and bottom edges are cut. Tiles grow when more than `maxPieces` would be needed.
std::vector<ImagePiece> TiledPieces(const Rect& rect, Vec2 pictureSize, float pixelsPerUnit,
                                    int maxPieces = 1024);

}  // namespace engine
