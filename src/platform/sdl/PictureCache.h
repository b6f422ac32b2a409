#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Math.h"

namespace platform {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

struct PictureSize {
    int w = 0;
    int h = 0;
};

// Decoded pictures by resource name, shared by every renderer of the process (the window's and
// the software one of screenshots). A renderer decodes a picture to make a texture of it, so a
// decoded picture is kept only while it fits in a small budget (the least recently asked go
// first, one larger than the budget is not kept at all), so that another size of it can be made
// without decoding again. Sizes are kept once known. A missing or unreadable file is logged once
// and gives null.
class PictureCache {
public:
    explicit PictureCache(size_t budgetBytes) : budget_(budgetBytes) {}

    // The picture in 32-bit ARGB with straight alpha.
    SurfacePtr Get(const std::string& name);
    // Its size in pixels once it was decoded, also when it is no longer kept.
    std::optional<PictureSize> KnownSize(const std::string& name);
    // Forgets every picture, and which ones failed.
    void Clear();

    size_t bytes() const { return bytes_; }
    size_t decodes() const { return decodes_; }

private:
    struct Entry {
        SurfacePtr surface;
        std::list<std::string>::iterator order;
    };
    void Trim();

    size_t budget_;
    size_t bytes_ = 0;
    size_t decodes_ = 0;
    std::mutex mutex_;
    std::list<std::string> order_;  // most recently asked first
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, bool> failed_;
    std::unordered_map<std::string, PictureSize> sizes_;
};

PictureCache& SharedPictures();

// A copy of `source` resampled to w x h by area averaging (weighted by alpha, so that
// transparent pixels leave no dark fringe); sharper than any filter of the renderer when a
// picture is drawn smaller than it is.
SurfacePtr Resample(SDL_Surface* source, int w, int h);
// The part `part` (0..1, y upwards, cut at whole pixels) of `source` resampled to w x h.
SurfacePtr ResamplePart(SDL_Surface* source, const engine::Rect& part, int w, int h);

}  // namespace platform
