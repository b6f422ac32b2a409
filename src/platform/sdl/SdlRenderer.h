#pragma once

#include <SDL.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/DrawList.h"
#include "platform/sdl/Fonts.h"

namespace platform {

// Draws a draw list on an SDL renderer (a window's or a software one): every quad goes through
// SDL_RenderGeometry, so rotated and scaled pictures, colour tints and alpha come out the same
// on both. Pictures are loaded by resource name and kept; text runs are kept as textures.
class SdlRenderer {
public:
    // Text textures kept at most; the least recently drawn go first.
    static constexpr size_t kMaxTextTextures = 512;

    SdlRenderer(SDL_Renderer* renderer, FontSet& fonts = SharedFonts());
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the list's background and draws every command; the caller presents.
    void Draw(const engine::DrawList& list);

    size_t textTextureCount() const { return text_.size(); }

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
    };
    using TextKey = std::pair<std::string, int>;

    void DrawOne(const engine::DrawCommand& cmd);
    void DrawText(const engine::DrawCommand& cmd);
    void Clip(const engine::DrawCommand& cmd);
    void Quad(const engine::Vec2 (&corners)[4], engine::Color color, SDL_Texture* texture, engine::Rect uv);
    SDL_Texture* Picture(const std::string& name);
    const TextTexture* Text(const std::string& text, int pixels);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    // A missing picture is kept as null, so that it is reported once.
    std::unordered_map<std::string, SDL_Texture*> pictures_;
    std::list<TextKey> textOrder_;  // most recently drawn first
    std::map<TextKey, std::pair<TextTexture, std::list<TextKey>::iterator>> text_;
};

}  // namespace platform
