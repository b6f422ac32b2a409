#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/GameFixture.h"
#include "platform/sdl/RenderToPng.h"

namespace {

struct Opener {
    const char* name;
    std::function<void(game::UIControl&)> open;
};

struct Case {
    engine::Vec2 screen;
    Opener opener;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.opener.name << " at " << c.screen.x << "x" << c.screen.y;
}

// The dialogs over the table dim it: a pixel of the table beside the panel is darker with the
// dialog open than without it, on an upright and on a wide window.
class DialogMask : public GameFixture, public testing::WithParamInterface<Case> {
protected:
    DialogMask() : GameFixture(GetParam().screen) {}

    // The brightness (sum of red, green and blue) of the presented frame at a pixel, read back
    // from the picture a screenshot saves.
    int Brightness(int x, int y) {
        const std::string path = File("frame.png");
        EXPECT_TRUE(platform::RenderToPng(app->platform().lastPresented(), path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            ADD_FAILURE() << IMG_GetError();
            return 0;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        const int sum = pixel[0] + pixel[1] + pixel[2];
        SDL_FreeSurface(rgba);
        return sum;
    }
};

TEST_P(DialogMask, DimsTheTableBehindTheDialog) {
    LoadToGame();
    DealKnown();
    app->RunFor(0.8);
    // The left edge, halfway down: the table's green, clear of every panel.
    const int x = 6;
    const int y = static_cast<int>(GetParam().screen.y / 2);
    const int bare = Brightness(x, y);
    ASSERT_GT(bare, 60) << "the table shows at the pixel";
    GetParam().opener.open(control());
    app->RunFor(0.8);
    EXPECT_LT(Brightness(x, y) * 10, bare * 6) << "the mask takes at least 40 % of the table's light";
}

const Opener kOpeners[] = {
    {"NewGame", [](game::UIControl& c) { c.ShowTipGame(true); }},
    {"Options", [](game::UIControl& c) { c.ShowTipOption(true); }},
    {"Statistics", [](game::UIControl& c) { c.ShowTipStatistics(true); }},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogMask,
                         testing::Values(Case{{720, 1280}, kOpeners[0]}, Case{{720, 1280}, kOpeners[1]},
                                         Case{{720, 1280}, kOpeners[2]}, Case{{1280, 720}, kOpeners[0]},
                                         Case{{1280, 720}, kOpeners[1]}, Case{{1280, 720}, kOpeners[2]}),
                         [](const auto& info) {
                             return std::string(info.param.opener.name) +
                                    (info.param.screen.x > info.param.screen.y ? "Wide" : "Upright");
                         });

}  // namespace
