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
// while its shape animates), so that it stays sharp and costs a plain copy. Text runs are kept
// as textures. A texture that was not drawn in the last kUnusedDraws draws (a closed dialog's,
// the sizes an animation went through) is released.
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

    // Clears to the list's background and draws every command; the caller presents.
    void Draw(const engine::DrawList& list);
    // Draws again at least `area` (screen pixels) of a target that still holds the last frame:
    // its background and the commands that reach into it, cut to it. A picture or run that is
    // scaled or turned as it is drawn is sampled from where its clip starts, so cut it would not
    // match the rest of it from the last frame: the area grows to hold such commands whole.
    // Returns the area drawn. It does not count as a draw for releasing unused textures, since
    // it skips most of them.
    SDL_Rect DrawArea(const engine::DrawList& list, const SDL_Rect& area);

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
    // A picture at its own size (0 x 0) or resampled to w x h.
    struct PictureKey {
        std::string name;
        int w = 0;
        int h = 0;
        bool operator<(const PictureKey& o) const {
            return std::tie(name, w, h) < std::tie(o.name, o.w, o.h);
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

    void DrawOne(const engine::DrawCommand& cmd);
    // Whether the command's texture lands on the screen pixel for pixel (only then is a part
    // of it drawn alike to the whole).
    bool DrawnPixelForPixel(const engine::DrawCommand& cmd);
    // The texture of a picture of `source` size drawn upright (or not) `w` by `h` pixels.
    static PictureKey KeyFor(const engine::DrawCommand& cmd, PictureSize source, bool upright, float w,
                             float h);
    void DrawPicture(const engine::DrawCommand& cmd);
    void DrawText(const engine::DrawCommand& cmd);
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
