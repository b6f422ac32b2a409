/*
 * Draws the game's frames twice with SDL's software renderer, once as changes onto a kept picture
 * and once whole, and compares the two pixel by pixel. Each frame is stepped by the app, taken as
 * a draw list and given to both drawers; the list is then remembered, since the next changes are
 * worked out against it. One test plays through moves with flying cards, the other checks how
 * small the redrawn area stays while only the clock changes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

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
        // The drawers were built on the renderers and the renderers on the surfaces, so they are
        // taken down in the opposite order.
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

    // Returns the area drawn again.
    SDL_Rect Compare(const std::string& what) {
        const engine::DrawList& list = app->platform().lastPresented();
        // shown_ must be the list whose picture the kept surface holds now. Skipping a frame here
        // would be harmless only if shown_ were left alone as well.
        const SDL_Rect drawn = keptDrawer_->DrawChanges(shown_, list);
        // Copied, because the platform replaces its list with the next frame.
        shown_ = list;
        wholeDrawer_->Draw(list);
        // SDL collects drawing commands; without the flush the pixels read below could still be
        // those from before.
        SDL_RenderFlush(keptRenderer_);
        SDL_RenderFlush(wholeRenderer_);
        int differing = 0;
        for (int y = 0; y < kept_->h; ++y) {
            // The pitch is in bytes and may be more than the width times four, so the row is found
            // on a byte pointer before it is read as 32-bit pixels.
            const auto* a =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(kept_->pixels) + y * kept_->pitch);
            const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole_->pixels) +
                                                            y * whole_->pitch);
            for (int x = 0; x < kept_->w; ++x) {
                differing += a[x] != b[x];
            }
        }
        EXPECT_EQ(differing, 0) << what;
        return drawn;
    }

    // The screen pixels of a node's rect.
    static SDL_Rect ScreenRect(const engine::Node& node) {
        // Takes two opposite corners to the screen and sorts them, since the larger local y need
        // not be the larger screen y.
        const engine::Rect local = node.LocalRect();
        const engine::Vec2 a = platform::HeadlessApp::ScreenPoint(node, {local.x, local.y});
        const engine::Vec2 b =
            platform::HeadlessApp::ScreenPoint(node, {local.x + local.w, local.y + local.h});
        const int x0 = static_cast<int>(std::min(a.x, b.x));
        const int y0 = static_cast<int>(std::min(a.y, b.y));
        return {x0, y0, static_cast<int>(std::max(a.x, b.x)) - x0, static_cast<int>(std::max(a.y, b.y)) - y0};
    }

    SDL_Surface* kept_ = nullptr;
    SDL_Renderer* keptRenderer_ = nullptr;
    SDL_Surface* whole_ = nullptr;
    SDL_Renderer* wholeRenderer_ = nullptr;
    std::optional<platform::SdlRenderer> keptDrawer_;
    std::optional<platform::SdlRenderer> wholeDrawer_;
    // Empty at first, so the first comparison has no earlier frame to build on.
    engine::DrawList shown_;
};

TEST_F(PartialRedraw, AWandPastTheWasteADragADrawOfThreeAndAnUndoEachLookAsDrawnWhole) {
    game().isDraw3Card = true;
    // The ace of clubs lies face down under the nine, so the wand's card leaves from the middle of
    // a column and two cards stay behind.
    Lay("f1: Ah 2h 3h\n"
        "waste: 9s 7d 4h\n"
        "c1: Kd\n"
        "c6: -5s -Ac 9c\n"
        "stock: 3d 6s Qc Jd Tc");
    Replay("laid", 5);

    TapElement("mBtnMagicWand");
    // Compared in each frame and not just at the end, because a trail left behind a flying card
    // may be covered again later.
    Replay("the wand's flight", 240);
    ASSERT_EQ(Pile("c6").cardList.size(), 2u) << "the wand took the ace of clubs";

    DragCard(Card("4h"), Pile("f1"));
    Replay("the four dragged", 40);
    ASSERT_EQ(Pile("f1").Peek(), &Card("4h"));

    TapCard(*rule().deckSlot->Peek());
    Replay("three drawn", 40);

    TapElement("mBtnUndo");
    Replay("undone", 40);
    // The four of hearts has gone to its foundation, so with the three drawn cards back in the
    // stock the seven is on top of the waste.
    EXPECT_EQ(Pile("waste").Peek(), &Card("7d"));
}

// The clock's plate is a framed picture drawn scaled: its second must still cost only the pixels
// of its digits, not the plate and its neighbours.
TEST_F(PartialRedraw, TheClocksSecondIsDrawnAgainOnlyAroundItsDigits) {
    DealNewGame();
    // The first touch starts the clock; the card's flight must then be over, or its redrawn area
    // would be taken for the clock's.
    TapCard(*rule().deckSlot->Peek());
    Settle();
    Replay("at rest", 2);
    const engine::Node* digits = Element("textTime");
    ASSERT_NE(digits, nullptr);
    SDL_Rect box = ScreenRect(*digits);
    // A quarter of the text's height on each side leaves room for edges that reach a little over
    // the text's box.
    const int margin = box.h / 4;
    box = {box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin};

    int ticks = 0;
    for (int frame = 0; frame < 150; ++frame) {
        app->Step();
        const SDL_Rect drawn = Compare("frame " + std::to_string(frame) + " of the running clock");
        // An empty area means that nothing changed in this frame; the others are counted as ticks
        // of the clock.
        if (drawn.w > 0 && drawn.h > 0) {
            ++ticks;
            SDL_Rect inside{};
            ASSERT_TRUE(SDL_IntersectRect(&drawn, &box, &inside));
            // The common part is as large as the drawn area only if that area lies wholly inside
            // the box.
            EXPECT_TRUE(inside.w == drawn.w && inside.h == drawn.h)
                << "drawn " << drawn.x << "," << drawn.y << " " << drawn.w << "x" << drawn.h
                << " around digits at " << box.x << "," << box.y << " " << box.w << "x" << box.h;
        }
    }
    // Without this the test would also pass with a clock that stands still and redraws nothing.
    EXPECT_GE(ticks, 2) << "the clock ran";
}

}  // namespace
