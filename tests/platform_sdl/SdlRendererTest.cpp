/*
 * Draws on a software surface and reads its pixels, to check two savings of the renderer: textures
 * and decoded pictures that are kept or released, and redrawing only the area that changed between
 * two frames. The partial tests first draw a frame whole, then let DrawChanges bring it up to
 * date, and compare the target with a second surface on which the new frame was drawn whole. Both
 * drawers take pictures from one cache. Picture and Pattern write the files, and At makes the
 * command that draws them.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using engine::DrawCommand;

// A software renderer on a surface, and pictures of given sizes in a temporary folder.
class SdlRendererTest : public testing::Test {
protected:
    SdlRendererTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-renderer-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
    }
    ~SdlRendererTest() override {
        // The renderer draws on target_ and so goes first.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string Picture(const std::string& name, int size) {
        const std::string path = folder_ + "/" + name + ".png";
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        // The colour reads back as 0xC82828, which the tests look for.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

    // A picture with detail in every pixel, so a different sampling of it shows.
    std::string Pattern(const std::string& name, int w, int h) {
        const std::string path = folder_ + "/" + name + ".png";
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y) {
            // Rows are pitch bytes apart, so the step is made on a byte pointer before the cast to
            // pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                // The casts keep the low byte, so values wrap: at x = 7 red is 259 - 256 = 3.
                row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 37), static_cast<Uint8>(y * 53),
                                     static_cast<Uint8>((x ^ y) * 29), 255);
            }
        }
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

    // Pixels that differ between two surfaces of the target's size.
    static int Differing(const SDL_Surface* a, const SDL_Surface* b) {
        int differing = 0;
        // The loops follow the size of a, so b must be at least as large.
        for (int y = 0; y < a->h; ++y) {
            const auto* ra =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const auto* rb =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) {
                differing += ra[x] != rb[x];
            }
        }
        return differing;
    }

    // A square picture with its top edge at y = 0. Other shapes and places are made by overwriting
    // the corners.
    static DrawCommand At(const std::string& image, float x, float size) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Image;
        cmd.image = image;
        cmd.corners[0] = {x, 0};
        cmd.corners[1] = {x + size, 0};
        cmd.corners[2] = {x + size, size};
        cmd.corners[3] = {x, size};
        return cmd;
    }

    std::string folder_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SdlRendererTest, PicturesAreDecodedForTheirTexturesAndTexturesNotDrawnAnyMoreAreReleased) {
    const std::string small = Picture("small", 16);
    const std::string big = Picture("big", 200);
    // A budget of 65536 bytes holds small, 16 * 16 * 4 = 1024 bytes, but not big, 200 * 200 * 4 =
    // 160000.
    platform::PictureCache cache(64 * 1024);
    platform::SdlRenderer drawer(renderer_, platform::SharedFonts(), cache);
    engine::DrawList both;
    both.screenSize = {400, 400};
    both.commands = {At(small, 0, 16), At(big, 20, 200)};
    engine::DrawList smallOnly = both;
    smallOnly.commands = {At(small, 0, 16)};

    for (int i = 0; i < 5; ++i) {
        drawer.Draw(both);
    }
    EXPECT_EQ(drawer.pictureTextureCount(), 2u);
    EXPECT_EQ(cache.decodes(), 2u) << "a picture with a texture is not decoded again";
    EXPECT_EQ(cache.bytes(), 16u * 16u * 4u) << "a picture over the budget is not kept decoded";

    // The big texture must outlast kUnusedDraws draws without it and go with the next one, which
    // pins the limit exactly.
    for (long i = 0; i < platform::SdlRenderer::kUnusedDraws; ++i) {
        drawer.Draw(smallOnly);
    }
    EXPECT_EQ(drawer.pictureTextureCount(), 2u);
    drawer.Draw(smallOnly);
    EXPECT_EQ(drawer.pictureTextureCount(), 1u) << "the big picture was not drawn for too long";

    drawer.Draw(both);
    EXPECT_EQ(drawer.pictureTextureCount(), 2u);
    // Small still has its texture, so big alone adds a decode to the two before.
    EXPECT_EQ(cache.decodes(), 3u) << "only the picture not kept decoded is read again";
    // The point (120, 100) lies inside big, which covers x 20 to 220 and y 0 to 200.
    const Uint32 drawn = static_cast<Uint32*>(target_->pixels)[100 * (target_->pitch / 4) + 120];
    EXPECT_EQ(drawn & 0xFFFFFF, 0xC82828u) << "the picture released and made again still draws";
}

TEST_F(SdlRendererTest, DrawingOnlyTheChangedAreaGivesTheSameFrameAsDrawingItWhole) {
    const std::string card = Picture("card", 40);
    platform::PictureCache cache(64 * 1024);
    platform::SdlRenderer drawer(renderer_, platform::SharedFonts(), cache);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* wholeRenderer = SDL_CreateSoftwareRenderer(whole);
    platform::SdlRenderer wholeDrawer(wholeRenderer, platform::SharedFonts(), cache);

    // A table, a translucent plate, a card on it and one clipped to a strip.
    engine::DrawList before;
    before.screenSize = {400, 400};
    before.background = {0.1f, 0.4f, 0.2f, 1};
    DrawCommand plate = At("", 50, 300);
    plate.kind = DrawCommand::Kind::Fill;
    plate.color = {1, 1, 1, 0.5f};
    DrawCommand strip = At(card, 300, 40);
    strip.clipped = true;
    strip.clip = {300, 10, 40, 15};
    before.commands = {plate, At(card, 60, 40), strip};
    engine::DrawList after = before;
    after.commands[1] = At(card, 120, 40);
    // Only the clip moves here, with the corners unchanged, so a comparison of corners alone would
    // miss it.
    after.commands[2].clip = {300, 20, 40, 15};

    // DrawChanges repaints only part of the target, which must therefore already hold the earlier
    // frame.
    drawer.Draw(before);
    const SDL_Rect drawn = drawer.DrawChanges(before, after);
    ASSERT_TRUE(drawn.w > 0 && drawn.w < 400) << "only a part is drawn again";
    // Both renderers may hold draw calls back, so each is flushed before its pixels are read.
    SDL_RenderFlush(renderer_);
    wholeDrawer.Draw(after);
    SDL_RenderFlush(wholeRenderer);

    int differing = 0;
    for (int y = 0; y < 400; ++y) {
        const auto* a =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target_->pixels) + y * target_->pitch);
        const auto* b =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole->pixels) + y * whole->pitch);
        for (int x = 0; x < 400; ++x) {
            differing += a[x] != b[x];
        }
    }
    EXPECT_EQ(differing, 0);
    // The card's old place shows the plate again.
    const Uint32 old = static_cast<Uint32*>(target_->pixels)[20 * (target_->pitch / 4) + 70];
    // The point (70, 20) lies in the card's first place, x 60 to 100, and outside its new one, 120
    // to 160.
    EXPECT_NE(old & 0xFFFFFF, 0xC82828u);

    SDL_DestroyRenderer(wholeRenderer);
    SDL_FreeSurface(whole);
}

TEST_F(SdlRendererTest, AChangedAreaCuttingThroughAScaledPictureGivesTheSameFrameAsDrawingItWhole) {
    const std::string pattern = Pattern("pattern", 40, 30);
    platform::PictureCache cache(64 * 1024);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* wholeRenderer = SDL_CreateSoftwareRenderer(whole);
    platform::SdlRenderer wholeDrawer(wholeRenderer, platform::SharedFonts(), cache);

    struct Case {
        const char* what;
        engine::Vec2 size;
        engine::Rect uv;
    };
    // The second case scales both sides by 2.085, as 83.4 / 40 and 62.55 / 30 show; the first and
    // last scale width and height differently, and the third takes only part of the picture.
    const Case cases[] = {
        {"stretched to another shape", {71.3f, 97.6f}, {0, 0, 1, 1}},
        {"enlarged in its own shape", {83.4f, 62.55f}, {0, 0, 1, 1}},
        {"a part of it, enlarged", {77, 90}, {0.25f, 0.1f, 0.5f, 0.7f}},
        {"shrunk to another shape", {23, 29}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        platform::SdlRenderer drawer(renderer_, platform::SharedFonts(), cache);
        DrawCommand picture = At(pattern, 60.4f, 0);
        picture.corners[0] = {60.4f, 40.2f};
        picture.corners[1] = {60.4f + c.size.x, 40.2f};
        picture.corners[2] = {60.4f + c.size.x, 40.2f + c.size.y};
        picture.corners[3] = {60.4f, 40.2f + c.size.y};
        picture.uv = c.uv;
        // A small marker over the picture's middle moves away: only around it is drawn again.
        DrawCommand marker = At("", 0, 0);
        marker.kind = DrawCommand::Kind::Fill;
        marker.color = {1, 1, 1, 1};
        // 6 by 6 pixels inside the picture in every case, even the smallest, which covers x 60.4
        // to 83.4 and y 40.2 to 69.2.
        marker.corners[0] = {72, 50};
        marker.corners[1] = {78, 50};
        marker.corners[2] = {78, 56};
        marker.corners[3] = {72, 56};
        engine::DrawList before;
        before.screenSize = {400, 400};
        before.background = {0.1f, 0.4f, 0.2f, 1};
        before.commands = {picture, marker};
        engine::DrawList after = before;
        for (engine::Vec2& corner : after.commands[1].corners) {
            // The new place, x 322 to 328, is clear of the widest picture, which ends at 60.4 +
            // 83.4 = 143.8.
            corner.x += 250;
        }

        drawer.Draw(before);
        const SDL_Rect drawn = drawer.DrawChanges(before, after);
        ASSERT_TRUE(drawn.w > 0 && drawn.w < 400) << c.what;
        SDL_RenderFlush(renderer_);
        wholeDrawer.Draw(after);
        SDL_RenderFlush(wholeRenderer);
        // The part drawn again must sample the picture just as the whole does; a scale worked out
        // from the cut piece alone could shift its pixels.
        EXPECT_EQ(Differing(target_, whole), 0) << c.what;
    }

    SDL_DestroyRenderer(wholeRenderer);
    SDL_FreeSurface(whole);
}

}  // namespace
