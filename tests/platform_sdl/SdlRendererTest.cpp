#include "platform/sdl/SdlRenderer.h"

#include "engine/DrawDamage.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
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
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string Picture(const std::string& name, int size) {
        const std::string path = folder_ + "/" + name + ".png";
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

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

    for (long i = 0; i < platform::SdlRenderer::kUnusedDraws; ++i) {
        drawer.Draw(smallOnly);
    }
    EXPECT_EQ(drawer.pictureTextureCount(), 2u);
    drawer.Draw(smallOnly);
    EXPECT_EQ(drawer.pictureTextureCount(), 1u) << "the big picture was not drawn for too long";

    drawer.Draw(both);
    EXPECT_EQ(drawer.pictureTextureCount(), 2u);
    EXPECT_EQ(cache.decodes(), 3u) << "only the picture not kept decoded is read again";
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
    after.commands[2].clip = {300, 20, 40, 15};

    drawer.Draw(before);
    const std::optional<engine::Rect> changed = engine::ChangedArea(before, after);
    ASSERT_TRUE(changed && changed->w > 0 && changed->w < 400);
    const SDL_Rect area{static_cast<int>(changed->x), static_cast<int>(changed->y),
                        static_cast<int>(std::ceil(changed->w)), static_cast<int>(std::ceil(changed->h))};
    drawer.DrawArea(after, area);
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
    EXPECT_NE(old & 0xFFFFFF, 0xC82828u);

    SDL_DestroyRenderer(wholeRenderer);
    SDL_FreeSurface(whole);
}

}  // namespace
