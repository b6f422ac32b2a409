/*
 * Draws hand-made command lists with the SDL renderer and examines the pixels that come out. Quad
 * and TextRun build the commands; RenderAndLoad sends them through RenderToPng and loads the file
 * again as ARGB, and At, Ink and Difference read that surface. Two tests make a software renderer
 * themselves, to see what one drawer does over repeated commands. Pictures that must exist are
 * first written into the fixture's folder and named by full path. Decoded pictures are shared
 * between renderers, so decodes are counted as a difference.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/RenderToPng.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/LogCapture.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Vec2;

// A temporary folder removed with the fixture.
class PngTest : public testing::Test {
protected:
    PngTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-png-XXXXXX").string();
        // mkdtemp fills in the X's of pattern itself, so the string then holds the folder's name.
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~PngTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string File(const std::string& name) const { return folder_ + "/" + name; }

    // Renders through the PNG path and reads the file back as ARGB pixels.
    SDL_Surface* RenderAndLoad(const DrawList& list) {
        // Each call overwrites the same file, which does no harm because the returned surface
        // holds its own pixels.
        const std::string path = File("frame.png");
        EXPECT_TRUE(platform::RenderToPng(list, path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        // Pixel reads 32-bit values, so whatever format the PNG loads as is converted. The caller
        // frees the result, which is null if loading failed.
        SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return argb;
    }

    std::string folder_;
};

Uint32 Pixel(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

struct Rgb {
    int r, g, b;
};
Rgb At(SDL_Surface* s, int x, int y) {
    const Uint32 p = Pixel(s, x, y);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

// Corners go clockwise from the top left, with y growing downwards. Each corner is separate so
// that a test can replace them with a turned shape, as the diamond does.
DrawCommand Quad(DrawCommand::Kind kind, float x, float y, float w, float h, Color color) {
    DrawCommand cmd;
    cmd.kind = kind;
    cmd.corners[0] = {x, y};
    cmd.corners[1] = {x + w, y};
    cmd.corners[2] = {x + w, y + h};
    cmd.corners[3] = {x, y + h};
    cmd.color = color;
    return cmd;
}

// The box of 10 by 10 only gives the place: the text takes its size from fontPixels and runs on
// past the box, as the tests find by its pixels.
DrawCommand TextRun(const std::string& text, float x, float y, float pixels) {
    DrawCommand cmd = Quad(DrawCommand::Kind::Text, x, y, 10, 10, Color::White());
    cmd.text = text;
    cmd.fontPixels = pixels;
    return cmd;
}

// Pixels of a box that differ from black.
int Ink(SDL_Surface* s, int x0, int y0, int w, int h) {
    int lit = 0;
    for (int y = y0; y < y0 + h && y < s->h; ++y) {
        for (int x = x0; x < x0 + w && x < s->w; ++x) {
            // The mask drops alpha, since an opaque black pixel is not zero as a whole.
            lit += (Pixel(s, x, y) & 0xFFFFFF) != 0;
        }
    }
    return lit;
}

// Pixels at which two boxes of the same size differ.
int Difference(SDL_Surface* s, int xa, int ya, int xb, int yb, int w, int h) {
    int differ = 0;
    // No bounds are checked here, so both boxes must lie inside the surface.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            differ += Pixel(s, xa + x, ya + y) != Pixel(s, xb + x, yb + y);
        }
    }
    return differ;
}

TEST_F(PngTest, EveryLanguageLineHasRealGlyphsNotEmptyBoxes) {
    // Each line beside a copy in which every character but the spaces is one that no font has: if
    // the line's glyphs were missing it would draw as the same row of empty boxes.
    const std::string lines[] = {"Klondike Solitaire", "Пасьянс Косынка", "纸牌接龙", "ソリティア",
                                 "클론다이크 솔리테어"};
    const float pixels = 28;
    const int lineHeight = platform::SharedFonts().LineHeight(28);
    DrawList list;
    // Five lines take ten rows, which have to fit in the height below the top margin of 10.
    list.screenSize = {720, 600};
    int row = 0;
    for (const auto& line : lines) {
        std::string tofu;
        for (unsigned char c : line) {
            if (c == ' ') {
                tofu += ' ';
            } else if ((c & 0xC0) != 0x80) {
                // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing, so a
                // Cyrillic letter of two bytes and a Chinese one of three both give one box.
                tofu += "\xEF\xBF\xBF";  // U+FFFF
            }
        }
        // Line and copy take alternate rows: for row 1 the line is two line heights below the top
        // margin and its copy three.
        list.commands.push_back(TextRun(line, 10, 10.0f + row * 2 * lineHeight, pixels));
        list.commands.push_back(TextRun(tofu, 10, 10.0f + (row * 2 + 1) * lineHeight, pixels));
        ++row;
    }
    SDL_Surface* frame = RenderAndLoad(list);
    ASSERT_NE(frame, nullptr);
    row = 0;
    for (const auto& line : lines) {
        const int y = 10 + row * 2 * lineHeight;
        const int width = static_cast<int>(platform::SharedFonts().Width(line, 28));
        const int box = width * lineHeight;
        // More than a twentieth of the box must be lit, so a blank line fails; the same share must
        // differ from the copy, so a row of empty boxes fails too.
        EXPECT_GT(Ink(frame, 10, y, width, lineHeight), box / 20) << line;
        EXPECT_GT(Difference(frame, 10, y, 10, y + lineHeight, width, lineHeight), box / 20) << line;
        ++row;
    }
    SDL_FreeSurface(frame);
}

TEST_F(PngTest, FillsImagesAndTextFollowColourAlphaRotationAndClip) {
    // A picture: upper half red, lower half blue.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 0, 0, 255));
    SDL_Rect upper{0, 0, 8, 4};
    SDL_FillRect(picture, &upper, SDL_MapRGB(picture->format, 255, 0, 0));
    ASSERT_EQ(IMG_SavePNG(picture, File("halves.png").c_str()), 0);
    SDL_FreeSurface(picture);

    DrawList list;
    list.screenSize = {400, 400};
    // Black, so that a pixel left alone reads as zero in every colour channel.
    list.background = {0, 0, 0, 1};
    // Half-transparent white fill.
    list.commands.push_back(Quad(DrawCommand::Kind::Fill, 0, 0, 100, 100, {1, 1, 1, 0.5f}));
    // The whole picture tinted green: red * green = black, blue * green = black.
    DrawCommand tinted = Quad(DrawCommand::Kind::Image, 100, 0, 100, 100, {0, 1, 0, 1});
    tinted.image = File("halves.png");
    list.commands.push_back(tinted);
    // Only the upper half of the picture (uv y grows upwards), stretched over the quad.
    DrawCommand upperHalf = Quad(DrawCommand::Kind::Image, 200, 0, 100, 100, Color::White());
    upperHalf.image = File("halves.png");
    // x, y, width and height as parts of the picture: y runs from 0.5 to 1, the upper half.
    upperHalf.uv = {0, 0.5f, 1, 0.5f};
    list.commands.push_back(upperHalf);
    // A diamond: the square turned by 45 degrees around (350, 50).
    DrawCommand diamond = Quad(DrawCommand::Kind::Fill, 0, 0, 0, 0, {0, 1, 0, 1});
    diamond.corners[0] = {350, 0};
    diamond.corners[1] = {400, 50};
    diamond.corners[2] = {350, 100};
    diamond.corners[3] = {300, 50};
    list.commands.push_back(diamond);
    // A fill over the lower rows, clipped to the left half.
    DrawCommand clipped = Quad(DrawCommand::Kind::Fill, 0, 200, 400, 100, {1, 0, 0, 1});
    clipped.clipped = true;
    // Covers x from 0 to 200, while the fill itself runs on to 400.
    clipped.clip = {0, 200, 200, 100};
    list.commands.push_back(clipped);
    // Red text.
    DrawCommand text = TextRun("WWWW", 0, 320, 40);
    text.color = {1, 0, 0, 1};
    list.commands.push_back(text);

    SDL_Surface* frame = RenderAndLoad(list);
    ASSERT_NE(frame, nullptr);
    const Rgb grey = At(frame, 50, 50);
    // Half of 255 over black is 127.5; the margin allows for rounding.
    EXPECT_NEAR(grey.r, 128, 3);
    EXPECT_EQ(grey.r, grey.b);
    // Inside the red half, where red 255 times tint 0 gives 0.
    const Rgb tint = At(frame, 150, 25);
    EXPECT_LT(tint.r + tint.g + tint.b, 10);
    const Rgb top = At(frame, 250, 20);
    // Row 80 would lie in the blue half if the whole picture were drawn.
    const Rgb bottom = At(frame, 250, 80);
    EXPECT_GT(top.r, 200);
    EXPECT_GT(bottom.r, 200) << "the upper half of the picture fills the whole quad";
    EXPECT_LT(bottom.b, 50);
    EXPECT_GT(At(frame, 350, 50).g, 200);
    // 45 + 45 from the centre, beyond the diamond's reach of 50, but inside the square around it.
    EXPECT_EQ(At(frame, 305, 5).g, 0) << "the corner outside the diamond stays empty";
    EXPECT_GT(At(frame, 100, 250).r, 200);
    EXPECT_EQ(At(frame, 300, 250).r, 0) << "outside the clip rect nothing is drawn";
    int redText = 0;
    for (int y = 320; y < 380; ++y) {
        for (int x = 0; x < 150; ++x) {
            const Rgb p = At(frame, x, y);
            // Green and blue must be exactly zero, while blended edges of letters may be a darker
            // red.
            redText += p.r > 100 && p.g == 0 && p.b == 0;
        }
    }
    EXPECT_GT(redText, 200);
    SDL_FreeSurface(frame);
}

TEST_F(PngTest, MissingPictureIsReportedOnceAndDrawsNothing) {
    LogCapture log;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner scope ends the drawer before its renderer is destroyed.
        platform::SdlRenderer drawer(renderer);
        DrawList list;
        list.screenSize = {64, 64};
        DrawCommand missing = Quad(DrawCommand::Kind::Image, 0, 0, 64, 64, Color::White());
        missing.image = "UI/no_such_picture";
        // Two commands in two draws ask for the picture four times, for one report.
        list.commands = {missing, missing};
        drawer.Draw(list);
        drawer.Draw(list);
        // SDL may hold back draw calls in a batch; the flush puts them on the surface before it is
        // read.
        SDL_RenderFlush(renderer);
    }
    int reports = 0;
    for (const auto& [level, text] : log.lines) {
        reports += text.find("UI/no_such_picture") != std::string::npos;
    }
    EXPECT_EQ(reports, 1);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(Ink(argb, 0, 0, 64, 64), 0);
    SDL_FreeSurface(argb);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(PngTest, TextTexturesStayWithinTheirCap) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        platform::SdlRenderer drawer(renderer);
        DrawList list;
        list.screenSize = {64, 64};
        // Every text is a different number, so no two can share a texture, and 20 more are drawn
        // than may be kept.
        for (size_t i = 0; i < platform::SdlRenderer::kMaxTextTextures + 20; ++i) {
            list.commands.push_back(TextRun(std::to_string(i), 0, 0, 8));
        }
        drawer.Draw(list);
        EXPECT_EQ(drawer.textTextureCount(), platform::SdlRenderer::kMaxTextTextures);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(PngTest, NothingToRenderOrNowhereToWriteFails) {
    LogCapture log;
    DrawList empty;
    EXPECT_FALSE(platform::RenderToPng(empty, File("empty.png")));
    DrawList list;
    list.screenSize = {10, 10};
    // The folder does not exist and is not made for the file.
    EXPECT_FALSE(platform::RenderToPng(list, File("no/such/folder/out.png")));
    EXPECT_TRUE(log.Contains("screenshot"));
}

}  // namespace

TEST_F(PngTest, APictureDrawnSmallerIsAveragedAndDecodedOnceForEveryRenderer) {
    // One-pixel black and white stripes: drawn at half size, every pixel is their average, where
    // sampling would give pure black or pure white.
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int x = 0; x < 64; x += 2) {
        SDL_Rect column{x, 0, 1, 64};
        SDL_FillRect(stripes, &column, SDL_MapRGB(stripes->format, 255, 255, 255));
    }
    ASSERT_EQ(IMG_SavePNG(stripes, File("stripes.png").c_str()), 0);
    SDL_FreeSurface(stripes);

    DrawList list;
    list.screenSize = {100, 100};
    // 64 columns go into 32, so one white and one black column meet in each pixel: (255 + 0) / 2
    // is about 128.
    DrawCommand half = Quad(DrawCommand::Kind::Image, 10, 10, 32, 32, Color::White());
    half.image = File("stripes.png");
    // A nine-slice piece of the same picture (part of it, smaller than it is).
    DrawCommand piece = Quad(DrawCommand::Kind::Image, 50, 10, 16, 16, Color::White());
    piece.image = half.image;
    // Half of each side is 32 by 32 pixels drawn at 16 by 16, the same scale of one half.
    piece.uv = {0, 0, 0.5f, 0.5f};
    list.commands = {half, piece};
    // Earlier tests in the process may have decoded pictures too, so only the increase counts.
    const size_t decodesBefore = platform::SharedPictures().decodes();
    SDL_Surface* frame = RenderAndLoad(list);
    ASSERT_NE(frame, nullptr);
    for (const auto& [x, y] : {std::pair{12, 12}, std::pair{25, 30}, std::pair{40, 40}, std::pair{55, 15}}) {
        EXPECT_NEAR(At(frame, x, y).g, 128, 12) << x << "," << y;
    }
    SDL_FreeSurface(frame);
    frame = RenderAndLoad(list);
    SDL_FreeSurface(frame);
    EXPECT_EQ(platform::SharedPictures().decodes(), decodesBefore + 1)
        << "two frames, two renderers, one decode";
}

TEST_F(PngTest, AnUnreadablePictureIsLoggedAndDrawsNothing) {
    LogCapture log;
    {
        std::FILE* f = std::fopen(File("broken.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Only the PNG signature is valid, so the file is found but cannot be decoded, unlike the
        // missing picture above.
        std::fputs("\x89PNG\r\n\x1a\n but nothing after", f);
        std::fclose(f);
    }
    DrawList list;
    list.screenSize = {32, 32};
    DrawCommand broken = Quad(DrawCommand::Kind::Image, 0, 0, 32, 32, Color::White());
    broken.image = File("broken.png");
    list.commands = {broken};
    SDL_Surface* frame = RenderAndLoad(list);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Ink(frame, 0, 0, 32, 32), 0);
    EXPECT_TRUE(log.Contains("picture unreadable"));
    SDL_FreeSurface(frame);
}

TEST_F(PngTest, AnOpaquePictureIsCopiedOnlyWhenNothingFadesIt) {
    // Opaque pictures are copied instead of blended: a faded one must still show what is under
    // it, and so must a picture that is itself translucent.
    for (const auto& [file, alpha] : {std::pair{"opaque.png", 255}, std::pair{"translucent.png", 128}}) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(picture, nullptr,
                     SDL_MapRGBA(picture->format, 255, 255, 255, static_cast<Uint8>(alpha)));
        ASSERT_EQ(IMG_SavePNG(picture, File(file).c_str()), 0);
        SDL_FreeSurface(picture);
    }
    const struct {
        const char* file;
        float alpha;
        int red;  // over blue: white where the picture covers, half where half shows through
    } cases[] = {{"opaque.png", 1, 255}, {"opaque.png", 0.5f, 128}, {"translucent.png", 1, 128}};
    DrawList list;
    list.screenSize = {120, 40};
    // Blue underneath makes red tell how much of the white picture covers it: 255 when opaque, 255
    // * 0.5 or about 128 when half.
    list.commands.push_back(Quad(DrawCommand::Kind::Fill, 0, 0, 120, 40, {0, 0, 1, 1}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        DrawCommand cmd = Quad(DrawCommand::Kind::Image, 40.0f * i, 0, 40, 40, {1, 1, 1, cases[i].alpha});
        cmd.image = File(cases[i].file);
        list.commands.push_back(cmd);
    }
    SDL_Surface* frame = RenderAndLoad(list);
    ASSERT_NE(frame, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Rgb p = At(frame, 40 * static_cast<int>(i) + 20, 20);
        EXPECT_NEAR(p.r, cases[i].red, 3) << cases[i].file << " at alpha " << cases[i].alpha;
        // White and blue both have full blue, so every mix of them keeps 255.
        EXPECT_EQ(p.b, 255) << cases[i].file;
    }
    SDL_FreeSurface(frame);
}
