#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {
namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(engine::Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

engine::Vec2 Unit(engine::Vec2 v, engine::Vec2 otherwise) {
    const float length = v.Length();
    return length > 1e-4f ? v / length : otherwise;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [name, texture] : pictures_) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
    for (auto& [key, entry] : text_) {
        SDL_DestroyTexture(entry.first.texture);
    }
}

void SdlRenderer::Draw(const engine::DrawList& list) {
    const SDL_Color bg = ToSdl(list.background);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& cmd : list.commands) {
        DrawOne(cmd);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawOne(const engine::DrawCommand& cmd) {
    Clip(cmd);
    switch (cmd.kind) {
        case engine::DrawCommand::Kind::Fill:
            Quad(cmd.corners, cmd.color, nullptr, {0, 0, 1, 1});
            break;
        case engine::DrawCommand::Kind::Image:
            if (SDL_Texture* texture = Picture(cmd.image)) {
                Quad(cmd.corners, cmd.color, texture, cmd.uv);
            }
            break;
        case engine::DrawCommand::Kind::Text:
            DrawText(cmd);
            break;
    }
}

void SdlRenderer::Clip(const engine::DrawCommand& cmd) {
    if (!cmd.clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(cmd.clip.x));
    const int y0 = static_cast<int>(std::floor(cmd.clip.y));
    const int x1 = static_cast<int>(std::ceil(cmd.clip.x + cmd.clip.w));
    const int y1 = static_cast<int>(std::ceil(cmd.clip.y + cmd.clip.h));
    // SDL reads an empty clip rect as "no clipping"; a clip of nothing is one pixel off screen.
    const SDL_Rect rect = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::Quad(const engine::Vec2 (&corners)[4], engine::Color color, SDL_Texture* texture,
                       engine::Rect uv) {
    // uv has y upwards like every rect of the engine; textures have it downwards.
    const float top = 1.0f - (uv.y + uv.h);
    const float bottom = 1.0f - uv.y;
    const SDL_FPoint tex[4] = {{uv.x, top}, {uv.x + uv.w, top}, {uv.x + uv.w, bottom}, {uv.x, bottom}};
    const SDL_Color c = ToSdl(color);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = SDL_Vertex{{corners[i].x, corners[i].y}, c, tex[i]};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

SDL_Texture* SdlRenderer::Picture(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) {
        return it->second;
    }
    SDL_Texture* texture = nullptr;
    if (const auto path = engine::GetResources().FindImage(name)) {
        texture = IMG_LoadTexture(renderer_, path->c_str());
        if (!texture) {
            engine::LogError("picture unreadable: " + name + " (" + IMG_GetError() + ")");
        }
    } else {
        engine::LogError("picture missing: " + name);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    pictures_[name] = texture;
    return texture;
}

const SdlRenderer::TextTexture* SdlRenderer::Text(const std::string& text, int pixels) {
    TextKey key{text, pixels};
    if (auto it = text_.find(key); it != text_.end()) {
        textOrder_.splice(textOrder_.begin(), textOrder_, it->second.second);
        return &it->second.first;
    }
    SDL_Surface* surface = fonts_.Render(text, pixels);
    if (!surface) {
        return nullptr;
    }
    TextTexture entry{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!entry.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    if (text_.size() >= kMaxTextTextures) {
        auto oldest = text_.find(textOrder_.back());
        SDL_DestroyTexture(oldest->second.first.texture);
        text_.erase(oldest);
        textOrder_.pop_back();
    }
    textOrder_.push_front(key);
    return &text_.emplace(std::move(key), std::make_pair(entry, textOrder_.begin())).first->second.first;
}

void SdlRenderer::DrawText(const engine::DrawCommand& cmd) {
    const TextTexture* run = Text(cmd.text, FontPixels(cmd.fontPixels));
    if (!run) {
        return;
    }
    // The run keeps its own pixel size, times the node's scale, along the quad's directions, so
    // a box measured with other metrics neither stretches nor squeezes the glyphs.
    const engine::Vec2 origin = cmd.corners[0];
    const float scale = cmd.textScale;
    const engine::Vec2 across = Unit(cmd.corners[1] - origin, {1, 0}) * (static_cast<float>(run->w) * scale);
    const engine::Vec2 down = Unit(cmd.corners[3] - origin, {0, 1}) * (static_cast<float>(run->h) * scale);
    const engine::Vec2 corners[4] = {origin, origin + across, origin + across + down, origin + down};
    Quad(corners, cmd.color, run->texture, {0, 0, 1, 1});
}

}  // namespace platform
