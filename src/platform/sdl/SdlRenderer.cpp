/*
 * Turns a draw list into SDL geometry, setting a clip rectangle and drawing a plain or textured
 * quad for each command. Draw repaints everything, while DrawChanges finds the area that differs
 * from the shown list, widens it around commands that must not be cut, and repaints just that if
 * it is small enough. Pictures and text runs come from two texture caches, each a map paired with
 * a list in order of use, so an insertion or removal has to touch both. draws_ counts whole draws
 * and is the clock by which unused textures are released.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/DrawDamage.h"
#include "engine/Log.h"

namespace platform {
namespace {

// Rounds to the nearest step, so 0.5 gives 128. Without the clamp 1.2 would come to 306, which a
// Uint8 holds as 50.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(engine::Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Whether every pixel of an ARGB picture has full alpha.
bool Opaque(SDL_Surface* pixels) {
    // Saying no for other formats costs only speed: the picture is then blended instead of copied.
    if (pixels->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    for (int y = 0; y < pixels->h; ++y) {
        // Rows are stepped by pitch, in bytes, which may be more than four times the width.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}

// The direction of `v`, or `otherwise` when it is too short to be divided by its length.
engine::Vec2 Unit(engine::Vec2 v, engine::Vec2 otherwise) {
    const float length = v.Length();
    return length > 1e-4f ? v / length : otherwise;
}

}  // namespace

// The renderer, fonts and pictures are borrowed and must outlive this object; its destructor still
// needs the renderer's textures to be alive.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSet& fonts, PictureCache& pictures)
    : renderer_(renderer), fonts_(fonts), pictures_(pictures) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : text_) {
        SDL_DestroyTexture(entry.first.texture);
    }
}

void SdlRenderer::Draw(const engine::DrawList& list) {
    // Advanced before drawing, so that each texture used in this pass carries the new count and
    // ReleaseUnused can tell it from the rest.
    ++draws_;
    const SDL_Color bg = ToSdl(list.background);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    // Quads without a texture take the renderer's blend mode, so translucent fills depend on this.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& cmd : list.commands) {
        DrawOne(cmd);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    ReleaseUnused();
}

void SdlRenderer::ReleaseUnused() {
    // A part's texture is cheap to make again and, while its frame changes size, there is a new
    // one on every frame: it goes as soon as a draw passes without it.
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The full rectangle marks a texture made from the whole picture; those are left to the
        // age rule below.
        if (!(it->first.part == engine::Rect{0, 0, 1, 1}) && it->second.lastDrawn < draws_) {
            textureBytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            // The list position is stored in the map's entry, so it has to be used before that
            // entry is erased.
            textureOrder_.erase(it->second.order);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // Both lists run from the most recently drawn to the least.
    while (!textureOrder_.empty()) {
        auto oldest = textures_.find(textureOrder_.back());
        // A texture last used in draw 10 stays until draws_ passes 10 + kUnusedDraws. The first
        // one still young enough ends the loop, as those before it in the list were used no
        // earlier.
        if (draws_ - oldest->second.lastDrawn <= kUnusedDraws) {
            break;
        }
        textureBytes_ -= oldest->second.bytes;
        SDL_DestroyTexture(oldest->second.texture);
        textures_.erase(oldest);
        textureOrder_.pop_back();
    }
    while (!textOrder_.empty()) {
        auto oldest = text_.find(textOrder_.back());
        if (draws_ - oldest->second.first.lastDrawn <= kUnusedDraws) {
            break;
        }
        SDL_DestroyTexture(oldest->second.first.texture);
        text_.erase(oldest);
        textOrder_.pop_back();
    }
}

// Returns the rectangle that was repainted, for the caller to send to the screen: all of it after
// a whole draw, zero size when nothing changed.
SDL_Rect SdlRenderer::DrawChanges(const engine::DrawList& shown, const engine::DrawList& list) {
    const SDL_Rect screen{0, 0, static_cast<int>(std::ceil(list.screenSize.x)),
                          static_cast<int>(std::ceil(list.screenSize.y))};
    // No value means that no limited area can be given, and everything is drawn; this differs from
    // an empty area, which means no change.
    const std::optional<engine::Rect> changed =
        shown.commands.empty() ? std::nullopt
                               : engine::ChangedArea(shown, list, [this](const engine::DrawCommand& cmd) {
                                     return Bounds(cmd);
                                 });
    if (!changed) {
        Draw(list);
        return screen;
    }
    // Rounded outwards so that partly touched pixels are included: x 10.4 with width 5.2 ends at
    // 15.6 and becomes 10 to 16, a width of 6.
    const int x0 = static_cast<int>(std::floor(changed->x));
    const int y0 = static_cast<int>(std::floor(changed->y));
    const SDL_Rect area{x0, y0, static_cast<int>(std::ceil(changed->x + changed->w)) - x0,
                        static_cast<int>(std::ceil(changed->y + changed->h)) - y0};
    if (area.w <= 0 || area.h <= 0) {
        return {0, 0, 0, 0};
    }
    const SDL_Rect grown = Grown(list, area);
    // Above this share of the screen everything is drawn, which also advances draws_ and lets
    // unused textures go.
    if (static_cast<float>(grown.w) * static_cast<float>(grown.h) >=
        kMostForPartial * static_cast<float>(screen.w) * static_cast<float>(screen.h)) {
        Draw(list);
        return screen;
    }
    DrawArea(list, grown);
    return grown;
}

// Text is bounded by the size of its rendered run, not by the box in the command. Looking the run
// up may create its texture and counts as a use. A run that cannot be rendered has empty bounds.
engine::Rect SdlRenderer::Bounds(const engine::DrawCommand& cmd) {
    if (cmd.kind != engine::DrawCommand::Kind::Text) {
        return engine::CommandBounds(cmd);
    }
    const TextTexture* run = Text(cmd.text, FontPixels(cmd.fontPixels));
    if (!run) {
        return {};
    }
    engine::Vec2 c[4];
    RunCorners(cmd, *run, c);
    // A stand-alone command with the run's corners and the same clip, so that CommandBounds
    // applies the clipping as it does for the others.
    engine::DrawCommand quad;
    std::copy(std::begin(c), std::end(c), std::begin(quad.corners));
    quad.clipped = cmd.clipped;
    quad.clip = cmd.clip;
    return engine::CommandBounds(quad);
}

// Widens the area until it holds the bounds of each command it touches that is not drawn pixel for
// pixel. One pass is not enough: with an area of 0 to 10 and such commands at 18 to 30 and then 8
// to 20, the first pass reaches 20 and only the second reaches 30. A pass that changes nothing
// ends it.
SDL_Rect SdlRenderer::Grown(const engine::DrawList& list, const SDL_Rect& area) {
    engine::Rect within{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                        static_cast<float>(area.h)};
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& cmd : list.commands) {
            if (!engine::Overlaps(engine::CommandBounds(cmd), within) || DrawnPixelForPixel(cmd)) {
                continue;
            }
            const engine::Rect bounds = Bounds(cmd);
            if (engine::Overlaps(bounds, within)) {
                const engine::Rect both = engine::Union(within, bounds);
                grown = grown || !(both == within);
                within = both;
            }
        }
    }
    // Rounded outwards again, then cut to the screen, since commands may reach beyond its edges.
    const int x0 = std::max(0, static_cast<int>(std::floor(within.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(within.y)));
    const int x1 = std::min(static_cast<int>(std::ceil(list.screenSize.x)),
                            static_cast<int>(std::ceil(within.x + within.w)));
    const int y1 = std::min(static_cast<int>(std::ceil(list.screenSize.y)),
                            static_cast<int>(std::ceil(within.y + within.h)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Does not advance draws_ or release anything: commands outside the area are skipped here, and
// their textures must not look unused because of it.
void SdlRenderer::DrawArea(const engine::DrawList& list, const SDL_Rect& area) {
    const engine::Rect within{static_cast<float>(area.x), static_cast<float>(area.y),
                              static_cast<float>(area.w), static_cast<float>(area.h)};
    // While this is set, Clip keeps each command inside the area. It has to be reset at the end,
    // or the next whole draw would be cut to it.
    area_ = area;
    const SDL_Color bg = ToSdl(list.background);
    SDL_RenderSetClipRect(renderer_, &area);
    // The background must replace the old pixels, not blend with them. SDL_RenderClear would not
    // do, as it ignores the clip rectangle and wipes the whole frame.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& cmd : list.commands) {
        if (engine::Overlaps(engine::CommandBounds(cmd), within)) {
            DrawOne(cmd);
        }
    }
    area_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Tells Grown whether a command may be cut at the edge of the area. For pictures it repeats the
// rounding and the choice of key in DrawPicture, so a change there has to be made here too.
bool SdlRenderer::DrawnPixelForPixel(const engine::DrawCommand& cmd) {
    const engine::Vec2* c = cmd.corners;
    // Level and plumb within a hundredth of a pixel, and running right and down, so a mirrored or
    // upside-down quad does not count.
    const bool upright = std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[0].x - c[3].x) < 0.01f &&
                         c[1].x > c[0].x && c[3].y > c[0].y;
    switch (cmd.kind) {
        case engine::DrawCommand::Kind::Fill:
            return true;
        case engine::DrawCommand::Kind::Text:
            return upright && cmd.textScale == 1;
        case engine::DrawCommand::Kind::Image:
            break;
    }
    // The size of a picture that has not been decoded yet may be unknown; the answer is then no,
    // and the area takes in the whole picture.
    const std::optional<PictureSize> source = pictures_.KnownSize(cmd.image);
    if (!upright || !source) {
        return false;
    }
    const float w = std::round(c[1].x) - std::round(c[0].x);
    const float h = std::round(c[3].y) - std::round(c[0].y);
    const PictureKey key = KeyFor(cmd, *source, upright, w, h);
    // A zero in the key stands for the picture's own size.
    const int textureW = key.w > 0 ? key.w : source->w;
    const int textureH = key.h > 0 ? key.h : source->h;
    // A 200 by 300 picture drawn at 100 by 150 has a texture of exactly that size and passes.
    // Drawn at 198 by 297 it uses its own 200 by 300 pixels and fails.
    return DrawnPart(cmd, key) == engine::Rect{0, 0, 1, 1} && static_cast<float>(textureW) == w &&
           static_cast<float>(textureH) == h;
}

void SdlRenderer::DrawOne(const engine::DrawCommand& cmd) {
    // The clip rectangle is state of the renderer, left over from the previous command, so it is
    // set anew each time.
    Clip(cmd);
    switch (cmd.kind) {
        case engine::DrawCommand::Kind::Fill:
            Quad(cmd.corners, cmd.color, nullptr, {0, 0, 1, 1});
            break;
        case engine::DrawCommand::Kind::Image:
            DrawPicture(cmd);
            break;
        case engine::DrawCommand::Kind::Text:
            DrawText(cmd);
            break;
    }
}

void SdlRenderer::Clip(const engine::DrawCommand& cmd) {
    if (!cmd.clipped) {
        SDL_RenderSetClipRect(renderer_, area_ ? &*area_ : nullptr);
        return;
    }
    // Rounded outwards, so a pixel that the clip covers only in part is still drawn.
    const int x0 = static_cast<int>(std::floor(cmd.clip.x));
    const int y0 = static_cast<int>(std::floor(cmd.clip.y));
    const int x1 = static_cast<int>(std::ceil(cmd.clip.x + cmd.clip.w));
    const int y1 = static_cast<int>(std::ceil(cmd.clip.y + cmd.clip.h));
    SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    // SDL_IntersectRect also answers whether the two overlap at all; a clip wholly outside the
    // area ends up as the rectangle of nothing.
    const bool some = x1 > x0 && y1 > y0 && (!area_ || SDL_IntersectRect(&rect, &*area_, &rect));
    // SDL reads an empty clip rect as "no clipping"; a clip of nothing is one pixel off screen.
    const SDL_Rect nothing{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, some ? &rect : &nothing);
}

// Corners go round from the top left through the top right, and the quad is split along the
// diagonal from corner 0 to corner 2. With a texture the colour multiplies its pixels, so white
// leaves them as they are.
void SdlRenderer::Quad(const engine::Vec2 (&corners)[4], engine::Color color, SDL_Texture* texture,
                       engine::Rect uv) {
    // uv has y upwards like every rect of the engine; textures have it downwards.
    const float top = 1.0f - (uv.y + uv.h);
    // The top quarter of a picture, y 0.75 with h 0.25, gives top 0 and bottom 0.25.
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

void SdlRenderer::DrawPicture(const engine::DrawCommand& cmd) {
    // A picture is decoded the first time it is drawn; later its texture only needs its size.
    SurfacePtr decoded;
    std::optional<PictureSize> source = pictures_.KnownSize(cmd.image);
    if (!source) {
        decoded = pictures_.Get(cmd.image);
        // A picture that cannot be had is skipped; the rest of the list is still drawn.
        if (!decoded) {
            return;
        }
        source = PictureSize{decoded->w, decoded->h};
    }
    // An upright picture lands on whole pixels: the pieces of a nine-slice frame then meet
    // without a seam (a translucent plate showed a line where two pieces overlapped).
    engine::Vec2 c[4] = {cmd.corners[0], cmd.corners[1], cmd.corners[2], cmd.corners[3]};
    const bool upright = std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[0].x - c[3].x) < 0.01f;
    if (upright) {
        for (engine::Vec2& corner : c) {
            // Neighbours sharing an edge at 10.4 both move it to 10.
            corner = {std::round(corner.x), std::round(corner.y)};
        }
    }
    // Measured after the rounding: an upright piece from 5.1 to 5.4 has shrunk to width 0 and is
    // dropped below.
    const float w = (c[1] - c[0]).Length();
    const float h = (c[3] - c[0]).Length();
    if (w < 0.5f || h < 0.5f) {
        return;
    }
    const PictureKey key = KeyFor(cmd, *source, upright, w, h);
    // Surface passed on so that a picture decoded just above is not fetched a second time.
    if (const PictureTexture* entry = Picture(key, std::move(decoded))) {
        // A full-screen background is most of a frame's pixels: copied it costs a fraction of
        // blending it.
        const bool copy = entry->opaque && Channel(cmd.color.a) == 255;
        // The blend mode belongs to the cached texture, which the next command may draw faded, so
        // it is set on each use.
        SDL_SetTextureBlendMode(entry->texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        Quad(c, cmd.color, entry->texture, DrawnPart(cmd, key));
    }
}

// A texture made for one part holds nothing else and is drawn whole; otherwise the command's uv
// picks the part.
engine::Rect SdlRenderer::DrawnPart(const engine::DrawCommand& cmd, const PictureKey& key) {
    return key.part == engine::Rect{0, 0, 1, 1} ? cmd.uv : engine::Rect{0, 0, 1, 1};
}

// Chooses which pixels to keep as a texture: one part at its drawn size, the whole picture at its
// drawn size, a halved level, or, with width and height left at 0, the picture as it is. Equal
// keys share a texture.
SdlRenderer::PictureKey SdlRenderer::KeyFor(const engine::DrawCommand& cmd, PictureSize source, bool upright,
                                            float w, float h) {
    // The size the whole picture would have at this scale: a part with uv width 0.25 drawn 50
    // pixels wide needs 200.
    const float needW = cmd.uv.w > 0 ? w / cmd.uv.w : w;
    const float needH = cmd.uv.h > 0 ? h / cmd.uv.h : h;
    PictureKey key{cmd.image, 0, 0};
    const bool whole = cmd.uv == engine::Rect{0, 0, 1, 1};
    const bool small = source.w <= kMostForParts && source.h <= kMostForParts;
    if (!whole && upright && small && w >= 1 && h >= 1) {
        // A piece of a small framed picture (a plate, a button) gets a texture of just that part
        // at the size it is drawn: it lands pixel for pixel, so a redraw of a small area next to
        // it (the clock on its plate) may cut it. The pieces of one picture are all drawn alike,
        // so that their edges match; a dialog's large panel, which changes size on every frame
        // while it pops in, is drawn from the picture.
        key.w = static_cast<int>(std::lround(w));
        key.h = static_cast<int>(std::lround(h));
        key.part = cmd.uv;
        return key;
    }
    const float sourceAspect = static_cast<float>(source.w) / static_cast<float>(source.h);
    // Within two percent of the picture's own proportions; a stretched picture goes to the halved
    // levels instead of getting a texture for each shape.
    const bool ownShape = h > 0 && std::fabs(w / h - sourceAspect) < 0.02f * sourceAspect;
    if (whole && upright && ownShape && w < 0.97f * static_cast<float>(source.w) && w >= 1 && h >= 1) {
        key.w = static_cast<int>(std::lround(w));
        key.h = static_cast<int>(std::lround(h));
    } else if (needW < 0.75f * static_cast<float>(source.w) && needH < 0.75f * static_cast<float>(source.h)) {
        // The smallest halved level still at least as large as drawn.
        int lw = source.w;
        int lh = source.h;
        // A 1024 square needed at 200 goes to 512 and then 256, and stops because 128 would be too
        // small. Needed at 600 it is not halved at all, and the key keeps its zeros.
        while (static_cast<float>(lw) / 2 >= needW && static_cast<float>(lh) / 2 >= needH && lw > 1 &&
               lh > 1) {
            lw = (lw + 1) / 2;
            lh = (lh + 1) / 2;
        }
        if (lw != source.w) {
            key.w = lw;
            key.h = lh;
        }
    }
    return key;
}

// Finds or makes the texture for a key and marks it as the most recently used. The pointer is good
// until its entry is evicted, so use it before looking up another.
const SdlRenderer::PictureTexture* SdlRenderer::Picture(const PictureKey& key, SurfacePtr decoded) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        // Splicing moves the node without copying it, so the position stored in the entry stays
        // valid.
        textureOrder_.splice(textureOrder_.begin(), textureOrder_, it->second.order);
        it->second.lastDrawn = draws_;
        return &it->second;
    }
    const SurfacePtr source = decoded ? std::move(decoded) : pictures_.Get(key.name);
    if (!source) {
        return nullptr;
    }
    SurfacePtr scaled = key.part == engine::Rect{0, 0, 1, 1}
                            ? (key.w > 0 ? Resample(source.get(), key.w, key.h) : nullptr)
                            : ResamplePart(source.get(), key.part, key.w, key.h);
    // No scaled surface is normal when the key asks for the picture's own size; with a size in the
    // key it means that resampling failed.
    if (!scaled && key.w > 0) {
        return nullptr;
    }
    SDL_Surface* pixels = scaled ? scaled.get() : source.get();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
    if (!texture) {
        engine::LogError("picture not drawable: " + key.name + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const size_t bytes = static_cast<size_t>(pixels->w) * static_cast<size_t>(pixels->h) * 4;
    // Makes room from the least recently used end. A texture larger than the whole budget is still
    // taken once the list is empty.
    while (textureBytes_ + bytes > kTextureBudget && !textureOrder_.empty()) {
        auto oldest = textures_.find(textureOrder_.back());
        textureBytes_ -= oldest->second.bytes;
        SDL_DestroyTexture(oldest->second.texture);
        textures_.erase(oldest);
        textureOrder_.pop_back();
    }
    // Goes in first, because the entry stores its own position in the list. Opacity is judged on
    // the pixels that went into the texture, after any scaling.
    textureOrder_.push_front(key);
    const PictureTexture& entry =
        textures_[key] = {texture, bytes, draws_, textureOrder_.begin(), Opaque(pixels)};
    textureBytes_ += bytes;
    return &entry;
}

// The key holds the text and its pixel size but no colour: the colour is applied in Quad, so one
// texture serves a run in all its colours.
const SdlRenderer::TextTexture* SdlRenderer::Text(const std::string& text, int pixels) {
    TextKey key{text, pixels};
    if (auto it = text_.find(key); it != text_.end()) {
        textOrder_.splice(textOrder_.begin(), textOrder_, it->second.second);
        it->second.first.lastDrawn = draws_;
        return &it->second.first;
    }
    SDL_Surface* surface = fonts_.Render(text, pixels);
    if (!surface) {
        return nullptr;
    }
    TextTexture entry{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, draws_};
    // Freed whether or not the texture was made; its width and height are already in the entry.
    SDL_FreeSurface(surface);
    if (!entry.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // One run leaves before a new one enters, so the cache does not grow past its limit.
    if (text_.size() >= kMaxTextTextures) {
        auto oldest = text_.find(textOrder_.back());
        SDL_DestroyTexture(oldest->second.first.texture);
        text_.erase(oldest);
        textOrder_.pop_back();
    }
    // The list gets a copy of the key, because the next line moves the original into the map.
    textOrder_.push_front(key);
    return &text_.emplace(std::move(key), std::make_pair(entry, textOrder_.begin())).first->second.first;
}

void SdlRenderer::RunCorners(const engine::DrawCommand& cmd, const TextTexture& run, engine::Vec2 (&out)[4]) {
    // The run keeps its own pixel size, times the node's scale, along the quad's directions, so
    // a box measured with other metrics neither stretches nor squeezes the glyphs.
    const engine::Vec2 origin = cmd.corners[0];
    const float scale = cmd.textScale;
    // A run of 80 by 20 with scale 1.5 covers 120 by 30 whatever the size of the box. A box
    // without width or height gives no direction, and the run then goes right or down.
    const engine::Vec2 across = Unit(cmd.corners[1] - origin, {1, 0}) * (static_cast<float>(run.w) * scale);
    const engine::Vec2 down = Unit(cmd.corners[3] - origin, {0, 1}) * (static_cast<float>(run.h) * scale);
    out[0] = origin;
    out[1] = origin + across;
    out[2] = origin + across + down;
    out[3] = origin + down;
}

// Uses the same FontPixels and RunCorners as Bounds, so the area reckoned for a text is the one it
// covers; the two have to change together.
void SdlRenderer::DrawText(const engine::DrawCommand& cmd) {
    const TextTexture* run = Text(cmd.text, FontPixels(cmd.fontPixels));
    if (!run) {
        return;
    }
    engine::Vec2 corners[4];
    RunCorners(cmd, *run, corners);
    Quad(corners, cmd.color, run->texture, {0, 0, 1, 1});
}

}  // namespace platform
