/*
 * Cuts a picture into quads, each pairing a target rect with the part of the texture it shows.
 * SlicedPieces splits the two axes separately with Split and crosses the bands into at most nine
 * quads, while TiledPieces walks right and down from the top-left corner. A picture size or pixel
 * scale of zero or less gives an empty list.
 */
#include "engine/widgets/ImagePieces.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Positions of the three bands along one axis, with their texture coordinates.
struct Bands {
    float at[4];
    float uv[4];
};

Bands Split(float start, float length, float picture, float low, float high, float pixelsPerUnit) {
    float lowUnits = std::max(0.0f, low) / pixelsPerUnit;
    float highUnits = std::max(0.0f, high) / pixelsPerUnit;
    const float edges = lowUnits + highUnits;
    if (edges > length && edges > 0) {
        // Two edges of 20 units in a length of 20 are both halved to 10, which leaves no middle
        // band. The texture coordinates are not shrunk, so each edge still shows its whole strip,
        // only squeezed.
        const float shrink = length / edges;
        lowUnits *= shrink;
        highUnits *= shrink;
    }
    return {{start, start + lowUnits, start + length - highUnits, start + length},
            {0, std::max(0.0f, low) / picture, 1 - std::max(0.0f, high) / picture, 1}};
}

}  // namespace

std::vector<ImagePiece> SlicedPieces(const Rect& rect, Vec2 pictureSize, SliceBorder border,
                                     float pixelsPerUnit, bool fillCenter) {
    std::vector<ImagePiece> pieces;
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || pixelsPerUnit <= 0) {
        return pieces;
    }
    const Bands x = Split(rect.x, rect.w, pictureSize.x, border.left, border.right, pixelsPerUnit);
    const Bands y = Split(rect.y, rect.h, pictureSize.y, border.bottom, border.top, pixelsPerUnit);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) {
                continue;
            }
            const float w = x.at[col + 1] - x.at[col];
            const float h = y.at[row + 1] - y.at[row];
            // Skips empty bands, such as a side without a border or a middle whose edges have met.
            if (w <= 0 || h <= 0) {
                continue;
            }
            pieces.push_back({{x.at[col], y.at[row], w, h},
                              {x.uv[col], y.uv[row], x.uv[col + 1] - x.uv[col], y.uv[row + 1] - y.uv[row]}});
        }
    }
    return pieces;
}

std::vector<ImagePiece> TiledPieces(const Rect& rect, Vec2 pictureSize, float pixelsPerUnit, int maxPieces) {
    std::vector<ImagePiece> pieces;
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || pixelsPerUnit <= 0 || rect.w <= 0 || rect.h <= 0) {
        return pieces;
    }
    float tileW = pictureSize.x / pixelsPerUnit;
    float tileH = pictureSize.y / pixelsPerUnit;
    const float needed = std::ceil(rect.w / tileW) * std::ceil(rect.h / tileH);
    if (needed > static_cast<float>(std::max(1, maxPieces))) {
        // Each side grows by the square root of the excess: a 64 by 64 grid against a limit of
        // 1024 gives 2, so it becomes 32 by 32.
        const float grow = std::sqrt(needed / static_cast<float>(std::max(1, maxPieces)));
        tileW *= grow;
        tileH *= grow;
    }
    const float top = rect.y + rect.h;
    // The small margin stops rounding error from adding a sliver of a row; the column loop does
    // the same.
    for (float y = top; y > rect.y + 1e-4f; y -= tileH) {
        const float h = std::min(tileH, y - rect.y);
        for (float x = rect.x; x < rect.x + rect.w - 1e-4f; x += tileW) {
            const float w = std::min(tileW, rect.x + rect.w - x);
            const float u = w / tileW;
            const float v = h / tileH;
            // A cut tile keeps the picture's top and left. As v runs upwards, a tile of half
            // height starts at 0.5.
            pieces.push_back({{x, y - h, w, h}, {0, 1 - v, u, v}});
        }
    }
    return pieces;
}

}  // namespace engine
