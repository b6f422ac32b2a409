#pragma once

#include <SDL.h>

#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/DrawList.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/PictureCache.h"

namespace platform {

// Draws a draw list on an SDL renderer (a window's or a software one): every quad goes through
// SDL_RenderGeometry, so rotated and scaled pictures, colour tints and alpha come out the same
// on both. Pictures come decoded from the shared cache when a texture of them is made; a picture
// drawn smaller than it is gets a copy resampled to the size it is drawn at (or a halved level
// while its shape animates), so that it stays sharp and costs a plain copy; a part of a small
// picture drawn upright (a piece of a framed plate) gets a copy of that part at its drawn size,
// so that it lands pixel for pixel. Text runs are kept as textures. A texture that was not drawn
// in the last kUnusedDraws draws (a closed dialog's, the sizes an animation went through) is
// released; a part's copy, after one draw without it.
class SdlRenderer {
public:
    // Text textures kept at most; the least recently drawn go first.
    static constexpr size_t kMaxTextTextures = 512;
    // Picture textures kept at most, in bytes; the least recently drawn go first.
    static constexpr size_t kTextureBudget = 192u << 20;
    // Draws a texture may miss before it is released: about a second and a half of animation.
    static constexpr long kUnusedDraws = 90;

    SdlRenderer(SDL_Renderer* renderer, FontSet& fonts = SharedFonts(),
                PictureCache& pictures = SharedPictures());
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // A change over this share of the screen is drawn whole.
    static constexpr float kMostForPartial = 0.5f;
    // The parts of a picture at most this many pixels a side get textures of their own.
    static constexpr int kMostForParts = 128;

    // Clears to the list's background and draws every command; the caller presents.
    void Draw(const engine::DrawList& list);
    // Turns a target that still holds `shown` into `list`, drawing again only where they differ
    // (or everything, when that is most of the screen or the screen changed). Returns the area
    // drawn, empty when nothing changed.
    SDL_Rect DrawChanges(const engine::DrawList& shown, const engine::DrawList& list);
    // The screen area `cmd` touches when drawn: a run's exactly, from the size of its glyphs.
    engine::Rect Bounds(const engine::DrawCommand& cmd);

    size_t textTextureCount() const { return text_.size(); }
    size_t pictureTextureCount() const { return textures_.size(); }

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        long lastDrawn = 0;
    };
    using TextKey = std::pair<std::string, int>;
    // A picture at its own size (0 x 0) or resampled to w x h; or the part `part` (0..1, y
    // upwards) of it resampled to w x h.
    struct PictureKey {
        std::string name;
        int w = 0;
        int h = 0;
        engine::Rect part{0, 0, 1, 1};
        bool operator<(const PictureKey& o) const {
            return std::tie(name, w, h, part.x, part.y, part.w, part.h) <
                   std::tie(o.name, o.w, o.h, o.part.x, o.part.y, o.part.w, o.part.h);
        }
    };
    struct PictureTexture {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        long lastDrawn = 0;
        std::list<PictureKey>::iterator order;
        // Every pixel fully covers: drawn without a tint's fade, it is copied, not blended.
        bool opaque = false;
    };

    // Draws again at least `area` (screen pixels) of a target that still holds the last frame:
    // its background and the commands that reach into it, cut to it. A picture or run that is
    // scaled or turned as it is drawn is sampled from where its clip starts, so cut it would not
    // match the rest of it from the last frame: the area grows to hold such commands whole.
    // It does not count as a draw for releasing unused textures, since it skips most of them.
    void DrawArea(const engine::DrawList& list, const SDL_Rect& area);
    // `area` grown until every command reaching into it that is not drawn pixel for pixel lies
    // wholly inside, cut to the screen.
    SDL_Rect Grown(const engine::DrawList& list, const SDL_Rect& area);
    void DrawOne(const engine::DrawCommand& cmd);
    // Whether the command's texture lands on the screen pixel for pixel (only then is a part
    // of it drawn alike to the whole).
    bool DrawnPixelForPixel(const engine::DrawCommand& cmd);
    // The texture of a picture of `source` size drawn upright (or not) `w` by `h` pixels.
    static PictureKey KeyFor(const engine::DrawCommand& cmd, PictureSize source, bool upright, float w,
                             float h);
    // Which part of its texture a picture shows: a texture made of a part shows all of itself.
    static engine::Rect DrawnPart(const engine::DrawCommand& cmd, const PictureKey& key);
    void DrawPicture(const engine::DrawCommand& cmd);
    void DrawText(const engine::DrawCommand& cmd);
    // Where a run's texture lands: its own pixel size, times the node's scale, along the quad.
    static void RunCorners(const engine::DrawCommand& cmd, const TextTexture& run, engine::Vec2 (&out)[4]);
    void Clip(const engine::DrawCommand& cmd);
    void Quad(const engine::Vec2 (&corners)[4], engine::Color color, SDL_Texture* texture, engine::Rect uv);
    const PictureTexture* Picture(const PictureKey& key, SurfacePtr decoded);
    const TextTexture* Text(const std::string& text, int pixels);
    void ReleaseUnused();

    SDL_Renderer* renderer_;
    // While DrawArea runs, every command's clip is cut to it.
    std::optional<SDL_Rect> area_;
    FontSet& fonts_;
    PictureCache& pictures_;
    long draws_ = 0;
    std::list<PictureKey> textureOrder_;  // most recently drawn first
    std::map<PictureKey, PictureTexture> textures_;
    size_t textureBytes_ = 0;
    std::list<TextKey> textOrder_;  // most recently drawn first
    std::map<TextKey, std::pair<TextTexture, std::list<TextKey>::iterator>> text_;
};

}  // namespace platform
