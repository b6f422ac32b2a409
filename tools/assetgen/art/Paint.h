#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace art {

// A colour with components in 0..1.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Towards white (t > 0) or black (t < 0).
    Rgba Shade(double t) const;
};

Rgba Hex(uint32_t rgb, double alpha = 1);
Rgba Mix(Rgba a, Rgba b, double t);

// A picture being drawn: an ARGB surface and its context, freed together.
class Picture {
public:
    Picture(int w, int h);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int w() const { return w_; }
    int h() const { return h_; }

    // Writes the picture; folders are made as needed. Throws on failure.
    void SavePng(const std::filesystem::path& path) const;
    // Writes an opaque JPEG of the given quality (1..100).
    void SaveJpeg(const std::filesystem::path& path, int quality) const;

private:
    int w_;
    int h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void SetColor(cairo_t* cr, Rgba c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A five-pointed star as the current path, point up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner);
// Pointy-topped hexagons of radius `r` in staggered rows over w x h (and a row past each edge),
// added to the current path.
void HexGridPath(cairo_t* cr, double w, double h, double r);
// A vertical gradient from `top` to `bottom` over y0..y1 as the current source.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
// Softens the picture's alpha with a box blur of the given radius, three passes (a shadow).
void BlurAlpha(cairo_surface_t* surface, int radius);
// Paints `shape` (drawn by the callback as a path) as a soft shadow under what follows.
void DropShadow(cairo_t* cr, int w, int h, double dx, double dy, int blur, Rgba color,
                void (*shape)(cairo_t*, const void*), const void* data);

// Fixed-seed random numbers, the same on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next();
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    uint64_t state_;
};

// Adds fine grain to every pixel: each channel moves by up to `amount` (0..1), monochrome.
void AddGrain(cairo_surface_t* surface, double amount, uint64_t seed);

// Fonts of the fonts-dejavu-core package.
enum class Font { Sans, SansCondensed, Serif, SerifCondensed };
void SelectFont(cairo_t* cr, Font font, double size);
// Fills `text` centred on (cx, cy) by its ink extents, so that glyphs sit optically centred.
void CentredText(cairo_t* cr, const std::string& text, double cx, double cy);

}  // namespace art
