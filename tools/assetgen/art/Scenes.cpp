#include "assetgen/art/Scenes.h"

#include <cmath>

namespace art {
namespace {

// Soft light in the middle of the table, darker towards the edges.
void Vignette(cairo_t* cr, int w, int h, Rgba centre, Rgba edge) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.5, h * 0.42, w * 0.05, w * 0.5, h * 0.5, h * 0.72);
    cairo_pattern_add_color_stop_rgb(p, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Large soft blotches: random values on a coarse grid, smoothly enlarged.
void Mottle(cairo_t* cr, int w, int h, int cell, double strength, uint64_t seed) {
    const int gw = w / cell + 2;
    const int gh = h / cell + 2;
    cairo_surface_t* grid = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gw, gh);
    Random random(seed);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(grid));
    const int stride = cairo_image_surface_get_stride(grid) / 4;
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) {
            const double v = random.Unit();
            const uint32_t a = static_cast<uint32_t>(std::lround(strength * 255 * std::fabs(v * 2 - 1)));
            const uint32_t c = v > 0.5 ? a : 0;  // light or dark, premultiplied
            px[y * stride + x] = (a << 24) | (c << 16) | (c << 8) | c;
        }
    }
    cairo_surface_mark_dirty(grid);
    cairo_save(cr);
    cairo_scale(cr, static_cast<double>(cell), static_cast<double>(cell));
    cairo_set_source_surface(cr, grid, -0.5, -0.5);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(grid);
}

// Short hair-thin strokes in every direction, as the nap of a cloth.
void Fibres(cairo_t* cr, int w, int h, int count, double alpha, uint64_t seed) {
    Random random(seed);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double x = random.Range(0, w);
        const double y = random.Range(0, h);
        const double a = random.Range(0, M_PI * 2);
        const double len = random.Range(4, 12);
        const bool light = random.Unit() > 0.5;
        cairo_set_source_rgba(cr, light ? 1 : 0, light ? 1 : 0, light ? 1 : 0, alpha * random.Range(0.4, 1));
        cairo_move_to(cr, x, y);
        cairo_rel_curve_to(cr, len * 0.3 * std::cos(a), len * 0.3 * std::sin(a),
                           len * 0.7 * std::cos(a + 0.4), len * 0.7 * std::sin(a + 0.4),
                           len * std::cos(a + 0.2), len * std::sin(a + 0.2));
        cairo_stroke(cr);
    }
}

void Felt(Picture& p, Rgba colour, uint64_t seed) {
    cairo_t* cr = p.cr();
    Vignette(cr, p.w(), p.h(), colour.Shade(0.12), colour.Shade(-0.45));
    Mottle(cr, p.w(), p.h(), 60, 0.05, seed);
    Fibres(cr, p.w(), p.h(), 26000, 0.05, seed + 1);
    AddGrain(p.surface(), 0.035, seed + 2);
}

}  // namespace

void DrawScene(int index, Picture& picture) {
    static const uint32_t kFelts[] = {0x2E7D3A, 0x1F5FA8, 0x9E2430, 0x5B3A8C, 0x13787A,
                                      0x3C4450, 0x7A2048, 0x2F6B2A, 0xA8652A, 0x26455E};
    Felt(picture, Hex(kFelts[(index - 1) % 10]), static_cast<uint64_t>(index) * 7919);
}

}  // namespace art
