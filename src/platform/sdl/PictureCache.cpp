/*
 * Turns picture names into ARGB surfaces, keeps the recently used ones within a byte budget, and
 * scales surfaces in software. A lookup goes from the kept entries to the remembered failures and
 * only then to the decoder, which tries libjpeg for JPEG files and falls back on SDL_image. The
 * entry map, the recency list and the byte count describe the same set of pictures and change
 * together under one mutex. The resampling functions share no state with the cache and accept only
 * ARGB8888, the format the decoder delivers.
 */
#include "platform/sdl/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/JpegDecode.h"

namespace platform {
namespace {

// A few dozen interface pictures; a full-size background is not kept.
constexpr size_t kSharedBudget = 2u << 20;

size_t Bytes(const SDL_Surface* s) {
    return static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
}

SurfacePtr Own(SDL_Surface* s) {
    return SurfacePtr(s, [](SDL_Surface* p) { SDL_FreeSurface(p); });
}

SurfacePtr Decode(const std::string& name) {
    const auto path = engine::GetResources().FindImage(name);
    if (!path) {
        engine::LogError("picture missing: " + name);
        return nullptr;
    }
    // A failed direct decode is not final: SDL_image gets a try, for example at a CMYK file.
    if (LooksLikeJpeg(*path)) {
        std::string error;
        if (SDL_Surface* decoded = DecodeJpeg(*path, error)) {
            return Own(decoded);
        }
        engine::Log("picture " + name + " read through SDL_image (" + error + ")");
    }
    SDL_Surface* loaded = IMG_Load(path->c_str());
    if (!loaded) {
        engine::LogError("picture unreadable: " + name + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        engine::LogError("picture unreadable: " + name + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    return Own(argb);
}

}  // namespace

// Decoding happens under the lock, so no two decodes run at once, and a caller that had to wait
// finds a picture that was kept meanwhile.
SurfacePtr PictureCache::Get(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = entries_.find(name); it != entries_.end()) {
        // splice moves the node without invalidating the iterator stored in the entry.
        order_.splice(order_.begin(), order_, it->second.order);
        return it->second.surface;
    }
    if (failed_.count(name)) {
        return nullptr;
    }
    SurfacePtr surface = Decode(name);
    ++decodes_;
    if (!surface) {
        failed_[name] = true;
        return nullptr;
    }
    sizes_[name] = {surface->w, surface->h};
    // Too large to keep: the caller becomes the only owner, and a later request decodes again. The
    // size was noted above, so KnownSize still answers.
    if (Bytes(surface.get()) > budget_) {
        return surface;
    }
    order_.push_front(name);
    entries_[name] = {surface, order_.begin()};
    bytes_ += Bytes(surface.get());
    Trim();
    return surface;
}

std::optional<PictureSize> PictureCache::KnownSize(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = sizes_.find(name); it != sizes_.end()) {
        return it->second;
    }
    return std::nullopt;
}

// The caller holds mutex_. The picture just added is at the front and fits alone, so it survives.
// With a budget of 2 MiB, two 512 x 512 pictures of 1 MiB each stay, and a third pushes out the
// one asked for longest ago. Surfaces still held elsewhere live on through their shared pointers.
void PictureCache::Trim() {
    while (bytes_ > budget_ && !order_.empty()) {
        auto it = entries_.find(order_.back());
        bytes_ -= Bytes(it->second.surface.get());
        entries_.erase(it);
        order_.pop_back();
    }
}

void PictureCache::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    order_.clear();
    failed_.clear();
    sizes_.clear();
    bytes_ = 0;
}

PictureCache& SharedPictures() {
    static PictureCache cache(kSharedBudget);
    return cache;
}

SurfacePtr Resample(SDL_Surface* source, int w, int h) {
    if (!source || w <= 0 || h <= 0 || source->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        return nullptr;
    }
    const int sw = source->w;
    const int sh = source->h;
    const float fx = static_cast<float>(sw) / static_cast<float>(w);
    const float fy = static_cast<float>(sh) / static_cast<float>(h);
    // Per output column: the source columns it covers and their weights.
    struct Span {
        int first = 0;
        std::vector<float> weight;
    };
    // f is source pixels per output pixel. Shrinking 3 to 2 gives f = 1.5: output 0 covers 0 to
    // 1.5 with weights 1 and 0.5, output 1 covers 1.5 to 3 with weights 0.5 and 1. When enlarging,
    // the window stays one source pixel wide, so 2 to 4 gives output 1 the range 0.5 to 1.5, an
    // even blend of both pixels.
    auto spans = [](int outSize, int inSize, float f) {
        std::vector<Span> result(static_cast<size_t>(outSize));
        for (int o = 0; o < outSize; ++o) {
            const float a = static_cast<float>(o) * f;
            const float b = std::min(static_cast<float>(inSize), a + std::max(f, 1.0f));
            // Keeps the start within the last source pixel, so that no span is empty.
            const float start = std::max(0.0f, std::min(a, static_cast<float>(inSize) - 1));
            Span& span = result[static_cast<size_t>(o)];
            span.first = static_cast<int>(std::floor(start));
            for (int i = span.first; i < inSize && static_cast<float>(i) < b; ++i) {
                const float lo = std::max(start, static_cast<float>(i));
                const float hi = std::min(b, static_cast<float>(i + 1));
                span.weight.push_back(std::max(0.0f, hi - lo));
            }
        }
        return result;
    };
    const std::vector<Span> cols = spans(w, sw, fx);
    const std::vector<Span> rows = spans(h, sh, fy);
    const auto* src = static_cast<const Uint8*>(source->pixels);
    auto* dst = static_cast<Uint8*>(out->pixels);
    std::vector<float> line(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        std::fill(line.begin(), line.end(), 0.0f);
        float rowWeight = 0;
        const Span& row = rows[static_cast<size_t>(y)];
        for (size_t j = 0; j < row.weight.size(); ++j) {
            const float wy = row.weight[j];
            rowWeight += wy;
            const auto* in =
                reinterpret_cast<const Uint32*>(src + (row.first + static_cast<int>(j)) * source->pitch);
            for (int x = 0; x < w; ++x) {
                const Span& col = cols[static_cast<size_t>(x)];
                float acc[4] = {0, 0, 0, 0};
                for (size_t i = 0; i < col.weight.size(); ++i) {
                    const Uint32 p = in[col.first + static_cast<int>(i)];
                    const float a = static_cast<float>(p >> 24) * col.weight[i];
                    acc[0] += a;
                    acc[1] += static_cast<float>((p >> 16) & 0xFF) * a;
                    acc[2] += static_cast<float>((p >> 8) & 0xFF) * a;
                    acc[3] += static_cast<float>(p & 0xFF) * a;
                }
                float* l = &line[static_cast<size_t>(x) * 4];
                for (int c = 0; c < 4; ++c) {
                    l[c] += acc[c] * wy;
                }
            }
        }
        auto* o = reinterpret_cast<Uint32*>(dst + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            const Span& col = cols[static_cast<size_t>(x)];
            float colWeight = 0;
            for (float cw : col.weight) {
                colWeight += cw;
            }
            const float* l = &line[static_cast<size_t>(x) * 4];
            // Spans cut at the edge weigh less, so the sum is divided by the weight actually
            // gathered.
            const float area = std::max(1e-6f, colWeight * rowWeight);
            const float alpha = l[0] / area;
            // Dividing by the alpha sum undoes the weighting. An opaque red pixel averaged evenly
            // with a transparent one gives alpha 128 and red 255, not a darkened red; with no
            // alpha at all the colour is 0.
            auto channel = [&](float v) {
                return static_cast<Uint32>(std::lround(std::clamp(l[0] > 0 ? v / l[0] : 0.0f, 0.0f, 255.0f)));
            };
            const Uint32 a = static_cast<Uint32>(std::lround(std::clamp(alpha, 0.0f, 255.0f)));
            o[x] = (a << 24) | (channel(l[1]) << 16) | (channel(l[2]) << 8) | channel(l[3]);
        }
    }
    return Own(out);
}

SurfacePtr ResamplePart(SDL_Surface* source, const engine::Rect& part, int w, int h) {
    if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return nullptr;
    }
    const auto edge = [](float at, int size) {
        return std::clamp(static_cast<int>(std::lround(at * static_cast<float>(size))), 0, size);
    };
    const int x0 = edge(part.x, source->w);
    // A part narrower than a pixel still gets one column; one starting at the far edge would reach
    // outside and is refused below.
    const int x1 = std::max(x0 + 1, edge(part.x + part.w, source->w));
    // part counts y from the bottom, rows count from the top: y 0.75 with height 0.25 in a picture
    // 100 pixels high is rows 0 to 24.
    const int y0 = edge(1 - part.y - part.h, source->h);
    const int y1 = std::max(y0 + 1, edge(1 - part.y, source->h));
    if (x1 > source->w || y1 > source->h) {
        return nullptr;
    }
    // A view into the source's pixels, without a copy.
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(source->pixels) + y0 * source->pitch + x0 * 4,
                                           x1 - x0, y1 - y0, 32, source->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!view) {
        return nullptr;
    }
    SurfacePtr out = Resample(view, w, h);
    SDL_FreeSurface(view);
    return out;
}

}  // namespace platform
