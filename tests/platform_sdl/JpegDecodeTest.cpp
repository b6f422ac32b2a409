/*
 * Encodes small pictures with SDL_image and reads them back through DecodeJpeg, comparing the
 * result with the colours drawn and with SDL_image's own reading of the file. JPEG is lossy, so
 * colours are compared within a tolerance, while alpha must be exactly 255. Files that are broken
 * or missing must give an error text and no surface, and LooksLikeJpeg must turn down a PNG.
 */
#include "platform/sdl/JpegDecode.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The pitch is in bytes and may include padding, so it is divided by the four bytes of a pixel
// instead of using the width.
Uint32 At(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// In ARGB8888 alpha sits at shift 24, red at 16, green at 8 and blue at 0.
int Channel(Uint32 pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

class JpegDecodeTest : public testing::Test {
protected:
    JpegDecodeTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-jpeg-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~JpegDecodeTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string folder_;
};

TEST_F(JpegDecodeTest, DecodesToOpaqueArgbAsSdlImageReadsIt) {
    // Four flat quadrants: red, green, blue and grey.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 colours[4] = {
        SDL_MapRGB(source->format, 220, 30, 30), SDL_MapRGB(source->format, 30, 200, 40),
        SDL_MapRGB(source->format, 20, 40, 210), SDL_MapRGB(source->format, 128, 128, 128)};
    for (int q = 0; q < 4; ++q) {
        // q % 2 is the column and q / 2 the row: quadrant 3 starts at (32, 24).
        SDL_Rect quadrant{(q % 2) * 32, (q / 2) * 24, 32, 24};
        SDL_FillRect(source, &quadrant, colours[q]);
    }
    // Without an extension, the file can only be recognised by its content.
    const std::string path = folder_ + "/quadrants";
    ASSERT_EQ(IMG_SaveJPG(source, path.c_str(), 95), 0) << IMG_GetError();
    ASSERT_TRUE(platform::LooksLikeJpeg(path));

    std::string error;
    SDL_Surface* decoded = platform::DecodeJpeg(path, error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(decoded->w, 64);
    ASSERT_EQ(decoded->h, 48);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* reference = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    for (int q = 0; q < 4; ++q) {
        // Quadrant 3 is read at (48, 36), well away from the edges, where JPEG blurs neighbouring
        // colours together.
        const Uint32 centre = At(decoded, (q % 2) * 32 + 16, (q / 2) * 24 + 12);
        for (int shift : {16, 8, 0}) {
            EXPECT_NEAR(Channel(centre, shift), Channel(colours[q], shift), 6) << "quadrant " << q;
        }
    }
    int worst = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            EXPECT_EQ(Channel(At(decoded, x, y), 24), 255) << x << "," << y;
            for (int shift : {16, 8, 0}) {
                // The largest difference in one channel, kept so that a failure gives one number
                // instead of thousands.
                worst = std::max(
                    worst, std::abs(Channel(At(decoded, x, y), shift) - Channel(At(reference, x, y), shift)));
            }
        }
    }
    EXPECT_LE(worst, 8) << "as SDL_image reads the same file";
    SDL_FreeSurface(reference);
    SDL_FreeSurface(loaded);
    SDL_FreeSurface(decoded);
    SDL_FreeSurface(source);
}

TEST_F(JpegDecodeTest, AFileThatIsNoJpegGivesAnErrorNotAPicture) {
    const std::string broken = folder_ + "/broken";
    const std::string png = folder_ + "/picture.png";
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("\xFF\xD8\xFF and then nothing of a JPEG", f);
    std::fclose(f);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(IMG_SavePNG(small, png.c_str()), 0);
    SDL_FreeSurface(small);

    // The opening bytes are enough for LooksLikeJpeg, so a true answer does not promise that
    // decoding works.
    EXPECT_TRUE(platform::LooksLikeJpeg(broken));
    EXPECT_FALSE(platform::LooksLikeJpeg(png));
    EXPECT_FALSE(platform::LooksLikeJpeg(folder_ + "/none"));
    for (const std::string& path : {broken, folder_ + "/none"}) {
        std::string error;
        EXPECT_EQ(platform::DecodeJpeg(path, error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

}  // namespace
