/*
 * Paints a full background picture for a scene number, using cairo and seeded random numbers.
 * DrawScene picks a painter and its colours, and the painter first covers the whole picture with a
 * ground, then lays its shapes over it from back to front. Shared helpers supply the gradients,
 * blotches, ridges, stars and glows, all drawing through the picture's one cairo context, so a
 * line width, dash or clip left behind reaches whatever is drawn next. Each painter ends with
 * AddGrain, which works on the surface itself. Steps that need unrelated random values take the
 * scene's seed plus a small offset.
 */
#include "assetgen/art/Scenes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

// One colour stop: `at` is the position along the gradient, 0 at its start and 1 at its end, and
// `rgb` is the packed colour that Hex unpacks.
struct Stop {
    double at;
    uint32_t rgb;
};

// A gradient along the line from (x0, y0) to (x1, y1) over the whole picture.
void Gradient(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    // Outside the two end points cairo repeats the nearest stop's colour, so a gradient shorter
    // than the picture still covers all of it. SeaDusk and Lavender rely on this when they end
    // theirs at the horizon.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Stop& s : stops) {
        const Rgba c = Hex(s.rgb);
        cairo_pattern_add_color_stop_rgb(p, s.at, c.r, c.g, c.b);
    }
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context keeps its own reference to the source pattern, so this only gives up the one
    // held here.
    cairo_pattern_destroy(p);
}

// Soft light in the middle of the table, darker towards the edges.
void Vignette(cairo_t* cr, int w, int h, Rgba centre, Rgba edge) {
    // The inner circle sits a little higher than the outer one, which puts the brightest spot
    // above the middle. The outer radius follows the height alone, and beyond it the edge colour
    // simply continues.
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.5, h * 0.42, w * 0.05, w * 0.5, h * 0.5, h * 0.72);
    cairo_pattern_add_color_stop_rgb(p, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Darkens the edges of what is already there.
void DarkEdges(cairo_t* cr, int w, int h, double strength) {
    // Nothing changes within a quarter of the height around the centre; from there black rises to
    // `strength`, reached at three quarters of the height. It darkens only what is already
    // painted, so the painters call it after their shapes.
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.5, h * 0.45, h * 0.25, w * 0.5, h * 0.5, h * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Large soft blotches: random values on a coarse grid, smoothly enlarged.
void Mottle(cairo_t* cr, int w, int h, int cell, double strength, uint64_t seed) {
    // The first cell's centre lies on the picture's edge, so the last centre must reach the far
    // side or the blotches would fade out there. For w = 1079 and cell = 60 this gives 17 + 2 = 19
    // cells with centres at 0 to 18, and the picture ends at 17.98.
    const int gw = w / cell + 2;
    const int gh = h / cell + 2;
    cairo_surface_t* grid = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gw, gh);
    Random random(seed);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(grid));
    // The stride comes in bytes and may include padding, so rows are stepped by it, in pixels, and
    // not by gw.
    const int stride = cairo_image_surface_get_stride(grid) / 4;
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) {
            const double v = random.Unit();
            // The distance of v from one half sets the opacity, its side sets white or black. With
            // strength 0.05, v = 0.9 gives 0.05 * 255 * 0.8 = 10.2, so alpha 10 and white 10; v =
            // 0.1 gives the same alpha with black.
            const uint32_t a = static_cast<uint32_t>(std::lround(strength * 255 * std::fabs(v * 2 - 1)));
            const uint32_t c = v > 0.5 ? a : 0;  // light or dark, premultiplied
            px[y * stride + x] = (a << 24) | (c << 16) | (c << 8) | c;
        }
    }
    // The pixels were written behind cairo's back, so it has to be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(grid);
    cairo_save(cr);
    // The scale must be in force before the source is set, as cairo fixes a source to the
    // coordinates of that moment. One grid pixel then covers cell by cell picture pixels.
    cairo_scale(cr, static_cast<double>(cell), static_cast<double>(cell));
    // The half-pixel shift puts the centre of the first grid pixel on the picture's corner, so
    // blending between centres starts right at the edge.
    cairo_set_source_surface(cr, grid, -0.5, -0.5);
    // The filter belongs to the pattern that the line above has just created, so it cannot be set
    // earlier. It turns the hard squares into smooth blotches.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(grid);
}

// Short hair-thin strokes in every direction, as the nap of a cloth.
void Fibres(cairo_t* cr, int w, int h, int count, double alpha, uint64_t seed) {
    Random random(seed);
    cairo_set_line_width(cr, 1.2);
    // Width and round caps stay set in the context after this returns.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double x = random.Range(0, w);
        const double y = random.Range(0, h);
        const double a = random.Range(0, M_PI * 2);
        const double len = random.Range(4, 12);
        const bool light = random.Unit() > 0.5;
        cairo_set_source_rgba(cr, light ? 1 : 0, light ? 1 : 0, light ? 1 : 0, alpha * random.Range(0.4, 1));
        cairo_move_to(cr, x, y);
        // The points are offsets from the start, and their directions turn by up to 0.4 radians,
        // which bends the hair slightly. For len = 10 and a = 0 they are about (3, 0), (6.4, 2.7)
        // and (9.8, 2.0).
        cairo_rel_curve_to(cr, len * 0.3 * std::cos(a), len * 0.3 * std::sin(a),
                           len * 0.7 * std::cos(a + 0.4), len * 0.7 * std::sin(a + 0.4),
                           len * std::cos(a + 0.2), len * std::sin(a + 0.2));
        cairo_stroke(cr);
    }
}

// Lays the cloth in three steps over a lit ground: wide blotches, then hairs, then grain. Each
// gets its own seed, so that the hairs do not follow the same random values as the blotches.
void Felt(Picture& p, uint32_t colour, uint64_t seed) {
    cairo_t* cr = p.cr();
    const Rgba c = Hex(colour);
    Vignette(cr, p.w(), p.h(), c.Shade(0.12), c.Shade(-0.45));
    Mottle(cr, p.w(), p.h(), 60, 0.05, seed);
    Fibres(cr, p.w(), p.h(), 26000, 0.05, seed + 1);
    AddGrain(p.surface(), 0.035, seed + 2);
}

// A ridge line across the picture by midpoint displacement, filled down to the bottom.
void Ridge(cairo_t* cr, int w, int h, double baseY, double roughness, Rgba colour, uint64_t seed) {
    Random random(seed);
    // There are 129 points for 128 gaps, a power of two, so that halving the step always lands on
    // whole indexes. The two end points are never displaced and stay at baseY.
    std::vector<double> y(129, baseY);
    double spread = roughness;
    // Each pass fills the points midway between those already set: first 64, then 32 and 96, down
    // to every odd index. Coarse passes must come first, since each point averages its two
    // neighbours at distance `step`.
    for (int step = 64; step >= 1; step /= 2) {
        for (int i = step; i < 128; i += step * 2) {
            y[static_cast<size_t>(i)] =
                (y[static_cast<size_t>(i - step)] + y[static_cast<size_t>(i + step)]) / 2 +
                random.Range(-spread, spread);
        }
        // Smaller steps get smaller shifts, so large hills carry fine detail. A roughness of 70
        // goes to 38.5, then about 21, and ends near 1.9 in the last pass.
        spread *= 0.55;
    }
    // The outline starts and ends in the bottom corners, so the fill hides everything below the
    // ridge. Callers paint the farthest ridge first.
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 128; ++i) {
        cairo_line_to(cr, w * i / 128.0, y[static_cast<size_t>(i)]);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    SetColor(cr, colour);
    cairo_fill(cr);
}

// Scatters stars between the top and maxY. Each is filled by itself because each has its own
// opacity.
void StarField(cairo_t* cr, int w, int h, int count, double maxY, uint64_t seed) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const double x = random.Range(0, w);
        const double y = random.Range(0, maxY);
        // Draws below 0.92 give a small star, the rest a clearly larger one.
        const double r = random.Unit() < 0.92 ? random.Range(0.6, 1.6) : random.Range(1.8, 3);
        // Stars fade towards the bottom: the factor is 1 at the top, 0.7 at half the height and
        // 0.4 at the very bottom. It uses the full height h, not maxY.
        cairo_set_source_rgba(cr, 1, 1, 0.95, random.Range(0.25, 0.9) * (1 - y / h * 0.6));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Draws a glow that is strongest in the centre and vanishes at radius r. The opacity of `c` is the
// peak value, so callers set the strength through the colour.
void SoftDisc(cairo_t* cr, double x, double y, double r, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // This stop keeps the middle fuller than an even fade. With an opacity of 0.3 it leaves 0.18
    // here, where a straight line down to zero would leave 0.12.
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, c.a * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Wood: vertical planks whose grain wanders; `tone` the wood's middle colour.
void Planks(Picture& p, uint32_t tone, int planks, uint64_t seed) {
    cairo_t* cr = p.cr();
    Random random(seed);
    const Rgba base = Hex(tone);
    // The width is kept as a fraction, so the planks together fill the picture exactly; `planks`
    // must not be zero.
    const double pw = static_cast<double>(p.w()) / planks;
    for (int k = 0; k < planks; ++k) {
        const Rgba plank = base.Shade(random.Range(-0.12, 0.08));
        cairo_rectangle(cr, k * pw, 0, pw, p.h());
        SetColor(cr, plank);
        cairo_fill(cr);
        // The grain lines wander sideways, so they are clipped to their own plank. The save is
        // what lets the clip be removed again before the next plank.
        cairo_save(cr);
        cairo_rectangle(cr, k * pw, 0, pw, p.h());
        cairo_clip(cr);
        for (int line = 0; line < 46; ++line) {
            const double x0 = k * pw + random.Range(0, pw);
            const double wobble = random.Range(3, 14);
            const double phase = random.Range(0, 6.28);
            const bool dark = random.Unit() < 0.65;
            cairo_set_source_rgba(cr, dark ? 0 : 1, dark ? 0 : 0.9, dark ? 0 : 0.8, random.Range(0.03, 0.1));
            cairo_set_line_width(cr, random.Range(1, 5));
            cairo_move_to(cr, x0, -10);
            for (double y = 0; y <= p.h() + 20; y += 40) {
                // The wave is long, one full swing in 260 * 2 * pi or about 1634 pixels, so a line
                // bends gently rather than ripples. Its phase and width are drawn per line.
                cairo_line_to(cr, x0 + wobble * std::sin(y / 260 + phase), y);
            }
            cairo_stroke(cr);
        }
        // A knot or two.
        for (int knot = 0; knot < 2; ++knot) {
            // Each of the two tries is dropped on a draw below one half, so a plank may also end
            // up without a knot.
            if (random.Unit() < 0.5) {
                continue;
            }
            const double kx = k * pw + random.Range(pw * 0.3, pw * 0.7);
            const double ky = random.Range(0, p.h());
            // Gives rings of radius 26, 21, 16, 11 and 6.
            for (double r = 26; r > 3; r -= 5) {
                cairo_save(cr);
                cairo_translate(cr, kx, ky);
                cairo_scale(cr, 0.55, 1.4);
                cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
                // The path is not part of the saved state, so the oval survives while the uneven
                // scale goes. Stroking afterwards keeps the line equally thick all round.
                cairo_restore(cr);
                cairo_set_source_rgba(cr, 0, 0, 0, 0.07);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
        // Ends the plank's clip.
        cairo_restore(cr);
        // The seam between planks.
        cairo_rectangle(cr, k * pw, 0, 3, p.h());
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        cairo_rectangle(cr, k * pw + 3, 0, 2, p.h());
        cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
        cairo_fill(cr);
    }
    DarkEdges(cr, p.w(), p.h(), 0.45);
    AddGrain(p.surface(), 0.03, seed + 9);
}

// Stone: mottled base with faint veins.
void Stone(Picture& p, uint32_t tone, uint32_t vein, double veinAlpha, uint64_t seed) {
    cairo_t* cr = p.cr();
    const Rgba base = Hex(tone);
    Vignette(cr, p.w(), p.h(), base.Shade(0.08), base.Shade(-0.35));
    // Two sizes of blotch are laid over each other, 140 and 30 pixels, so the surface has both
    // broad clouds and small flecks.
    Mottle(cr, p.w(), p.h(), 140, 0.09, seed);
    Mottle(cr, p.w(), p.h(), 30, 0.06, seed + 1);
    Random random(seed + 2);
    const Rgba v = Hex(vein);
    for (int i = 0; i < 14; ++i) {
        // Veins may begin up to 200 pixels outside the picture, so they also enter across its
        // edges.
        double x = random.Range(-200, p.w() + 200);
        double y = random.Range(-200, p.h());
        cairo_move_to(cr, x, y);
        // The starting direction points right and down, as y grows downwards. Each step then turns
        // it by at most 0.35 radians, so the veins wander but set out with a common slant. Forty
        // steps of 40 pixels make a vein 1600 long.
        double a = random.Range(0.3, 1.2);
        for (int s = 0; s < 40; ++s) {
            a += random.Range(-0.35, 0.35);
            x += 40 * std::cos(a);
            y += 40 * std::sin(a);
            cairo_line_to(cr, x, y);
        }
        // Colour and width are chosen once for the finished path. Stroking it in one go keeps the
        // joints between its pieces from showing as darker dots.
        cairo_set_source_rgba(cr, v.r, v.g, v.b, veinAlpha * random.Range(0.4, 1));
        cairo_set_line_width(cr, random.Range(1, 4));
        cairo_stroke(cr);
    }
    AddGrain(p.surface(), 0.04, seed + 3);
}

// Woven cloth: fine crossing threads.
void Weave(Picture& p, uint32_t tone, double spacing, uint64_t seed) {
    cairo_t* cr = p.cr();
    const Rgba base = Hex(tone);
    Vignette(cr, p.w(), p.h(), base.Shade(0.08), base.Shade(-0.4));
    Random random(seed);
    // Threads take 45 percent of the spacing: at 6 pixels that is 2.7 of thread and 3.3 of gap.
    // The spacing must be above zero, or the loop would not end.
    for (double x = 0; x < p.w(); x += spacing) {
        cairo_rectangle(cr, x, 0, spacing * 0.45, p.h());
        cairo_set_source_rgba(cr, 1, 1, 1, random.Range(0.02, 0.06));
        cairo_fill(cr);
    }
    // The crossing threads are dark where the upright ones are light, and each has its own
    // opacity, which makes the cloth uneven.
    for (double y = 0; y < p.h(); y += spacing) {
        cairo_rectangle(cr, 0, y, p.w(), spacing * 0.45);
        cairo_set_source_rgba(cr, 0, 0, 0, random.Range(0.03, 0.07));
        cairo_fill(cr);
    }
    Mottle(cr, p.w(), p.h(), 90, 0.05, seed + 1);
    AddGrain(p.surface(), 0.04, seed + 2);
}

// A repeated line pattern over a gradient ground, faint enough to stay behind the cards.
void PatternOver(Picture& p, uint32_t top, uint32_t bottom, void (*pattern)(cairo_t*, int, int), Rgba ink,
                 uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, 0, p.h(), {{0, top}, {1, bottom}});
    // The pattern functions set line widths but no colour, so the ink must be chosen before the
    // call. They only stroke or fill with the current source.
    SetColor(cr, ink);
    pattern(cr, p.w(), p.h());
    DarkEdges(cr, p.w(), p.h(), 0.4);
    AddGrain(p.surface(), 0.02, seed);
}

// Strokes the whole grid as one path, so the translucent ink is laid on once and places where
// lines meet do not get darker.
void HexLines(cairo_t* cr, int w, int h) {
    cairo_set_line_width(cr, 2.5);
    HexGridPath(cr, w, h, 54);
    cairo_stroke(cr);
}

// Rows of half-circle fans, 45 pixels apart, with every second row moved sideways by 90, half the
// distance between two fans. The rows overlap, and the arcs of all of them stay visible because
// only lines are drawn.
void DecoFans(cairo_t* cr, int w, int h) {
    cairo_set_line_width(cr, 2.5);
    const double r = 90;
    int row = 0;
    // Fans open upwards from their centre, so rows centred up to one radius below the picture
    // still reach into it.
    for (double y = 0; y < h + r; y += r * 0.5, ++row) {
        for (double x = (row % 2) * r; x < w + r * 2; x += r * 2) {
            // Gives five arcs per fan, with radii 90, 72, 54, 36 and 18.
            for (double rr = r; rr > 10; rr -= 18) {
                // Without a new sub-path cairo would join the end of one arc to the start of the
                // next with a straight line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
            }
        }
    }
    cairo_stroke(cr);
}

// Fills diamonds of 120 by 180 centred on the grid points. Neighbours touch only at their tips,
// for example at x = 60 between the centres 0 and 120, so the ground shows between them in
// diamonds of the same size.
void Harlequin(cairo_t* cr, int w, int h) {
    const double sx = 120;
    const double sy = 180;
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

// Works like DecoFans with tighter measures: rows 35 pixels apart, odd rows moved by 70, and five
// arcs of radius 70, 56, 42, 28 and 14 for each scale.
void Seigaiha(cairo_t* cr, int w, int h) {
    const double r = 70;
    cairo_set_line_width(cr, 3);
    int row = 0;
    for (double y = 0; y < h + r * 2; y += r * 0.5, ++row) {
        for (double x = (row % 2) * r; x < w + r * 2; x += r * 2) {
            for (double rr = r; rr > 8; rr -= 14) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
            }
        }
    }
    cairo_stroke(cr);
}

// Sets an eight-petalled flower inside a ring at each grid point, odd rows moved by half a column.
void Damask(cairo_t* cr, int w, int h) {
    const double sx = 220;
    const double sy = 300;
    int row = 0;
    // Rows are 150 apart and odd ones shifted by 110, so the nearest diagonal centres are about
    // 186 pixels apart. Two rings of radius 84 need 168 plus the line width, so they do not touch
    // and the translucent ink never doubles.
    for (double y = 0; y < h + sy; y += sy / 2, ++row) {
        for (double x = (row % 2) * sx / 2; x < w + sx; x += sx) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            for (int k = 0; k < 8; ++k) {
                cairo_save(cr);
                cairo_rotate(cr, M_PI / 4 * k);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, 18, -20, 14, -52, 0, -70);
                cairo_curve_to(cr, -14, -52, -18, -20, 0, 0);
                // Only the rotation is undone here; the petal stays in the path. After eight turns
                // of 45 degrees the fill below paints them together, so the petals do not darken
                // where they meet at the centre.
                cairo_restore(cr);
            }
            cairo_fill(cr);
            cairo_set_line_width(cr, 2);
            cairo_arc(cr, 0, 0, 84, 0, 2 * M_PI);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}

// Tiles the picture with nearly equilateral triangles, whose colour moves from `a` in the upper
// left to `b` in the lower right.
void Triangles(Picture& p, uint32_t a, uint32_t b, uint64_t seed) {
    cairo_t* cr = p.cr();
    Random random(seed);
    const double s = 135;
    const Rgba ca = Hex(a);
    const Rgba cb = Hex(b);
    int row = 0;
    // 0.866 is the height of an equilateral triangle of side 1, so a row is about 117 pixels high
    // for a side of 135. Starting one side outside the picture leaves no bare corner.
    for (double y = -s; y < p.h() + s; y += s * 0.866, ++row) {
        for (double x = (row % 2) * s / 2 - s; x < p.w() + s; x += s / 2) {
            // Turns x back into the column number of its row; even columns point up, odd ones
            // down. At x = -135 in row 0 the number is 0, at -67.5 it is 1. Rounding absorbs the
            // small errors that repeated adding may leave in x.
            const bool up = static_cast<int>(std::lround((x - (row % 2) * s / 2 + s) / (s / 2))) % 2 == 0;
            // The mean of the two relative positions gives 0.5 in the middle of the picture. Tiles
            // outside the edges and the random shift can leave the range 0 to 1, hence the clamp.
            const double t = std::clamp((x / p.w() + y / p.h()) / 2 + random.Range(-0.06, 0.06), 0.0, 1.0);
            SetColor(cr, Mix(ca, cb, t).Shade(random.Range(-0.06, 0.06)));
            if (up) {
                cairo_move_to(cr, x, y + s * 0.866);
                cairo_line_to(cr, x + s / 2, y);
                cairo_line_to(cr, x + s, y + s * 0.866);
            } else {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + s, y);
                cairo_line_to(cr, x + s / 2, y + s * 0.866);
            }
            cairo_close_path(cr);
            // The path is kept so that its outline can be stroked in the same colour. This covers
            // the thin light seams that smoothed edges leave between neighbouring fills.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    DarkEdges(cr, p.w(), p.h(), 0.45);
    AddGrain(p.surface(), 0.02, seed + 1);
}

void Sunset(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, 0, p.h(), {{0, 0x2B1B4A}, {0.45, 0x8E3B6A}, {0.75, 0xE0704A}, {1, 0xF4B35E}});
    // The glow is centred above the ridge's base line and drawn before it, so the land covers its
    // lower part.
    SoftDisc(cr, p.w() * 0.5, p.h() * 0.86, 260, Hex(0xFFE4A0, 0.55));
    Ridge(cr, p.w(), p.h(), p.h() * 0.9, 70, Hex(0x3A1E3E), seed);
    DarkEdges(cr, p.w(), p.h(), 0.35);
    AddGrain(p.surface(), 0.02, seed + 1);
}

void Ocean(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, 0, p.h(), {{0, 0x0B3C5D}, {0.6, 0x0E5A74}, {1, 0x0A2A40}});
    Random random(seed);
    // Caustic light: thin bright curves near the surface.
    for (int i = 0; i < 160; ++i) {
        const double x = random.Range(-100, p.w());
        const double y = random.Range(0, p.h() * 0.7);
        cairo_move_to(cr, x, y);
        cairo_rel_curve_to(cr, 40, random.Range(-30, 30), 80, random.Range(-30, 30), random.Range(100, 200),
                           random.Range(-20, 20));
        // The light weakens with depth: the factor is 1 at the top and about 0.3 at the lowest
        // start, 70 percent down.
        cairo_set_source_rgba(cr, 0.7, 1, 1, random.Range(0.03, 0.08) * (1 - y / p.h()));
        cairo_set_line_width(cr, random.Range(2, 6));
        cairo_stroke(cr);
    }
    DarkEdges(cr, p.w(), p.h(), 0.4);
    AddGrain(p.surface(), 0.02, seed + 1);
}

void NightSky(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, 0, p.h(), {{0, 0x070B1E}, {0.6, 0x121C3F}, {1, 0x24305A}});
    // Stars go down to 95 percent of the height, past the ridge's base line at 93, so none are
    // missing just above its dips. The ridge, painted later, hides those behind it.
    StarField(cr, p.w(), p.h(), 1400, p.h() * 0.95, seed);
    SoftDisc(cr, p.w() * 0.78, p.h() * 0.1, 150, Hex(0xF8F0D0, 0.25));
    cairo_arc(cr, p.w() * 0.78, p.h() * 0.1, 52, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF6EED6));
    cairo_fill(cr);
    // A second disc in a dark sky tone, moved right and up, covers most of the moon. What remains
    // is a crescent on the lower left, about 28 pixels at its thickest. The order of the two fills
    // is what shapes it.
    cairo_arc(cr, p.w() * 0.78 + 22, p.h() * 0.1 - 10, 48, 0, 2 * M_PI);
    SetColor(cr, Hex(0x0A1027));
    cairo_fill(cr);
    Ridge(cr, p.w(), p.h(), p.h() * 0.93, 50, Hex(0x0A0E1E), seed + 1);
    AddGrain(p.surface(), 0.015, seed + 2);
}

void Aurora(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, 0, p.h(), {{0, 0x040A18}, {1, 0x0C1E2E}});
    StarField(cr, p.w(), p.h(), 700, p.h() * 0.8, seed);
    Random random(seed + 1);
    // Curtains of light: short vertical strokes that fade downwards from a wavy top edge.
    for (int band = 0; band < 3; ++band) {
        // The bands hang from 10, 23 and 36 percent of the height; the middle one is violet, the
        // others green.
        const double baseY = p.h() * (0.1 + 0.13 * band);
        const Rgba c = band == 1 ? Hex(0x9A7BFF) : Hex(0x52F5B0);
        const double phase = random.Range(0, 6.28);
        for (double x = 0; x < p.w(); x += 3) {
            // Sines of different lengths are added so that the edge does not visibly repeat. The
            // length below stays between 140 and 380 pixels, so each strip has a real height.
            const double top = baseY + 110 * std::sin(x / 260 + phase) + 40 * std::sin(x / 71 + band);
            const double len = 260 + 120 * std::sin(x / 133 + phase * 2);
            const double glow = 0.14 + 0.08 * std::sin(x / 40 + band) * std::sin(x / 17);
            // Each strip 3 pixels wide needs its own gradient, because its top and length differ
            // from its neighbour's. The light peaks 15 percent down and fades to nothing at both
            // ends.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + len);
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
            cairo_pattern_add_color_stop_rgba(g, 0.15, c.r, c.g, c.b, glow + 0.05);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            cairo_rectangle(cr, x, top, 3, len);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
    Ridge(cr, p.w(), p.h(), p.h() * 0.92, 60, Hex(0x050A12), seed + 2);
    AddGrain(p.surface(), 0.015, seed + 3);
}

void SeaDusk(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    const double horizon = p.h() * 0.62;
    Gradient(cr, 0, 0, 0, horizon, {{0, 0x1D2B53}, {0.7, 0x5A4E7C}, {1, 0xC98A7A}});
    // The sky gradient has also filled the area below the horizon with its last colour; this
    // rectangle replaces it with water.
    cairo_rectangle(cr, 0, horizon, p.w(), p.h() - horizon);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, p.h());
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.25, 0.28, 0.42);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.06, 0.09, 0.2);
    cairo_set_source(cr, sea);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    Random random(seed);
    for (int i = 0; i < 500; ++i) {
        // The power draws the glints towards the horizon: 0.5 becomes about 0.33.
        const double y = horizon + std::pow(random.Unit(), 1.6) * (p.h() - horizon);
        // Glints grow with their distance from the horizon to suggest nearness. At 400 pixels
        // below it a line is 40 to 100 long and, by the width set further down, about 2.3 thick.
        const double len = 10 + (y - horizon) * 0.15 * random.Range(0.5, 1.5);
        const double x = random.Range(0, p.w());
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len, y);
        cairo_set_source_rgba(cr, 1, 0.85, 0.75, random.Range(0.05, 0.2));
        cairo_set_line_width(cr, 1 + (y - horizon) / 300);
        cairo_stroke(cr);
    }
    DarkEdges(cr, p.w(), p.h(), 0.3);
    AddGrain(p.surface(), 0.02, seed + 1);
}

// Stacks ridges in front of a sky gradient. `layers` must run from the farthest to the nearest, as
// each ridge covers the lower part of those before it.
void Mountains(Picture& p, uint32_t sky0, uint32_t sky1, std::initializer_list<uint32_t> layers,
               uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, 0, p.h(), {{0, sky0}, {1, sky1}});
    int i = 0;
    for (uint32_t layer : layers) {
        // Base lines start at 55 percent of the height and go down by 10 per layer, while the
        // roughness falls from 220 by 30. Four layers end at 85 percent and 130; a sixth would
        // start below the picture.
        Ridge(cr, p.w(), p.h(), p.h() * (0.55 + 0.1 * i), 220 - 30 * i, Hex(layer),
              seed + static_cast<uint64_t>(i));
        ++i;
    }
    DarkEdges(cr, p.w(), p.h(), 0.3);
    AddGrain(p.surface(), 0.02, seed + 9);
}

void Dunes(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, 0, p.h(), {{0, 0xE9B87A}, {1, 0xB86B3A}});
    Random random(seed);
    for (int i = 0; i < 6; ++i) {
        const double y0 = p.h() * (0.35 + 0.11 * i);
        cairo_move_to(cr, 0, p.h());
        // Running one step further than the width makes the last point reach the right edge even
        // when the width is no multiple of 40.
        for (double x = 0; x <= p.w() + 40; x += 40) {
            cairo_line_to(cr, x,
                          y0 + 70 * std::sin(x / (260 + 40 * i) + i * 1.7) + 30 * std::sin(x / 97 + i));
        }
        cairo_line_to(cr, p.w(), p.h());
        cairo_close_path(cr);
        // Nearer dunes are darker, from no change at the first to about -0.4 at the sixth, with a
        // small random shift.
        SetColor(cr, Hex(0xD9904F).Shade(-0.08 * i + random.Range(-0.03, 0.03)));
        cairo_fill(cr);
    }
    DarkEdges(cr, p.w(), p.h(), 0.35);
    AddGrain(p.surface(), 0.03, seed + 1);
}

void Forest(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, 0, p.h(), {{0, 0x9CB8A4}, {0.6, 0x4E7A60}, {1, 0x1D3B2C}});
    Random random(seed);
    for (int layer = 0; layer < 4; ++layer) {
        // Layers go from pale and far to dark and near: the shade falls from 0.3 to -0.06, while
        // the trees grow up to 1.9 times as tall.
        const Rgba c = Hex(0x1F4A36).Shade(0.3 - 0.12 * layer);
        const double base = p.h() * (0.5 + 0.14 * layer);
        for (double x = -40; x < p.w() + 40; x += random.Range(30, 70)) {
            const double th = random.Range(160, 320) * (1 + 0.3 * layer);
            const double tw = th * 0.28;
            cairo_move_to(cr, x, base - th);
            cairo_line_to(cr, x + tw / 2, base);
            cairo_line_to(cr, x - tw / 2, base);
            cairo_close_path(cr);
        }
        // The ground joins the trees in one path and overlaps their feet by 2 pixels, so no gap
        // shows. Triangles and rectangle run in the same direction, so under cairo's default fill
        // rule the overlaps stay filled.
        cairo_rectangle(cr, 0, base - 2, p.w(), p.h());
        SetColor(cr, c);
        cairo_fill(cr);
        // A thin veil over the whole picture follows each layer, so distance adds up: the farthest
        // trees lie under four veils, about 28 percent in total, the nearest under one.
        cairo_rectangle(cr, 0, 0, p.w(), p.h());
        cairo_set_source_rgba(cr, 0.75, 0.85, 0.8, 0.08);
        cairo_fill(cr);
    }
    DarkEdges(cr, p.w(), p.h(), 0.35);
    AddGrain(p.surface(), 0.02, seed + 1);
}

void Bokeh(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, p.w() * 0.3, p.h(), {{0, 0x1A1030}, {1, 0x0B0A18}});
    Random random(seed);
    const uint32_t colours[] = {0xFFB347, 0xFF6F91, 0x7FD8FF, 0xC3A6FF, 0xFFE07A};
    for (int i = 0; i < 60; ++i) {
        // The divisor must equal the number of entries in `colours`; a larger one would read past
        // the array.
        const Rgba c = Hex(colours[random.Next() % 5], random.Range(0.08, 0.22));
        SoftDisc(cr, random.Range(0, p.w()), random.Range(0, p.h()), random.Range(40, 150), c);
    }
    DarkEdges(cr, p.w(), p.h(), 0.4);
    AddGrain(p.surface(), 0.02, seed + 1);
}

void Leather(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Vignette(cr, p.w(), p.h(), Hex(0x7A4A2A), Hex(0x2E180C));
    Mottle(cr, p.w(), p.h(), 14, 0.08, seed);
    Mottle(cr, p.w(), p.h(), 80, 0.07, seed + 1);
    // Stitches along the border.
    const double m = 40;
    cairo_set_source_rgba(cr, 0.93, 0.82, 0.6, 0.55);
    cairo_set_line_width(cr, 4);
    // Stitches of 18 pixels with gaps of 12.
    const double dashes[] = {18, 12};
    cairo_set_dash(cr, dashes, 2, 0);
    RoundedRect(cr, m, m, p.w() - 2 * m, p.h() - 2 * m, 30);
    cairo_stroke(cr);
    // The dash pattern belongs to the context and would break up later strokes too, so it is
    // switched off.
    cairo_set_dash(cr, nullptr, 0, 0);
    AddGrain(p.surface(), 0.05, seed + 2);
}

void Carbon(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    SetColor(cr, Hex(0x1A1C20));
    cairo_paint(cr);
    const double s = 24;
    for (int y = 0; y * s < p.h(); ++y) {
        for (int x = 0; x * s < p.w(); ++x) {
            // Cells alternate like a chessboard, shaded from side to side or from top to bottom,
            // which makes the strands seem to pass over and under each other.
            const bool across = (x + y) % 2 == 0;
            // Gradient coordinates are absolute, so each cell needs its own, spanning exactly its
            // 24 pixels, dark at both ends and lighter in the middle.
            cairo_pattern_t* g = across ? cairo_pattern_create_linear(x * s, 0, x * s + s, 0)
                                        : cairo_pattern_create_linear(0, y * s, 0, y * s + s);
            cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.105, 0.12);
            cairo_pattern_add_color_stop_rgb(g, 0.5, 0.2, 0.21, 0.23);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.105, 0.12);
            cairo_set_source(cr, g);
            // One pixel is left free on each side, so the dark ground shows as a line of 2 between
            // cells.
            cairo_rectangle(cr, x * s + 1, y * s + 1, s - 2, s - 2);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
    DarkEdges(cr, p.w(), p.h(), 0.5);
    AddGrain(p.surface(), 0.015, seed);
}

void Steel(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, p.w(), p.h(), {{0, 0x6E7680}, {0.5, 0x8A929C}, {1, 0x545B64}});
    Random random(seed);
    for (int i = 0; i < 4000; ++i) {
        const double y = random.Range(0, p.h());
        // Scratches may start left of the picture, so the left edge is not emptier than the rest.
        const double x = random.Range(-200, p.w());
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + random.Range(100, 500), y);
        const bool light = random.Unit() < 0.5;
        // The bool becomes 1 or 0 for all three channels, which gives white or black.
        cairo_set_source_rgba(cr, light, light, light, random.Range(0.02, 0.06));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    DarkEdges(cr, p.w(), p.h(), 0.45);
    AddGrain(p.surface(), 0.02, seed + 1);
}

// A cherry blossom: five notched petals, pale at their tips and pink at the heart, with a few
// golden stamens.
void Blossom(cairo_t* cr, double x, double y, double r, double turn, double alpha) {
    for (int k = 0; k < 5; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Every petal is drawn along the x axis and turned into place, 72 degrees after the last;
        // `turn` rotates the whole flower.
        cairo_rotate(cr, turn + 2 * M_PI * k / 5);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, r * 0.35, -r * 0.5, r * 0.95, -r * 0.55, r, -r * 0.12);
        // Makes the notch. For r = 20 the two tips lie at (20, -2.4) and (20, 2.4), and the
        // outline dips back to 17.2 between them.
        cairo_line_to(cr, r * 0.86, 0);
        cairo_line_to(cr, r, r * 0.12);
        cairo_curve_to(cr, r * 0.95, r * 0.55, r * 0.35, r * 0.5, 0, 0);
        cairo_close_path(cr);
        // Created in the moved and turned frame, so its centre is the heart of the flower without
        // further offsets.
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.93, 0.45, 0.6, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 0.99, 0.8, 0.86, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.96, 0.97, alpha);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    // Keeps the stamens of small flowers visible: r = 16 would give 0.8 and is raised to 1, r = 30
    // gives 1.5.
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    for (int k = 0; k < 7; ++k) {
        const double a = turn + 0.4 + 2 * M_PI * k / 7;
        const double ex = x + r * 0.42 * std::cos(a);
        const double ey = y + r * 0.42 * std::sin(a);
        cairo_set_source_rgba(cr, 0.75, 0.25, 0.4, alpha);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 0.98, 0.82, 0.4, alpha);
        cairo_arc(cr, ex, ey, r * 0.07, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

struct Point {
    double x;
    double y;
};

// Evaluates a cubic Bézier curve from its four control points. The weights add up to 1; t = 0
// gives c[0], t = 1 gives c[3], and t = 0.5 weighs the points 1/8, 3/8, 3/8 and 1/8.
Point OnCurve(const Point (&c)[4], double t) {
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double d = 3 * u * t * t;
    const double e = t * t * t;
    return {a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x,
            a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y};
}

// A branch along a curve, tapering from `w0` to `w1`, dark bark with a lighter upper edge; gives
// points along it for the blossoms.
std::vector<Point> BranchAlong(cairo_t* cr, const Point (&c)[4], double w0, double w1) {
    constexpr int kSteps = 80;
    std::vector<Point> points;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The bark is finished before the highlights begin. In a single pass the round cap of each new
    // bark piece would cover part of the highlight before it.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kSteps; ++i) {
            const Point a = OnCurve(c, static_cast<double>(i) / kSteps);
            const Point b = OnCurve(c, static_cast<double>(i + 1) / kSteps);
            // Each short piece has one width. From 36 to 6 the first is 36 wide, the fortieth step
            // 21 and the last about 6.4.
            const double w = w0 + (w1 - w0) * i / kSteps;
            if (pass == 0) {
                SetColor(cr, Hex(0x3B2230));
                cairo_set_line_width(cr, w);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
                // Collected in the first pass only, so each of the 80 starting points appears
                // once. The curve's very end is not among them.
                points.push_back(a);
            } else {
                SetColor(cr, Hex(0x7A5262, 0.7));
                cairo_set_line_width(cr, w * 0.25);
                // The highlight is a quarter as wide as the bark and raised by 22 percent of its
                // width, so it stays on the wood: at 36 wide it is 9 thick and about 8 above the
                // middle.
                cairo_move_to(cr, a.x, a.y - w * 0.22);
                cairo_line_to(cr, b.x, b.y - w * 0.22);
            }
            cairo_stroke(cr);
        }
    }
    return points;
}

void Blossoms(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    const double w = p.w();
    const double h = p.h();
    Gradient(cr, 0, 0, 0, h, {{0, 0xE7B3C4}, {0.45, 0xC98AA3}, {1, 0x74445F}});
    Random random(seed);
    // Out of focus, far blossoms: a soft pink haze along the top.
    for (int i = 0; i < 40; ++i) {
        SoftDisc(cr, random.Range(0, w), random.Range(0, h * 0.22), random.Range(30, 70),
                 Hex(0xFFE6EE, 0.22));
    }
    // Two branches reach in from the top corners, clear of the columns below.
    const Point main[4] = {
        {w + 40, h * 0.015}, {w * 0.75, h * 0.085}, {w * 0.5, h * 0.045}, {w * 0.2, h * 0.12}};
    const Point side[4] = {{-30, h * 0.17}, {w * 0.08, h * 0.14}, {w * 0.16, h * 0.1}, {w * 0.3, h * 0.08}};
    // The twig begins next to the main branch, whose curve is near (0.62 w, 0.066 h) at its
    // midpoint. Moving the main branch means moving these points too.
    const Point twig[4] = {
        {w * 0.64, h * 0.066}, {w * 0.63, h * 0.09}, {w * 0.6, h * 0.11}, {w * 0.55, h * 0.125}};
    // All wood is drawn before the first flower, so the blossoms lie on top wherever branches
    // cross.
    std::vector<Point> along = BranchAlong(cr, main, 36, 6);
    for (const Point& q : BranchAlong(cr, side, 20, 4)) {
        along.push_back(q);
    }
    for (const Point& q : BranchAlong(cr, twig, 9, 3)) {
        along.push_back(q);
    }
    // Three branches give 240 points; every fourth one, 60 in all, carries a cluster.
    for (size_t i = 0; i < along.size(); i += 4) {
        // Cutting off the fraction yields one to three flowers, three being rare: a draw of 0.3
        // gives 1, 0.5 gives 2 and 0.95 gives 3.
        const int count = 1 + static_cast<int>(random.Unit() * 2.2);
        for (int k = 0; k < count; ++k) {
            const double r = random.Range(16, 30);
            Blossom(cr, along[i].x + random.Range(-34, 34), along[i].y + random.Range(-30, 26), r,
                    random.Range(0, 2 * M_PI), random.Range(0.85, 1));
        }
    }
    // Petals drifting down, fewer and fainter lower on the table.
    for (int i = 0; i < 60; ++i) {
        const double y = h * std::pow(random.Unit(), 1.6);
        cairo_save(cr);
        cairo_translate(cr, random.Range(0, w), y);
        cairo_rotate(cr, random.Range(0, 2 * M_PI));
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, random.Range(6, 11), 0, 2 * M_PI);
        cairo_restore(cr);
        // The opacity falls from 0.75 at the top to 0.3 at the bottom. The oval was put in the
        // path before the restore, so it keeps its shape and place.
        SetColor(cr, Hex(0xFFEAF0, 0.75 * (1 - y / h * 0.6)));
        cairo_fill(cr);
    }
    DarkEdges(cr, p.w(), p.h(), 0.3);
    AddGrain(p.surface(), 0.015, seed + 1);
}

void Skyline(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, 0, p.h(), {{0, 0x0B0F2A}, {0.7, 0x2A2058}, {1, 0x6B3A6E}});
    StarField(cr, p.w(), p.h(), 300, p.h() * 0.5, seed);
    Random random(seed + 1);
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba c = layer == 0 ? Hex(0x1E1A3C) : Hex(0x100E22);
        for (double x = -20; x < p.w(); x += random.Range(50, 110)) {
            // Buildings can be wider than the step to the next one. Each is filled before its own
            // windows, so a later building hides the windows it stands in front of.
            const double bw = random.Range(50, 120);
            const double bh = random.Range(250, 700) * (layer ? 0.8 : 1.1);
            const double top = p.h() - bh;
            cairo_rectangle(cr, x, top, bw, bh);
            SetColor(cr, c);
            cairo_fill(cr);
            for (double wy = top + 16; wy < p.h() - 10; wy += 22) {
                // The margins keep windows off the walls: a building 50 wide has columns at 10 and
                // 26 only, as 42 is past the limit of 40.
                for (double wx = x + 10; wx < x + bw - 10; wx += 16) {
                    // Only lit windows are painted; the other places keep the wall colour.
                    if (random.Unit() < 0.3) {
                        cairo_rectangle(cr, wx, wy, 7, 10);
                        cairo_set_source_rgba(cr, 1, 0.85, 0.5, random.Range(0.2, 0.6));
                        cairo_fill(cr);
                    }
                }
            }
        }
    }
    DarkEdges(cr, p.w(), p.h(), 0.3);
    AddGrain(p.surface(), 0.015, seed + 2);
}

void Galaxy(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    SetColor(cr, Hex(0x07040F));
    cairo_paint(cr);
    Random random(seed);
    const uint32_t colours[] = {0x5B2A86, 0x1E4E8C, 0xB23A7A, 0x2A7A8C};
    for (int i = 0; i < 40; ++i) {
        const double t = random.Unit();
        // Both coordinates follow the same t, so the clouds gather in a band from the lower left,
        // (0.1 w, 0.8 h), to the upper right, (0.9 w, 0.2 h), scattered by up to 150 pixels either
        // way.
        const double x = p.w() * (0.1 + 0.8 * t) + random.Range(-150, 150);
        const double y = p.h() * (0.8 - 0.6 * t) + random.Range(-150, 150);
        SoftDisc(cr, x, y, random.Range(120, 320), Hex(colours[random.Next() % 4], random.Range(0.08, 0.2)));
    }
    // Stars come after the clouds, so the coloured glow does not dull them.
    StarField(cr, p.w(), p.h(), 1800, p.h(), seed + 1);
    DarkEdges(cr, p.w(), p.h(), 0.4);
    AddGrain(p.surface(), 0.02, seed + 2);
}

void Snow(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, 0, p.h(), {{0, 0x3B5F8A}, {0.7, 0x6E8FB4}, {1, 0xB9CCE0}});
    Ridge(cr, p.w(), p.h(), p.h() * 0.82, 80, Hex(0xDDE8F3), seed);
    Random random(seed + 1);
    // Flakes are drawn after the ridge and over the full height, so snow also falls in front of
    // the hill.
    for (int i = 0; i < 700; ++i) {
        SoftDisc(cr, random.Range(0, p.w()), random.Range(0, p.h()), random.Range(2, 7),
                 Hex(0xFFFFFF, random.Range(0.3, 0.8)));
    }
    DarkEdges(cr, p.w(), p.h(), 0.3);
    AddGrain(p.surface(), 0.015, seed + 2);
}

void Autumn(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Vignette(cr, p.w(), p.h(), Hex(0x8A4B22), Hex(0x3A1C0E));
    Random random(seed);
    const uint32_t colours[] = {0xD9822B, 0xB8461E, 0xE8B23A, 0x8C2E1A};
    for (int i = 0; i < 180; ++i) {
        const double x = random.Range(0, p.w());
        const double y = random.Range(0, p.h());
        const double s = random.Range(20, 46);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.Range(0, M_PI * 2));
        // The leaf is two mirrored curves between its tips at -s and s, turned and placed by the
        // frame set above.
        cairo_move_to(cr, 0, -s);
        cairo_curve_to(cr, s * 0.7, -s * 0.5, s * 0.6, s * 0.5, 0, s);
        cairo_curve_to(cr, -s * 0.6, s * 0.5, -s * 0.7, -s * 0.5, 0, -s);
        SetColor(cr, Hex(colours[random.Next() % 4], random.Range(0.12, 0.3)));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    AddGrain(p.surface(), 0.03, seed + 1);
}

void Lagoon(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    Gradient(cr, 0, 0, p.w() * 0.2, p.h(), {{0, 0x1FA5A8}, {1, 0x0A5C7A}});
    Random random(seed);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 260; ++i) {
        const double x = random.Range(0, p.w());
        const double y = random.Range(0, p.h());
        const double r = random.Range(25, 60);
        cairo_move_to(cr, x + r, y);
        // Six corners go once round at steps of 60 degrees, each with its angle and radius
        // disturbed. The last lands near the starting point, not exactly on it, and the outline is
        // left open.
        for (int k = 1; k <= 6; ++k) {
            const double a = M_PI / 3 * k + random.Range(-0.3, 0.3);
            const double rr = r * random.Range(0.7, 1.2);
            cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        }
        cairo_set_source_rgba(cr, 0.85, 1, 1, 0.06);
        cairo_set_line_width(cr, random.Range(2, 5));
        cairo_stroke(cr);
    }
    DarkEdges(cr, p.w(), p.h(), 0.35);
    AddGrain(p.surface(), 0.02, seed + 1);
}

void Lavender(Picture& p, uint64_t seed) {
    cairo_t* cr = p.cr();
    const double horizon = p.h() * 0.38;
    Gradient(cr, 0, 0, 0, horizon, {{0, 0x8DA9D6}, {1, 0xF0C8B8}});
    cairo_rectangle(cr, 0, horizon, p.w(), p.h());
    SetColor(cr, Hex(0x5C4A8C));
    cairo_fill(cr);
    // Rows running to a vanishing point on the horizon.
    const double vx = p.w() * 0.5;
    // Makes 29 wedges that share one tip on the horizon and are 60 wide at the bottom, 160 apart.
    // The outer ones end far beyond the sides, which fills the lower corners of the field.
    for (int i = -14; i <= 14; ++i) {
        cairo_move_to(cr, vx, horizon);
        cairo_line_to(cr, vx + i * 160 - 30, p.h());
        cairo_line_to(cr, vx + i * 160 + 30, p.h());
        cairo_close_path(cr);
        cairo_pattern_t* row = cairo_pattern_create_linear(0, horizon, 0, p.h());
        cairo_pattern_add_color_stop_rgba(row, 0, 0.62, 0.5, 0.85, 0.5);
        cairo_pattern_add_color_stop_rgba(row, 1, 0.66, 0.48, 0.92, 0.95);
        cairo_set_source(cr, row);
        cairo_fill(cr);
        cairo_pattern_destroy(row);
    }
    Random random(seed);
    for (int i = 0; i < 2000; ++i) {
        // Squaring crowds the dots towards the horizon, 0.5 becoming 0.25. The same t sets their
        // radius, from 1 at the horizon to 7 at the bottom.
        const double t = std::pow(random.Unit(), 2);
        const double y = horizon + t * (p.h() - horizon);
        SoftDisc(cr, random.Range(0, p.w()), y, 1 + 6 * t, Hex(0xB08CF0, 0.3));
    }
    // Hills on the horizon, then haze over the far rows.
    cairo_save(cr);
    // Ridge fills down to the bottom of the picture; without this clip the hills would cover the
    // whole field.
    cairo_rectangle(cr, 0, 0, p.w(), horizon + 30);
    cairo_clip(cr);
    Ridge(cr, p.w(), p.h(), horizon - 10, 24, Hex(0x6C79A0), seed + 1);
    cairo_restore(cr);
    cairo_pattern_t* haze = cairo_pattern_create_linear(0, horizon, 0, horizon + 400);
    cairo_pattern_add_color_stop_rgba(haze, 0, 0.85, 0.75, 0.85, 0.5);
    // The end stop keeps the same colour and drops only the opacity, so the haze fades without
    // changing its tint.
    cairo_pattern_add_color_stop_rgba(haze, 1, 0.85, 0.75, 0.85, 0);
    cairo_set_source(cr, haze);
    cairo_rectangle(cr, 0, horizon, p.w(), 400);
    cairo_fill(cr);
    cairo_pattern_destroy(haze);
    DarkEdges(cr, p.w(), p.h(), 0.3);
    AddGrain(p.surface(), 0.02, seed + 2);
}

}  // namespace

// Paints scene `index` into the picture. Numbers 1 to 39 have a painter, any other gets a plain
// green ground without grain. A new pattern scene needs only a function with PatternOver's
// signature and a case here.
void DrawScene(int index, Picture& p) {
    // The seed depends on the index alone, so moving a scene to another number changes its random
    // details. Seeds lie 7919 apart and the painters add at most 9, so two scenes do not share
    // one.
    const uint64_t seed = static_cast<uint64_t>(index) * 7919;
    cairo_t* cr = p.cr();
    switch (index) {
        case 1:
            return Felt(p, 0x2E7D3A, seed);
        case 2:
            return Felt(p, 0x1F5FA8, seed);
        case 3:
            return Felt(p, 0xA3202E, seed);
        case 4:
            return Felt(p, 0x5B3A8C, seed);
        case 5:
            return Felt(p, 0x13787A, seed);
        case 6:
            return Felt(p, 0x3C4450, seed);
        case 7:
            return Planks(p, 0xA0703F, 5, seed);
        case 8:
            return Planks(p, 0x5A3822, 4, seed);
        case 9:
            return Stone(p, 0x1E1F24, 0xD8B46A, 0.22, seed);
        case 10:
            return Stone(p, 0x4A5058, 0xC8CCD2, 0.12, seed);
        case 11:
            return Weave(p, 0x9C8A6A, 6, seed);
        case 12:
            return Weave(p, 0x2F4F7A, 5, seed);
        case 13:
            return PatternOver(p, 0x18284A, 0x0D1428, HexLines, Hex(0x6FA0FF, 0.2), seed);
        case 14:
            return PatternOver(p, 0x123A2E, 0x08201A, DecoFans, Hex(0xD9B45A, 0.24), seed);
        case 15:
            return Sunset(p, seed);
        case 16:
            return Ocean(p, seed);
        case 17:
            return NightSky(p, seed);
        case 18:
            return Aurora(p, seed);
        case 19:
            return SeaDusk(p, seed);
        case 20:
            return Mountains(p, 0x6C8CC4, 0xBFD3EA, {0x6A80A8, 0x4E6690, 0x344C76, 0x22365C}, seed);
        case 21:
            return Dunes(p, seed);
        case 22:
            return Forest(p, seed);
        case 23:
            return Bokeh(p, seed);
        case 24:
            return Leather(p, seed);
        case 25:
            return Carbon(p, seed);
        case 26:
            return Steel(p, seed);
        case 27:
            return Blossoms(p, seed);
        case 28:
            return Skyline(p, seed);
        case 29:
            return Galaxy(p, seed);
        case 30:
            return Snow(p, seed);
        case 31:
            return Autumn(p, seed);
        case 32:
            return Lagoon(p, seed);
        case 33:
            return Felt(p, 0x6E1E3A, seed);
        case 34:
            return PatternOver(p, 0x7A1E2A, 0x3A0C14, Harlequin, Hex(0x000000, 0.2), seed);
        case 35:
            return Triangles(p, 0x2A3C8C, 0x7A2C8C, seed);
        case 36:
            return PatternOver(p, 0x5E6E32, 0x283214, Seigaiha, Hex(0xF2E8C8, 0.2), seed);
        case 37:
            return Stone(p, 0xB07A4E, 0xF0D2A8, 0.15, seed);
        case 38:
            return Lavender(p, seed);
        case 39:
            return PatternOver(p, 0x2A2114, 0x120C06, Damask, Hex(0xD8B060, 0.2), seed);
        default:
            SetColor(cr, Hex(0x2E7D3A));
            cairo_paint(cr);
    }
}

}  // namespace art
