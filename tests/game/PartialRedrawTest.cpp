#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/DrawDamage.h"
#include "game/GameFixture.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

// The game's frames drawn as the window's software path draws them: each one only where it
// changed, onto the last one kept; after every frame that must equal the frame drawn whole.
class PartialRedraw : public GameFixture {
protected:
    PartialRedraw() : GameFixture({540, 960}) {
        LoadToGame();
        kept_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        keptRenderer_ = SDL_CreateSoftwareRenderer(kept_);
        whole_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        wholeRenderer_ = SDL_CreateSoftwareRenderer(whole_);
        keptDrawer_.emplace(keptRenderer_);
        wholeDrawer_.emplace(wholeRenderer_);
    }
    ~PartialRedraw() override {
        keptDrawer_.reset();
        wholeDrawer_.reset();
        SDL_DestroyRenderer(keptRenderer_);
        SDL_DestroyRenderer(wholeRenderer_);
        SDL_FreeSurface(kept_);
        SDL_FreeSurface(whole_);
    }

    // Runs `frames` frames, comparing after each.
    void Replay(const std::string& what, int frames) {
        for (int i = 0; i < frames; ++i) {
            app->Step();
            Compare(what + ", frame " + std::to_string(i));
        }
    }

    void Compare(const std::string& what) {
        const engine::DrawList& list = app->platform().lastPresented();
        const std::optional<engine::Rect> changed =
            shown_.commands.empty() ? std::nullopt : engine::ChangedArea(shown_, list);
        if (!changed) {
            keptDrawer_->Draw(list);
        } else if (changed->w > 0 && changed->h > 0) {
            const int x0 = static_cast<int>(std::floor(changed->x));
            const int y0 = static_cast<int>(std::floor(changed->y));
            const SDL_Rect area{x0, y0, static_cast<int>(std::ceil(changed->x + changed->w)) - x0,
                                static_cast<int>(std::ceil(changed->y + changed->h)) - y0};
            keptDrawer_->DrawArea(list, area);
        }
        shown_ = list;
        wholeDrawer_->Draw(list);
        SDL_RenderFlush(keptRenderer_);
        SDL_RenderFlush(wholeRenderer_);
        int differing = 0;
        for (int y = 0; y < kept_->h; ++y) {
            const auto* a =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(kept_->pixels) + y * kept_->pitch);
            const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole_->pixels) +
                                                            y * whole_->pitch);
            for (int x = 0; x < kept_->w; ++x) {
                differing += a[x] != b[x];
            }
        }
        EXPECT_EQ(differing, 0) << what;
    }

    SDL_Surface* kept_ = nullptr;
    SDL_Renderer* keptRenderer_ = nullptr;
    SDL_Surface* whole_ = nullptr;
    SDL_Renderer* wholeRenderer_ = nullptr;
    std::optional<platform::SdlRenderer> keptDrawer_;
    std::optional<platform::SdlRenderer> wholeDrawer_;
    engine::DrawList shown_;
};

TEST_F(PartialRedraw, AWandPastTheWasteADragADrawOfThreeAndAnUndoEachLookAsDrawnWhole) {
    game().isDraw3Card = true;
    Lay("f1: Ah 2h 3h\n"
        "waste: 9s 7d 4h\n"
        "c1: Kd\n"
        "c6: -5s -Ac 9c\n"
        "stock: 3d 6s Qc Jd Tc");
    Replay("laid", 5);

    TapElement("mBtnMagicWand");
    Replay("the wand's flight", 240);
    ASSERT_EQ(Pile("c6").cardList.size(), 2u) << "the wand took the ace of clubs";

    DragCard(Card("4h"), Pile("f1"));
    Replay("the four dragged", 40);
    ASSERT_EQ(Pile("f1").Peek(), &Card("4h"));

    TapCard(*rule().deckSlot->Peek());
    Replay("three drawn", 40);

    TapElement("mBtnUndo");
    Replay("undone", 40);
    EXPECT_EQ(Pile("waste").Peek(), &Card("7d"));
}

}  // namespace
