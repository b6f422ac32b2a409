/*
 * Drawing helpers on top of cairo: colours, an owning canvas, path builders, text, blur, shadow
 * and grain. The path builders only add to the context's current path, and the caller then fills
 * or strokes it, while CentredText and DropShadow paint at once. BlurAlpha and AddGrain bypass
 * cairo and edit the premultiplied 32-bit pixels in memory, so they flush the surface first and
 * mark it dirty afterwards. A finished canvas is saved as PNG or JPEG.
 */
#include "assetgen/art/Paint.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace art {

// The white or black target carries this colour's own alpha, so only the brightness changes. With
// t = -0.25 each component is multiplied by 0.75.
Rgba Rgba::Shade(double t) const {
    return t >= 0 ? Mix(*this, {1, 1, 1, a}, t) : Mix(*this, {0, 0, 0, a}, -t);
}

// Takes 0xRRGGBB and ignores the top byte: 0xFF8000 gives r = 1, g = 128/255 and b = 0.
Rgba Hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Blends alpha along with the colour. t is not clamped, so values outside 0..1 run past the two
// ends.
Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The context is created from surface_, so surface_ must stay declared before cr_ in the class:
// members are initialised in declaration order.
Picture::Picture(int w, int h)
    : w_(w),
      h_(h),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Picture::~Picture() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {

void MakeParent(const std::filesystem::path& path) {
    // A bare file name has no parent, and create_directories would fail on an empty path.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
}

}  // namespace

void Picture::SavePng(const std::filesystem::path& path) const {
    MakeParent(path);
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void Picture::SaveJpeg(const std::filesystem::path& path, int quality) const {
    MakeParent(path);
    cairo_surface_flush(surface_);
    // Wraps cairo's pixels without copying them; both formats are native-endian 32-bit ARGB. The
    // colours are premultiplied, so dropping alpha in the RGB24 conversion leaves the picture as
    // if laid over black.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface_), w_, h_, 32,
                                                        cairo_image_surface_get_stride(surface_),
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* rgb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    const bool ok = rgb && IMG_SaveJPG(rgb, path.c_str(), quality) == 0;
    // SDL_FreeSurface accepts null, so both calls work whichever step failed. Freeing the wrapper
    // leaves the pixel memory with cairo.
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    if (!ok) {
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
    }
}

void SetColor(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so the corner arcs cannot overlap: 100 x 20 with
    // r = 30 uses 10 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the previous current point to the first
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
}

void BlurAlpha(cairo_surface_t* surface, int radius) {
    if (radius <= 0) {
        return;
    }
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // Cairo's stride is in bytes; dividing by 4 makes it a step in pixels, which may exceed the
    // width.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    std::vector<double> line(static_cast<size_t>(std::max(w, h)));
    std::vector<double> out(line.size());
    // Blurs `count` lines of `length` pixels each. The accessors decide whether a line is a row or
    // a column, and the buffers are long enough for either.
    auto pass = [&](int count, int length, auto get, auto set) {
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < length; ++j) {
                line[static_cast<size_t>(j)] = get(i, j);
            }
            // Three box passes in a row come close to a Gaussian, and spread a pixel up to three
            // times the radius.
            for (int round = 0; round < 3; ++round) {
                double sum = 0;
                for (int j = -radius; j <= radius; ++j) {
                    sum += line[static_cast<size_t>(std::clamp(j, 0, length - 1))];
                }
                // The running sum covers j - radius to j + radius, so the cost per pixel does not
                // grow with the radius. With radius 2, the sum at j = 0 holds pixel 0 three times
                // plus pixels 1 and 2; moving on adds pixel 3 and drops one pixel 0. Clamped
                // indexes repeat the edge pixels.
                for (int j = 0; j < length; ++j) {
                    out[static_cast<size_t>(j)] = sum / (2 * radius + 1);
                    sum += line[static_cast<size_t>(std::clamp(j + radius + 1, 0, length - 1))];
                    sum -= line[static_cast<size_t>(std::clamp(j - radius, 0, length - 1))];
                }
                std::copy(out.begin(), out.begin() + length, line.begin());
            }
            for (int j = 0; j < length; ++j) {
                set(i, j, line[static_cast<size_t>(j)]);
            }
        }
    };
    // Premultiplied pixels: every channel blurs the same way as alpha.
    for (int shift = 0; shift < 32; shift += 8) {
        auto get = [&](int y, int x) { return static_cast<double>((px[y * stride + x] >> shift) & 0xFF); };
        auto set = [&](int y, int x, double v) {
            uint32_t& p = px[y * stride + x];
            p = (p & ~(0xFFu << shift)) |
                (static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))) << shift);
        };
        pass(h, w, get, set);
        // The same pass with the coordinates swapped blurs the columns of the already blurred
        // rows.
        pass(
            w, h, [&](int x, int y) { return get(y, x); }, [&](int x, int y, double v) { set(y, x, v); });
    }
    cairo_surface_mark_dirty(surface);
}

// Draws the shape on its own transparent w x h layer, so the blur touches nothing already painted.
// The callback should only build a path, since the colour is set and filled after it returns.
void DropShadow(cairo_t* cr, int w, int h, double dx, double dy, int blur, Rgba color,
                void (*shape)(cairo_t*, const void*), const void* data) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* c = cairo_create(s);
    cairo_translate(c, dx, dy);
    shape(c, data);
    SetColor(c, color);
    cairo_fill(c);
    cairo_destroy(c);
    BlurAlpha(s, blur);
    cairo_save(cr);
    // The layer is in device pixels, so the caller's transform must not move or scale it. That
    // transform does not reach the shape either; only dx and dy shift it.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// The state moves on by a fixed step and only a copy is scrambled, so a seed always gives the same
// sequence. Unsigned overflow wraps by definition.
uint64_t Random::Next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void AddGrain(cairo_surface_t* surface, double amount, uint64_t seed) {
    cairo_surface_flush(surface);
    Random random(seed);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t& p = px[y * stride + x];
            const int alpha = static_cast<int>(p >> 24);
            // One shift serves all three colour channels, which keeps the grain grey. It scales
            // with alpha: amount 0.1 gives about 25 levels either way on an opaque pixel and
            // nothing on a transparent one.
            const int delta = static_cast<int>(std::lround((random.Unit() * 2 - 1) * amount * alpha));
            uint32_t result = p & 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                // A premultiplied channel may not exceed its alpha, hence the upper limit.
                const int v = std::clamp(static_cast<int>((p >> shift) & 0xFF) + delta, 0, alpha);
                result |= static_cast<uint32_t>(v) << shift;
            }
            p = result;
        }
    }
    cairo_surface_mark_dirty(surface);
}

void SelectFont(cairo_t* cr, Font font, double size) {
    const char* family = "DejaVu Sans";
    switch (font) {
        case Font::Sans:
            break;
        case Font::SansCondensed:
            family = "DejaVu Sans Condensed";
            break;
        case Font::Serif:
            family = "DejaVu Serif";
            break;
        case Font::SerifCondensed:
            family = "DejaVu Serif Condensed";
            break;
    }
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Hinting is off for outlines and metrics, so glyphs keep their true shape and measure in
    // proportion at any size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void CentredText(cairo_t* cr, const std::string& text, double cx, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Bearings run from the text origin to the ink. With cx = 50, x_bearing = 2 and width = 10,
    // the origin goes to 43 and the ink spans 45 to 55.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_text_path(cr, text.c_str());
    cairo_fill(cr);
}

// A hexagon is sqrt(3) * r wide and rows lie 1.5 * r apart, so neighbours share edges. With r =
// 10, cells repeat every 17.3, rows every 15, and odd rows start 8.66 further right.
void HexGridPath(cairo_t* cr, double w, double h, double r) {
    const double dx = r * std::sqrt(3.0);
    int row = 0;
    for (double y = 0; y < h + r * 2; y += r * 1.5, ++row) {
        for (double x = (row % 2) * dx / 2; x < w + dx; x += dx) {
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 3 * k + M_PI / 6;
                if (k == 0) {
                    cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
                } else {
                    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
                }
            }
            cairo_close_path(cr);
        }
    }
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between the outer and inner radius. The first is
        // at -90 degrees, which points up because y grows downwards.
        const double a = -M_PI / 2 + M_PI * i / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

}  // namespace art
