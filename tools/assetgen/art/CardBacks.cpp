/*
 * Draws each card back as vector shapes and saves it as two PNGs, one at card scale and one as a
 * thumbnail. A table pairs two colours with a pattern function; the drawing code lays the paper
 * edge, clips to the inner field, paints a gradient, calls the pattern over it and finishes with a
 * sheen and a thin rule. Patterns share the cairo context and may change its colour and line
 * width, which the surrounding save and restore undo. They draw past the field's edges and rely on
 * the clip to cut them off.
 */
#include "assetgen/art/CardBacks.h"

#include <cmath>

#include "assetgen/art/CardLook.h"
#include "assetgen/art/Names.h"
#include "assetgen/art/Sizes.h"

namespace art {
namespace {

// Patterns are drawn in card units over the inner field (x 0..w, y 0..h, y downwards), clipped.
using Pattern = void (*)(cairo_t* cr, double w, double h, Rgba base, Rgba accent);

// Each step adds two crossing diagonals, one falling to the right and one to the left, both
// spanning the full height. Starting at -h is needed because a line falling to the right from
// there ends at x = 0 on the bottom edge; starting at 0 would leave the lower left corner without
// them.
void Lattice(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    cairo_set_line_width(cr, 1.1);
    for (double d = -h; d < w + h; d += 7) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d + h, 0);
        cairo_line_to(cr, d, h);
    }
    cairo_stroke(cr);
}

void Checks(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    const double s = 6;
    for (int y = 0; y * s < h; ++y) {
        for (int x = 0; x * s < w; ++x) {
            // Fills the squares whose column and row sum is even: (0,0) and (1,1) are painted,
            // while (1,0) lets the gradient show.
            if ((x + y) % 2 == 0) {
                cairo_rectangle(cr, x * s, y * s, s, s);
            }
        }
    }
    cairo_fill(cr);
}

void Frames(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    cairo_set_line_width(cr, 1.6);
    // Insets run 3, 8, 13 and so on; stopping before w / 2 keeps the width of the innermost frame
    // above zero.
    for (double inset = 3; inset < w / 2; inset += 5) {
        RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 6);
        cairo_stroke(cr);
    }
}

// Slanted bands 4 units wide at a pitch of 8, so stripe and gap are equally wide along the top
// edge.
void Stripes(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    for (double d = -h; d < w + h; d += 8) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + 4, 0);
        cairo_line_to(cr, d + 4 + h, h);
        cairo_line_to(cr, d + h, h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void Dots(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    int row = 0;
    for (double y = 2; y < h + 4; y += 6, ++row) {
        for (double x = (row % 2) * 3; x < w + 4; x += 6) {
            // Without a new sub-path, cairo_arc would join this dot to the previous one by a
            // straight line, and the fill would cover the slivers between them.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 1.5, 0, 2 * M_PI);
        }
    }
    cairo_fill(cr);
}

void Waves(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    cairo_set_line_width(cr, 1.4);
    for (double y = 0; y < h + 6; y += 5) {
        cairo_move_to(cr, -2, y);
        for (double x = -2; x < w + 8; x += 8) {
            // One full wave over 8 units. The curve leaves and arrives in the same direction, 2
            // across and 3 up, so neighbouring pieces join without a kink.
            cairo_curve_to(cr, x + 2, y - 3, x + 6, y + 3, x + 8, y);
        }
    }
    cairo_stroke(cr);
}

// Adds a closed star to the path and leaves filling to the caller. Corners alternate between the
// outer and inner radius, so 5 points give 10 corners 36 degrees apart. The quarter turn taken off
// puts the first tip straight up when `turn` is 0, which is in radians.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + M_PI * i / points - M_PI / 2;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void Stars(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    int row = 0;
    for (double y = 4; y < h + 6; y += 10, ++row) {
        for (double x = (row % 2) * 5 + 2; x < w + 6; x += 10) {
            StarPath(cr, x, y, 3.2, 1.3, 5, 0);
        }
    }
    cairo_fill(cr);
}

// The 24 circles have radius 14 and centres 14 units from the middle, so each passes through the
// middle and reaches out to 28. The plain rings start at 34, clear of them.
void Rosette(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    cairo_set_line_width(cr, 1);
    const double cx = w / 2;
    const double cy = h / 2;
    for (int i = 0; i < 24; ++i) {
        const double a = M_PI * 2 * i / 24;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 14 * std::cos(a), cy + 14 * std::sin(a), 14, 0, 2 * M_PI);
    }
    cairo_stroke(cr);
    for (double r = 34; r < h; r += 6) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    }
    cairo_stroke(cr);
}

void Herringbone(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    cairo_set_line_width(cr, 1.3);
    for (double x = 0; x < w + 6; x += 6) {
        for (double y = -6; y < h + 6; y += 6) {
            // Even columns slope down and odd ones up. A stroke ending at (6, y + 6) meets the
            // next column's start at the same point, so the strokes form continuous zigzags.
            const bool left = static_cast<int>(x / 6) % 2 == 0;
            cairo_move_to(cr, x, y + (left ? 0 : 6));
            cairo_line_to(cr, x + 6, y + (left ? 6 : 0));
        }
    }
    cairo_stroke(cr);
}

void SuitTiles(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    int i = 0;
    for (double y = 5; y < h + 6; y += 11) {
        // Rows lie at y = 5, 16, 27, so y / 11 truncates to 0, 1, 2 and every second row moves by
        // half a tile. The suit counter runs on across rows instead of restarting.
        for (double x = 5 + (static_cast<int>(y / 11) % 2) * 5.5; x < w + 6; x += 11) {
            SuitPath(cr, static_cast<Suit>(i++ % 4 + 1), x, y, 6.5);
        }
    }
    cairo_fill(cr);
}

// Draws 18 wedges of 10 degrees with equal gaps between them, as i takes every second of 36 steps.
void Sunburst(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    const double cx = w / 2;
    const double cy = h / 2;
    for (int i = 0; i < 36; i += 2) {
        const double a0 = M_PI * 2 * i / 36;
        const double a1 = M_PI * 2 * (i + 1) / 36;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 200 * std::cos(a0), cy + 200 * std::sin(a0));
        cairo_line_to(cr, cx + 200 * std::cos(a1), cy + 200 * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void Hexagons(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    cairo_set_line_width(cr, 1.1);
    HexGridPath(cr, w, h, 5);
    cairo_stroke(cr);
}

void Scales(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    cairo_set_line_width(cr, 1.2);
    int row = 0;
    for (double y = 0; y < h + 8; y += 4, ++row) {
        for (double x = (row % 2) * 4; x < w + 8; x += 8) {
            cairo_new_sub_path(cr);
            // With y downwards, 0 to pi is the lower half of the circle. The arcs are 8 wide, as
            // is their spacing, so they touch, and each row moves by half a scale.
            cairo_arc(cr, x, y, 4, 0, M_PI);
        }
    }
    cairo_stroke(cr);
}

void Chevrons(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    cairo_set_line_width(cr, 2.2);
    for (double y = -4; y < h + 8; y += 8) {
        cairo_move_to(cr, -2, y + 4);
        for (double x = -2; x < w + 8; x += 8) {
            cairo_line_to(cr, x + 4, y);
            cairo_line_to(cr, x + 8, y + 4);
        }
    }
    cairo_stroke(cr);
}

// Of the patterns here, this one also uses the base colour, for the thin lines between the bands.
void Plaid(cairo_t* cr, double w, double h, Rgba base, Rgba accent) {
    SetColor(cr, accent.WithAlpha(accent.a * 0.7));
    for (double x = 2; x < w; x += 14) {
        cairo_rectangle(cr, x, 0, 5, h);
    }
    for (double y = 2; y < h; y += 14) {
        cairo_rectangle(cr, 0, y, w, 5);
    }
    // Both directions are filled as one path, so the crossings are painted once and stay as
    // translucent as the bands.
    cairo_fill(cr);
    SetColor(cr, base.Shade(0.5).WithAlpha(0.5));
    cairo_set_line_width(cr, 0.7);
    for (double x = 9.5; x < w; x += 14) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = 9.5; y < h; y += 14) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
}

void Mandala(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    const double cx = w / 2;
    const double cy = h / 2;
    for (int ring = 0; ring < 4; ++ring) {
        // Rings carry 8, 12, 16 and 20 petals at radii 8, 17, 26 and 35, each ring turned a little
        // further.
        const int petals = 8 + ring * 4;
        const double r = 8 + ring * 9;
        for (int i = 0; i < petals; ++i) {
            const double a = M_PI * 2 * i / petals + ring * 0.2;
            cairo_save(cr);
            cairo_translate(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            cairo_rotate(cr, a);
            cairo_scale(cr, 4.2, 1.8);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Restoring before the fill drops the transform but keeps the path, which cairo does
            // not save with the state. The unit circle thus stays a 4.2 by 1.8 ellipse pointing
            // outwards.
            cairo_restore(cr);
            cairo_fill(cr);
        }
    }
    cairo_set_line_width(cr, 1);
    for (double r = 46; r < h; r += 5) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    }
    cairo_stroke(cr);
}

void Emblem(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    cairo_set_line_width(cr, 1.3);
    RoundedRect(cr, 4, 4, w - 8, h - 8, 5);
    cairo_stroke(cr);
    RoundedRect(cr, 7, 7, w - 14, h - 14, 3);
    cairo_stroke(cr);
    // An eight-pointed star whose tips reach 22 units, leaving 6 units to the circle around it.
    StarPath(cr, w / 2, h / 2, 22, 9, 8, 0);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h / 2, 28, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void Triangles(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    const double s = 10;
    int row = 0;
    // 0.866 is the height of an equilateral triangle of side 1, so rows are 8.66 apart. The
    // upright triangles are painted, and the gaps between them read as inverted ones.
    for (double y = 0; y < h + s; y += s * 0.866, ++row) {
        for (double x = (row % 2) * s / 2 - s; x < w + s; x += s) {
            cairo_move_to(cr, x, y + s * 0.866);
            cairo_line_to(cr, x + s / 2, y);
            cairo_line_to(cr, x + s, y + s * 0.866);
            cairo_close_path(cr);
        }
    }
    cairo_fill(cr);
}

void Fans(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    cairo_set_line_width(cr, 1.1);
    int row = 0;
    for (double y = 0; y < h + 12; y += 6, ++row) {
        for (double x = (row % 2) * 6; x < w + 12; x += 12) {
            // Three nested upper half circles of radius 6, 4 and 2 make one fan.
            for (double r = 6; r > 1; r -= 2) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
            }
        }
    }
    cairo_stroke(cr);
}

// Diamonds as wide and high as their spacing touch at the corners, leaving gaps of the same shape.
void Diamonds(cairo_t* cr, double w, double h, Rgba, Rgba accent) {
    SetColor(cr, accent);
    const double sx = 10;
    const double sy = 14;
    for (double y = 0; y < h + sy; y += sy) {
        for (double x = 0; x < w + sx; x += sx) {
            cairo_move_to(cr, x, y - sy / 2);
            cairo_line_to(cr, x + sx / 2, y);
            cairo_line_to(cr, x, y + sy / 2);
            cairo_line_to(cr, x - sx / 2, y);
            cairo_close_path(cr);
        }
    }
    cairo_fill(cr);
}

// One back: colours as 0xRRGGBB, with the accent's opacity kept apart because the pattern lies
// over the gradient.
struct BackLook {
    uint32_t base;
    uint32_t accent;
    double accentAlpha;
    Pattern pattern;
};

// Thirteen are open from the start; every back is a colour and a pattern of its own.
const BackLook kBacks[kCardBacks] = {
    {0x1E4FA8, 0xFFFFFF, 0.28, Lattice},  {0xB3202C, 0xFFFFFF, 0.22, Diamonds},
    {0x1F6F43, 0xFFFFFF, 0.22, Checks},   {0x2A2F6B, 0xE8C170, 0.55, Frames},
    {0x7A1F5C, 0xFFFFFF, 0.22, Stripes},  {0x0F6E78, 0xFFFFFF, 0.3, Dots},
    {0x14376B, 0x8FC6FF, 0.45, Waves},    {0x3B1D6E, 0xFFD86B, 0.7, Stars},
    {0x8A1E1E, 0xF3C77A, 0.6, Rosette},   {0x5A3A22, 0xE9C89A, 0.4, Herringbone},
    {0x1C1C22, 0xD7B46A, 0.6, SuitTiles}, {0xD9581C, 0xFFE2A8, 0.35, Sunburst},
    {0x266E2E, 0xC8F0A0, 0.4, Hexagons},  {0x0D4F5C, 0x6FE0D0, 0.45, Scales},
    {0xC23B6E, 0xFFFFFF, 0.3, Chevrons},  {0x6B1420, 0x1E3A6B, 0.6, Plaid},
    {0x12294F, 0xF0C66A, 0.75, Mandala},  {0x3E4A57, 0xFFFFFF, 0.3, Fans},
    {0x0E0E12, 0xE0B45C, 0.85, Emblem},   {0x2E7DBA, 0xFFFFFF, 0.25, Triangles},
};

void DrawBack(cairo_t* cr, const BackLook& look) {
    const Rgba base = Hex(look.base);
    const Rgba accent = Hex(look.accent, look.accentAlpha);
    // White paper edge, then the printed field with its own rounded corners.
    RoundedRect(cr, 0.5, 0.5, kCardW - 1, kCardH - 1, 7);
    VerticalGradient(cr, 0, kCardH, Hex(0xFFFFFF), Hex(0xECEEF2));
    // Keeps the outline so that the grey edge is stroked along the same path.
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xA9AFBA));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double m = 5;
    const double w = kCardW - 2 * m;
    const double h = kCardH - 2 * m;
    cairo_save(cr);
    cairo_translate(cr, m, m);
    RoundedRect(cr, 0, 0, w, h, 4.5);
    // Clipping also clears the path, so the pattern starts with an empty one.
    cairo_clip(cr);
    // The light centre sits slightly above the middle and darkens towards a larger circle around
    // the true middle.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.4, 4, w / 2, h / 2, h * 0.75);
    const Rgba light = base.Shade(0.16);
    const Rgba dark = base.Shade(-0.28);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the gradient, so ours can be released here.
    cairo_pattern_destroy(g);
    look.pattern(cr, w, h, base, accent);
    // A sheen across the top and an inner rule.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, w * 0.6, h);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.18);
    // The white has faded out halfway along the diagonal, and the rest of the field gets no sheen.
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0.0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    // Ends the clip and the shift together; the rule below is placed in card coordinates again,
    // hence the added margin.
    cairo_restore(cr);
    RoundedRect(cr, m + 0.5, m + 0.5, w - 1, h - 1, 4);
    SetColor(cr, {1, 1, 1, 0.35});
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// Only the pixel size is rounded; the drawing stays in card units and is scaled, so line widths
// grow with the picture.
void Save(const BackLook& look, double scale, const std::filesystem::path& path) {
    Picture p(static_cast<int>(std::lround(kCardW * scale)), static_cast<int>(std::lround(kCardH * scale)));
    cairo_scale(p.cr(), scale, scale);
    DrawBack(p.cr(), look);
    p.SavePng(path);
}

}  // namespace

// Back numbers start at 1 and the table at 0, so reordering kBacks changes which picture a number
// gets. The thumbnail is drawn afresh at 1.5 pixels per unit, not shrunk from the large picture.
void WriteCardBacks(const std::filesystem::path& ui) {
    for (int back = 1; back <= kCardBacks; ++back) {
        Save(kBacks[back - 1], kCardScale, ui / (CardBackName(back) + ".png"));
        Save(kBacks[back - 1], 1.5, ui / (CardBackThumbName(back) + ".png"));
    }
}

}  // namespace art
