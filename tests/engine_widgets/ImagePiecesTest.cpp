/*
 * Checks how a picture is cut into quads, first as plain geometry and then as drawn. Two tests
 * give the piece functions a rect, a picture size in pixels and a scale, and compare the rects and
 * texture parts that come back, with y and v both growing upwards. The last test sends such
 * pictures through a widget and a frame, where the picture size comes from a shared table that it
 * clears before and after.
 */
#include <gtest/gtest.h>

#include "WidgetTestApp.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ImagePieces.h"
#include "engine/widgets/ImageSize.h"

namespace {

using engine::ImagePiece;
using engine::Rect;

TEST(ImagePiecesTest, ANineSliceFrameKeepsItsCornersAndStretchesTheRest) {
    // A 40 x 40 picture with 10-pixel edges, at two pixels a unit, over a 100 x 50 rect.
    const auto pieces = engine::SlicedPieces({0, 0, 100, 50}, {40, 40}, {10, 10, 10, 10}, 2);
    // Pieces run row by row from the bottom left. Ten pixels at two a unit make 5 units, and 10 /
    // 40 = 0.25 of the texture, so the middle is 100 - 10 by 50 - 10.
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0], (ImagePiece{{0, 0, 5, 5}, {0, 0, 0.25f, 0.25f}})) << "bottom-left corner";
    EXPECT_EQ(pieces[4], (ImagePiece{{5, 5, 90, 40}, {0.25f, 0.25f, 0.5f, 0.5f}})) << "the middle";
    EXPECT_EQ(pieces[8], (ImagePiece{{95, 45, 5, 5}, {0.75f, 0.75f, 0.25f, 0.25f}})) << "top-right corner";

    // Smaller than its two edges: the edges shrink in proportion and the middle goes.
    const auto small = engine::SlicedPieces({0, 0, 6, 6}, {40, 40}, {10, 10, 10, 10}, 1);
    // Edges of 10 + 10 over 6 units shrink by 0.3 to 3 each, which leaves just the four corners.
    ASSERT_EQ(small.size(), 4u);
    EXPECT_EQ(small[0].rect, (Rect{0, 0, 3, 3}));
    EXPECT_EQ(engine::SlicedPieces({0, 0, 100, 50}, {40, 40}, {10, 10, 10, 10}, 2, false).size(), 8u);
    EXPECT_TRUE(engine::SlicedPieces({0, 0, 100, 50}, {0, 0}, {10, 10, 10, 10}, 2).empty());
}

TEST(ImagePiecesTest, TilesRepeatFromTheTopLeftAndAreCutAtTheEdges) {
    const auto tiles = engine::TiledPieces({0, 0, 25, 15}, {10, 10}, 1);
    // 25 / 10 and 15 / 10 round up to 3 x 2 tiles, listed from the top row down.
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles[0], (ImagePiece{{0, 5, 10, 10}, {0, 0, 1, 1}})) << "a whole tile in the top-left corner";
    EXPECT_EQ(tiles[2], (ImagePiece{{20, 5, 5, 10}, {0, 0, 0.5f, 1}})) << "cut at the right";
    EXPECT_EQ(tiles[3], (ImagePiece{{0, 0, 10, 5}, {0, 0.5f, 1, 0.5f}})) << "cut at the bottom, its top kept";
    EXPECT_LE(engine::TiledPieces({0, 0, 1000, 1000}, {1, 1}, 1, 100).size(), 121u)
        << "tiles grow past the cap";
}

TEST(ImagePiecesTest, AnImageDrawsOneQuadPerPiece) {
    WidgetTestApp w;
    engine::ClearImageSizes();
    engine::SetImageSize("UI/panel", {40, 40});
    engine::Node* n = w.Box(w.layer, "panel", {0, 0}, {100, 50});
    auto* image = n->AddComponent<engine::Image>();
    image->SetSprite("UI/panel");
    image->type = engine::Image::Type::Sliced;
    image->border = {10, 10, 10, 10};
    image->pixelsPerUnit = 2;
    w.app.Step();
    EXPECT_EQ(w.app.engine().lastDrawList().commands.size(), 9u);
    image->type = engine::Image::Type::Tiled;
    image->SetSprite("UI/tile");
    // The size is set after the sprite is named, and the next frame must still use it.
    engine::SetImageSize("UI/tile", {40, 40});
    w.app.Step();
    EXPECT_EQ(w.app.engine().lastDrawList().commands.size(), 15u)
        << "5 x 3 tiles of 20 units, the last row cut";
    engine::ClearImageSizes();
}

}  // namespace
