/*
 * Draws the interface pictures as PNG files: slots, bars, badges, dialog parts, switches, rewards,
 * progress marks, calendar days, particles and the app icon. WriteInterface calls one function per
 * group; those hand a name, a size and a drawing callback to Save or SaveAt, which make the
 * picture, run the callback and store it. The callbacks build up layers from back to front,
 * usually a shadow, a gradient body, then an edge or highlight. A plain fill or stroke uses up the
 * path, so a shape is often built again for its next layer.
 */
#include "assetgen/art/Interface.h"

#include <cmath>
#include <functional>
#include <string>

#include "assetgen/art/Icons.h"
#include "assetgen/art/Paint.h"
#include "assetgen/art/Palette.h"
#include "assetgen/art/Suits.h"

namespace art {
namespace {

using Draw = std::function<void(cairo_t*, int w, int h)>;

// Draws a picture of w x h drawing units at `k` pixels to a unit: the pictures that dialogs show
// large get more pixels, so that they stay crisp on big screens.
void SaveAt(const std::filesystem::path& ui, const std::string& name, int w, int h, int k, const Draw& draw) {
    // The callback gets the size in drawing units and never sees the scale, so its coordinates
    // stay the same when k changes. The crown, 160 x 128 at k = 3, becomes 480 x 384 pixels.
    Picture p(w * k, h * k);
    cairo_scale(p.cr(), k, k);
    draw(p.cr(), w, h);
    p.SavePng(ui / (name + ".png"));
}

// For pictures where one drawing unit is one pixel.
void Save(const std::filesystem::path& ui, const std::string& name, int w, int h, const Draw& draw) {
    SaveAt(ui, name, w, h, 1, draw);
}

// Paints `shape` (a path made by the callback) with a soft shadow below it.
void Shadowed(cairo_t* cr, int w, int h, double dy, int blur, double alpha,
              const std::function<void(cairo_t*)>& shape) {
    // Only the shadow reaches the picture, so the caller has to draw the shape itself on top
    // afterwards. The shadow is made at one pixel to a unit whatever the picture's scale and
    // enlarged when painted, so `blur` and `dy` count in drawing units. What falls outside w x h
    // is lost, which is why the shapes keep a margin. The source colour is the shadow afterwards,
    // and the caller must set its own.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* c = cairo_create(s);
    cairo_translate(c, 0, dy);
    shape(c);
    cairo_set_source_rgba(c, 0, 0, 0, alpha);
    cairo_fill(c);
    cairo_destroy(c);
    BlurAlpha(s, blur);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

// The gradient runs between fixed heights y0 and y1, not the bounds of the path, so callers pass
// the top and bottom of their shape. The path is gone afterwards.
void Fill(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    VerticalGradient(cr, y0, y1, top, bottom);
    cairo_fill(cr);
}

// A disc in the middle of the picture over its own soft shadow, filled from `top` to `bottom`
// between `inset` and h - `inset`.
void ShadowedDisc(cairo_t* cr, int w, int h, double radius, double dy, int blur, double inset, Rgba top,
                  Rgba bottom) {
    // Callers pass h / 2 - radius as `inset`, so that the gradient spans just the disc: a height
    // of 88 with radius 36 gives 8.
    Shadowed(cr, w, h, dy, blur, 0.35,
             [&](cairo_t* c) { cairo_arc(c, w / 2.0, h / 2.0, radius, 0, 2 * M_PI); });
    cairo_arc(cr, w / 2.0, h / 2.0, radius, 0, 2 * M_PI);
    Fill(cr, inset, h - inset, top, bottom);
}

// A glossy rounded button face: the lip under it, the gradient body and a highlight.
void ButtonFace(cairo_t* cr, int w, int h, const Tone& tone) {
    // Two equal slabs make the raised look, the darker one 8 units lower. At 128 x 112 the body
    // covers y from 6 to 98 and the lip 14 to 106, so 8 units of the lip stay in sight below. The
    // margin of 6 leaves room for the shadow.
    const double m = 6;
    const double r = 36;
    const double lip = 8;
    Shadowed(cr, w, h, 3, 4, 0.35, [&](cairo_t* c) { RoundedRect(c, m, m, w - 2 * m, h - 2 * m, r); });
    RoundedRect(cr, m, m + lip, w - 2 * m, h - 2 * m - lip, r);
    SetColor(cr, tone.dark.Shade(-0.25));
    cairo_fill(cr);
    RoundedRect(cr, m, m, w - 2 * m, h - 2 * m - lip, r);
    Fill(cr, m, h - m - lip, tone.light, tone.dark);
    // The gloss covers the upper 45 percent of the body and fades from 0.38 to 0.04 alpha, so it
    // ends without a hard line.
    RoundedRect(cr, m + 6, m + 4, w - 2 * m - 12, (h - 2 * m - lip) * 0.45, r - 8);
    VerticalGradient(cr, m, m + (h - 2 * m) * 0.45, {1, 1, 1, 0.38}, {1, 1, 1, 0.04});
    cairo_fill(cr);
    RoundedRect(cr, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - lip - 2, r - 1);
    SetColor(cr, {1, 1, 1, 0.25});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void WriteBars(const std::filesystem::path& ui) {
    Save(ui, "bar_bottom", 96, 96, [](cairo_t* cr, int w, int h) {
        // The shape runs 40 units past the bottom of the picture: 136 high with a radius of 36,
        // its lower corners begin at 100, below the visible 96. Only the upper corners come out
        // rounded.
        RoundedRect(cr, 0, 0, w, h + 40, 36);
        Fill(cr, 0, h, {0.08, 0.1, 0.14, 0.72}, {0.03, 0.04, 0.06, 0.88});
        cairo_move_to(cr, 30, 1.5);
        cairo_line_to(cr, w - 30, 1.5);
        SetColor(cr, {1, 1, 1, 0.16});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    Save(ui, "plate_info", 64, 64, [](cairo_t* cr, int w, int h) {
        RoundedRect(cr, 1, 1, w - 2, h - 2, 28);
        SetColor(cr, {0, 0, 0, 0.32});
        cairo_fill_preserve(cr);
        SetColor(cr, {1, 1, 1, 0.12});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    Save(ui, "badge_dot", 32, 32, [](cairo_t* cr, int w, int) {
        // The ring's outer edge is 13 + 1.5 = 14.5 from the centre, inside the half width of 16.
        // The gradient runs from 16 - 13 to 16 + 13.
        cairo_arc(cr, w / 2.0, w / 2.0, 13, 0, 2 * M_PI);
        VerticalGradient(cr, 3, 29, Hex(0xFF6A5A), Hex(0xD8262A));
        cairo_fill_preserve(cr);
        SetColor(cr, {1, 1, 1, 1});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    Save(ui, "badge_count", 48, 48, [](cairo_t* cr, int w, int h) {
        RoundedRect(cr, 2, 2, w - 4, h - 4, 20);
        Fill(cr, 2, h - 2, Hex(0xFF6A5A), Hex(0xD8262A));
        RoundedRect(cr, 2, 2, w - 4, h - 4, 20);
        SetColor(cr, {1, 1, 1, 1});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    Save(ui, "notice_plate", 96, 96, [](cairo_t* cr, int w, int h) {
        // The margin of 8 takes up the blur of 4 and the shift of 2, so the soft edge is not cut
        // off by the picture's border.
        Shadowed(cr, w, h, 2, 4, 0.4, [&](cairo_t* c) { RoundedRect(c, 8, 8, w - 16, h - 16, 36); });
        RoundedRect(cr, 8, 8, w - 16, h - 16, 36);
        Fill(cr, 8, h - 8, {0.12, 0.14, 0.2, 0.92}, {0.05, 0.06, 0.1, 0.94});
        RoundedRect(cr, 9, 9, w - 18, h - 18, 35);
        SetColor(cr, {1, 1, 1, 0.18});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    Save(ui, "hint_frame", 192, 264, [](cairo_t* cr, int w, int h) {
        // The glow is a coloured line, and Shadowed can only fill in black, so it gets a surface
        // of its own here. The sharp, thinner line goes on top after the blur.
        cairo_surface_t* glow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* g = cairo_create(glow);
        // Inset by 8, the line traces 176 x 248 pixels, the size of a card of 88 x 124 units at
        // two pixels to a unit. Half of the line and the glow fall outside that outline, which is
        // what the extra 16 pixels each way are for.
        RoundedRect(g, 8, 8, w - 16, h - 16, 18);
        cairo_set_source_rgba(g, 1, 0.85, 0.3, 1);
        cairo_set_line_width(g, 8);
        cairo_stroke(g);
        cairo_destroy(g);
        BlurAlpha(glow, 4);
        cairo_set_source_surface(cr, glow, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(glow);
        RoundedRect(cr, 8, 8, w - 16, h - 16, 18);
        SetColor(cr, Hex(0xFFE27A));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
}

void WriteDialogParts(const std::filesystem::path& ui) {
    Save(ui, "dialog_panel", 160, 160, [](cairo_t* cr, int w, int h) {
        // The wide margin holds the largest shadow among the dialog parts, shifted by 6 and
        // blurred by 7. The edge line further down is inset by half its width, 1.5, so it does not
        // stick out over the panel.
        const double m = 16;
        Shadowed(cr, w, h, 6, 7, 0.45, [&](cairo_t* c) { RoundedRect(c, m, m, w - 2 * m, h - 2 * m, 40); });
        RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, 40);
        Fill(cr, m, h - m, Palette().panelTop, Palette().panelBottom);
        RoundedRect(cr, m + 1.5, m + 1.5, w - 2 * m - 3, h - 2 * m - 3, 38.5);
        SetColor(cr, Palette().panelEdge);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    Save(ui, "dialog_title", 160, 96, [](cairo_t* cr, int w, int h) {
        Shadowed(cr, w, h, 3, 3, 0.3, [&](cairo_t* c) { RoundedRect(c, 4, 6, w - 8, h - 14, 26); });
        // The darker slab from y = 12 to 90 lies under the body from 6 to 84, so a 6 unit lip
        // shows below it. The body must be drawn second.
        RoundedRect(cr, 4, 12, w - 8, h - 18, 26);
        SetColor(cr, Palette().blue.dark.Shade(-0.3));
        cairo_fill(cr);
        RoundedRect(cr, 4, 6, w - 8, h - 18, 26);
        Fill(cr, 6, h - 12, Palette().blue.light, Palette().blue.dark);
        RoundedRect(cr, 12, 10, w - 24, (h - 18) * 0.4, 18);
        VerticalGradient(cr, 10, 10 + (h - 18) * 0.4, {1, 1, 1, 0.3}, {1, 1, 1, 0.02});
        cairo_fill(cr);
    });
    Save(ui, "dialog_close", 88, 88, [](cairo_t* cr, int w, int h) {
        ShadowedDisc(cr, w, h, 36, 3, 3, 8, Palette().red.light, Palette().red.dark);
        cairo_arc(cr, w / 2.0, h / 2.0, 34.5, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1, 0.9});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 8);
        // Both strokes of the cross are one path and one cairo_stroke, so the crossing is covered
        // once; two calls at 0.9 alpha would leave it brighter than the arms. The colour is still
        // the one set for the ring.
        cairo_move_to(cr, 30, 30);
        cairo_line_to(cr, 58, 58);
        cairo_move_to(cr, 58, 30);
        cairo_line_to(cr, 30, 58);
        cairo_stroke(cr);
    });
    SaveAt(ui, "btn_round_blue", 88, 88, 2, [](cairo_t* cr, int w, int h) {
        ShadowedDisc(cr, w, h, 36, 3, 3, 8, Palette().blue.light, Palette().blue.dark);
        // A short arc over the top, from 207 to 333 degrees, centred 10 units above the disc's
        // centre, gives the gloss.
        cairo_arc(cr, w / 2.0, h / 2.0 - 10, 26, M_PI * 1.15, M_PI * 1.85);
        SetColor(cr, {1, 1, 1, 0.3});
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_arc(cr, w / 2.0, h / 2.0, 34.5, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1, 0.9});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    const std::pair<const char*, Tone> buttons[] = {
        {"btn_green", Palette().green},   {"btn_blue", Palette().blue},
        {"btn_orange", Palette().orange}, {"btn_red", Palette().red},
        {"btn_gray", Palette().gray},     {"btn_white", {Hex(0xFFFFFF), Hex(0xC9CFD8)}}};
    for (const auto& [name, tone] : buttons) {
        // A structured binding cannot be captured by a lambda before C++20, so the tone is copied
        // to an ordinary variable first.
        const Tone t = tone;
        Save(ui, name, 128, 112, [t](cairo_t* cr, int w, int h) { ButtonFace(cr, w, h, t); });
    }
    Save(ui, "cell_frame", 64, 64, [](cairo_t* cr, int w, int h) {
        RoundedRect(cr, 2, 2, w - 4, h - 4, 20);
        Fill(cr, 2, h - 2, Hex(0xFFFFFF), Hex(0xEEF1F6));
        RoundedRect(cr, 2, 2, w - 4, h - 4, 20);
        SetColor(cr, Hex(0xCDD5E0));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    Save(ui, "select_frame", 64, 64, [](cairo_t* cr, int w, int h) {
        // A stroke 6 wide at inset 4 covers 1 to 7 units from the border, and the middle stays
        // transparent, so whatever it is laid over remains visible.
        RoundedRect(cr, 4, 4, w - 8, h - 8, 20);
        SetColor(cr, Palette().green.light);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    Save(ui, "select_mark", 56, 56, [](cairo_t* cr, int w, int h) {
        ShadowedDisc(cr, w, h, 24, 2, 2, 4, Palette().green.light, Palette().green.dark);
        cairo_arc(cr, w / 2.0, h / 2.0, 23, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1, 1});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 6);
        // The tick is drawn in the white already set for the ring. Its caps, joins and width are
        // set after the ring, since the ring needs its own thinner line.
        cairo_move_to(cr, 17, 29);
        cairo_line_to(cr, 25, 37);
        cairo_line_to(cr, 40, 20);
        cairo_stroke(cr);
    });
    Save(ui, "divider", 64, 4, [](cairo_t* cr, int w, int h) {
        cairo_rectangle(cr, 0, 0, w, h);
        // The grey is the same at all four stops and only the alpha changes, so the line fades to
        // nothing at both ends without a change of hue. At 64 units it holds its full strength
        // from 12.8 to 51.2.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.66, 0.75, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.2, 0.6, 0.66, 0.75, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 0.6, 0.66, 0.75, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.66, 0.75, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
}

void WriteSwitches(const std::filesystem::path& ui) {
    for (bool on : {true, false}) {
        SaveAt(ui, on ? "switch_on" : "switch_off", 112, 64, 2, [on](cairo_t* cr, int w, int h) {
            // The radius is half the track's height, (64 - 8) / 2 = 28, which turns the ends into
            // half circles. The inner edge line uses the same rule with its own height.
            RoundedRect(cr, 2, 4, w - 4, h - 8, (h - 8) / 2.0);
            if (on) {
                // The track that is on runs from dark at the top to light below, the reverse of
                // the buttons, which makes it look sunk instead of raised.
                Fill(cr, 4, h - 4, Palette().green.dark, Palette().green.light);
            } else {
                Fill(cr, 4, h - 4, Hex(0xA7B0BE), Hex(0xC8CFDA));
            }
            RoundedRect(cr, 3, 5, w - 6, h - 10, (h - 10) / 2.0);
            SetColor(cr, {0, 0, 0, 0.12});
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
        SaveAt(ui, on ? "radio_on" : "radio_off", 56, 56, 2, [on](cairo_t* cr, int w, int h) {
            // Both states share the outer ring, so changing from one picture to the other moves
            // nothing. The inner dot's gradient covers 28 - 13 to 28 + 13.
            cairo_arc(cr, w / 2.0, h / 2.0, 24, 0, 2 * M_PI);
            SetColor(cr, Hex(0xFFFFFF));
            cairo_fill_preserve(cr);
            SetColor(cr, on ? Palette().green.dark : Hex(0xA7B0BE));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            if (on) {
                cairo_arc(cr, w / 2.0, h / 2.0, 13, 0, 2 * M_PI);
                Fill(cr, 15, 41, Palette().green.light, Palette().green.dark);
            }
        });
    }
    SaveAt(ui, "switch_knob", 56, 56, 2, [](cairo_t* cr, int w, int h) {
        // The knob's diameter of 46 leaves 5 units above and below within the track's height of
        // 56.
        ShadowedDisc(cr, w, h, 23, 2, 3, 5, Hex(0xFFFFFF), Hex(0xE6EAF0));
    });
}

// Level 0 is an empty place with a dashed ring; levels 1 to 3 pick a row of `metals` by level - 1,
// so the level must stay within 0 to 3. WriteRewards calls it with just these. At 128 units high
// cy is 71.68, and a real medal sits 8 units above that to leave room for its ribbon.
void Medal(cairo_t* cr, int w, int h, int level) {
    const double cx = w / 2.0;
    const double cy = h * 0.56;
    if (level == 0) {
        cairo_arc(cr, cx, cy, 44, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1, 0.12});
        cairo_fill_preserve(cr);
        const double dash[] = {10, 8};
        cairo_set_dash(cr, dash, 2, 0);
        SetColor(cr, {0.55, 0.6, 0.68, 1});
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // The dash pattern belongs to the context and would break up later strokes, so it is
        // switched off again before returning.
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    // Each row holds a light, a middle and a dark tone. The outer disc goes from light to dark,
    // the inner one from middle to light, so the centre looks pressed in.
    static const uint32_t metals[3][3] = {
        {0xF0B27A, 0xB86A32, 0x8A4A1E}, {0xF2F5F8, 0xAAB4C0, 0x7C8794}, {0xFFE68A, 0xF0B42A, 0xB87A10}};
    const uint32_t* m = metals[level - 1];
    // Ribbon tails.
    for (int side : {-1, 1}) {
        // `side` mirrors one tail to both sides. The point at h - 12 between two at h - 2 cuts the
        // notch. The tails are drawn first, so the disc hides their upper ends and casts its
        // shadow on them.
        cairo_move_to(cr, cx + side * 10, cy);
        cairo_line_to(cr, cx + side * 40, h - 2);
        cairo_line_to(cr, cx + side * 26, h - 12);
        cairo_line_to(cr, cx + side * 18, h - 2);
        cairo_close_path(cr);
        SetColor(cr, side < 0 ? Hex(0xD8393A) : Hex(0x2D6FD2));
        cairo_fill(cr);
    }
    Shadowed(cr, w, h, 3, 3, 0.35, [&](cairo_t* c) { cairo_arc(c, cx, cy - 8, 44, 0, 2 * M_PI); });
    cairo_arc(cr, cx, cy - 8, 44, 0, 2 * M_PI);
    Fill(cr, cy - 52, cy + 36, Hex(m[0]), Hex(m[2]));
    // Both gradients follow their disc about cy - 8: radius 44 gives cy - 52 to cy + 36, and
    // radius 34 gives cy - 42 to cy + 26.
    cairo_arc(cr, cx, cy - 8, 34, 0, 2 * M_PI);
    Fill(cr, cy - 42, cy + 26, Hex(m[1]), Hex(m[0]));
    StarPath(cr, cx, cy - 9, 22, 9);
    SetColor(cr, Hex(m[2], 0.9));
    cairo_fill(cr);
    // The sheen follows the rim from the left side to just past the top.
    cairo_arc(cr, cx, cy - 8, 43, M_PI * 1.1, M_PI * 1.6);
    SetColor(cr, {1, 1, 1, 0.55});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void WriteRewards(const std::filesystem::path& ui) {
    for (bool on : {true, false}) {
        SaveAt(ui, on ? "star_on" : "star_off", 96, 96, 2, [on](cairo_t* cr, int w, int h) {
            // The star's path is built for the shadow, the body and the outline alike, with the
            // same numbers, so a change to one needs the others to follow.
            Shadowed(cr, w, h, 3, 3, 0.3, [&](cairo_t* c) { StarPath(c, w / 2.0, h / 2.0 + 2, 42, 19); });
            StarPath(cr, w / 2.0, h / 2.0 + 2, 42, 19);
            if (on) {
                Fill(cr, 6, h - 6, Hex(0xFFE27A), Hex(0xF59E0B));
            } else {
                Fill(cr, 6, h - 6, Hex(0xD5DAE2), Hex(0xA9B1BD));
            }
            StarPath(cr, w / 2.0, h / 2.0 + 2, 42, 19);
            SetColor(cr, on ? Hex(0xC97A06) : Hex(0x8E97A5));
            cairo_set_line_width(cr, 3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            // A small pale star, 4 units up and left of the picture's centre, suggests light from
            // the upper left; it is fainter when the star is off.
            StarPath(cr, w / 2.0 - 4, h / 2.0 - 4, 18, 8);
            SetColor(cr, {1, 1, 1, on ? 0.35 : 0.25});
            cairo_fill(cr);
        });
    }
    for (int level = 0; level <= 3; ++level) {
        SaveAt(ui, "medal_" + std::to_string(level), 128, 128, 2,
               [level](cairo_t* cr, int w, int h) { Medal(cr, w, h, level); });
    }
    SaveAt(ui, "crown", 160, 128, 3, [](cairo_t* cr, int w, int h) {
        // One lambda gives the outline to the shadow, the body and the edge, so the three cannot
        // drift apart.
        auto shape = [&](cairo_t* c) {
            cairo_move_to(c, 18, 40);
            cairo_line_to(c, 48, 72);
            cairo_line_to(c, 80, 22);
            cairo_line_to(c, 112, 72);
            cairo_line_to(c, 142, 40);
            cairo_line_to(c, 130, 104);
            cairo_line_to(c, 30, 104);
            cairo_close_path(c);
        };
        Shadowed(cr, w, h, 4, 4, 0.35, shape);
        shape(cr);
        Fill(cr, 22, 104, Hex(0xFFE68A), Hex(0xE9A21A));
        shape(cr);
        SetColor(cr, Hex(0xB87A10));
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // The band from y = 98 to 116 is drawn after the body and covers its lower edge at 104
        // together with the outline there.
        RoundedRect(cr, 28, 98, 104, 18, 6);
        Fill(cr, 98, 116, Hex(0xF6C54A), Hex(0xC98A12));
        // The first two numbers of each entry repeat a peak of the outline, so the jewels sit
        // right on the points; they must move with the shape.
        for (const auto& [x, y, c] : {std::tuple{18.0, 40.0, 0xE0474C}, std::tuple{80.0, 22.0, 0x3FA9F5},
                                      std::tuple{142.0, 40.0, 0xE0474C}}) {
            cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
            SetColor(cr, Hex(c));
            cairo_fill(cr);
        }
        cairo_arc(cr, 80, 80, 10, 0, 2 * M_PI);
        SetColor(cr, Hex(0x3CC26A));
        cairo_fill(cr);
    });
    Save(ui, "lock_bg", 112, 112, [](cairo_t* cr, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, 52, 0, 2 * M_PI);
        SetColor(cr, {0, 0, 0, 0.5});
        cairo_fill_preserve(cr);
        SetColor(cr, {1, 1, 1, 0.25});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    Save(ui, "lock", 64, 80, [](cairo_t* cr, int w, int h) {
        cairo_set_line_width(cr, 8);
        // The shackle goes down both sides to y = 38 and is drawn before the body, which starts at
        // 36 and hides the open ends.
        cairo_arc(cr, w / 2.0, 30, 17, M_PI, 2 * M_PI);
        cairo_line_to(cr, w / 2.0 + 17, 38);
        cairo_move_to(cr, w / 2.0 - 17, 38);
        cairo_line_to(cr, w / 2.0 - 17, 30);
        SetColor(cr, Hex(0xD6DCE4));
        cairo_stroke(cr);
        Shadowed(cr, w, h, 2, 2, 0.35, [&](cairo_t* c) { RoundedRect(c, 6, 36, w - 12, 40, 8); });
        RoundedRect(cr, 6, 36, w - 12, 40, 8);
        Fill(cr, 36, 76, Hex(0xFFD45A), Hex(0xE39A12));
        // The circle and the slot below it make one keyhole. Both run in the same direction, so
        // their overlap is filled too.
        cairo_arc(cr, w / 2.0, 52, 6, 0, 2 * M_PI);
        cairo_rectangle(cr, w / 2.0 - 3, 52, 6, 14);
        SetColor(cr, Hex(0x8A5A08));
        cairo_fill(cr);
    });
}

void WriteProgress(const std::filesystem::path& ui) {
    Save(ui, "progress_circle_on", 40, 40, [](cairo_t* cr, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, 16, 0, 2 * M_PI);
        Fill(cr, 4, h - 4, Hex(0xFFE27A), Hex(0xF59E0B));
        cairo_arc(cr, w / 2.0, h / 2.0, 16, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1, 0.9});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    Save(ui, "progress_circle_off", 40, 40, [](cairo_t* cr, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, 16, 0, 2 * M_PI);
        SetColor(cr, Hex(0x3A4250, 0.55));
        cairo_fill_preserve(cr);
        SetColor(cr, {1, 1, 1, 0.5});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    Save(ui, "progress_circle_half", 40, 40, [](cairo_t* cr, int w, int h) {
        // The dark disc is laid down whole and the left half painted over it: the angles from pi/2
        // to 3 pi/2 run from the bottom by way of the left to the top. The gradient spans the same
        // heights as in the full circle, so the two match in colour.
        cairo_arc(cr, w / 2.0, h / 2.0, 16, 0, 2 * M_PI);
        SetColor(cr, Hex(0x3A4250, 0.55));
        cairo_fill(cr);
        cairo_move_to(cr, w / 2.0, h / 2.0);
        cairo_arc(cr, w / 2.0, h / 2.0, 16, M_PI / 2, M_PI * 1.5);
        cairo_close_path(cr);
        Fill(cr, 4, h - 4, Hex(0xFFE27A), Hex(0xF59E0B));
        cairo_arc(cr, w / 2.0, h / 2.0, 16, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1, 0.8});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    Save(ui, "pointer", 48, 56, [](cairo_t* cr, int w, int h) {
        auto shape = [&](cairo_t* c) {
            // The arc leaves its lower part open, and the lines from its ends to (24, 52) close it
            // into a pin whose tip marks the spot. The gradient starts at 20 - 17 = 3, the top of
            // the arc.
            cairo_arc(c, w / 2.0, 20, 17, M_PI * 0.8, M_PI * 2.2);
            cairo_line_to(c, w / 2.0, h - 4);
            cairo_close_path(c);
        };
        Shadowed(cr, w, h, 2, 2, 0.35, shape);
        shape(cr);
        Fill(cr, 3, h - 4, Palette().red.light, Palette().red.dark);
        cairo_arc(cr, w / 2.0, 20, 7, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1, 1});
        cairo_fill(cr);
    });
    Save(ui, "progress_bar_bg", 48, 32, [](cairo_t* cr, int w, int h) {
        // The bar's back and its fill use the same rectangle, so one covers the other exactly. The
        // radius of 15 is half the height of 30 and makes the ends round.
        RoundedRect(cr, 1, 1, w - 2, h - 2, 15);
        SetColor(cr, Hex(0x2A3140, 0.35));
        cairo_fill(cr);
    });
    Save(ui, "progress_bar_fill", 48, 32, [](cairo_t* cr, int w, int h) {
        RoundedRect(cr, 1, 1, w - 2, h - 2, 15);
        Fill(cr, 1, h - 1, Hex(0xFFD95A), Hex(0xF08A1C));
        RoundedRect(cr, 5, 4, w - 10, 9, 5);
        SetColor(cr, {1, 1, 1, 0.35});
        cairo_fill(cr);
    });
}

void WriteCalendar(const std::filesystem::path& ui) {
    // The look of one kind of day: a gradient from `top` to `bottom` and an edge `edgeWidth` units
    // wide.
    struct Cell {
        const char* name;
        uint32_t top, bottom, edge;
        double edgeWidth;
    };
    const Cell cells[] = {{"day_open", 0xFFFFFF, 0xEEF2F7, 0xCDD5E0, 2},
                          {"day_locked", 0xD9DEE6, 0xC7CDD7, 0xB9C0CC, 2},
                          {"day_selected", 0x5BA8FF, 0x2E78E0, 0x1E5DB8, 3},
                          {"day_finished", 0xFFE9A8, 0xF7C84A, 0xD9A21E, 2},
                          {"day_today", 0xFFFFFF, 0xEEF2F7, 0x3FB45E, 5}};
    for (const Cell& c : cells) {
        Save(ui, c.name, 88, 88, [c](cairo_t* cr, int w, int h) {
            RoundedRect(cr, 4, 4, w - 8, h - 8, 18);
            Fill(cr, 4, h - 4, Hex(c.top), Hex(c.bottom));
            // The edge is inset by half its own width, so its outer side meets the tile's border
            // whatever the width. For 5 this gives an inset of 2.5, a side of 88 - 8 - 5 = 75 and
            // a radius of 15.5.
            RoundedRect(cr, 4 + c.edgeWidth / 2, 4 + c.edgeWidth / 2, w - 8 - c.edgeWidth,
                        h - 8 - c.edgeWidth, 18 - c.edgeWidth / 2);
            SetColor(cr, Hex(c.edge));
            cairo_set_line_width(cr, c.edgeWidth);
            cairo_stroke(cr);
        });
    }
}

void WriteParticles(const std::filesystem::path& ui) {
    for (Suit suit : {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond}) {
        Save(ui, std::string("particle_") + SuitWord(suit), 48, 48, [suit](cairo_t* cr, int w, int h) {
            // The halo is the same suit drawn larger, 34 against 28, and blurred by 3, so a warm
            // rim remains around the sharp shape. It has the same colour for all four suits.
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* g = cairo_create(s);
            SuitPath(g, suit, w / 2.0, h / 2.0, 34);
            cairo_set_source_rgba(g, 1, 0.9, 0.5, 1);
            cairo_fill(g);
            cairo_destroy(g);
            BlurAlpha(s, 3);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_surface_destroy(s);
            SuitPath(cr, suit, w / 2.0, h / 2.0, 28);
            SetColor(cr, IsRed(suit) ? Hex(0xFF5A5A) : Hex(0xFFFFFF));
            cairo_fill(cr);
        });
    }
    Save(ui, "particle_spark", 32, 32, [](cairo_t* cr, int w, int h) {
        const double c = w / 2.0;
        cairo_move_to(cr, c, 1);
        // Both control points of each curve lie 2 units from the centre, which pulls the sides
        // deep inwards and leaves four thin points at the middle of the borders.
        cairo_curve_to(cr, c + 2, c - 2, c + 2, c - 2, w - 1, c);
        cairo_curve_to(cr, c + 2, c + 2, c + 2, c + 2, c, h - 1);
        cairo_curve_to(cr, c - 2, c + 2, c - 2, c + 2, 1, c);
        cairo_curve_to(cr, c - 2, c - 2, c - 2, c - 2, c, 1);
        SetColor(cr, {1, 0.97, 0.85, 1});
        cairo_fill(cr);
    });
    Save(ui, "particle_glow", 96, 96, [](cairo_t* cr, int w, int h) {
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.75, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 0.85, 0.45, 0.35);
        // The alpha reaches 0 at half the picture's width, so the square border never shows.
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.3, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
}

void WriteSlots(const std::filesystem::path& ui) {
    // The frame is shared by the two slots that draw it. The fixed numbers fit a picture of 176 x
    // 248, a card's size at two pixels to a unit, and the line at inset 3 covers 1.5 to 4.5.
    auto frame = [](cairo_t* cr) {
        RoundedRect(cr, 3, 3, 170, 242, 14);
        SetColor(cr, {0, 0, 0, 0.16});
        cairo_fill_preserve(cr);
        SetColor(cr, {1, 1, 1, 0.32});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    };
    Save(ui, "slot_empty", 176, 248, [frame](cairo_t* cr, int, int) { frame(cr); });
    // A foundation takes any ace first, so its empty place shows an ace, not a suit.
    Save(ui, "slot_foundation", 176, 248, [frame](cairo_t* cr, int, int) {
        frame(cr);
        SelectFont(cr, Font::Sans, 104);
        SetColor(cr, {1, 1, 1, 0.22});
        CentredText(cr, "A", 88, 124);
    });
    // The empty stock's turn-over arrow, over its plain frame.
    Save(ui, "slot_reset", 176, 248, [](cairo_t* cr, int, int) {
        SetColor(cr, {1, 1, 1, 0.5});
        cairo_set_line_width(cr, 12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The ring covers 1.8 pi, or 324 degrees, and leaves a gap of 36 degrees near the top.
        cairo_arc(cr, 88, 124, 38, -M_PI * 0.35, M_PI * 1.45);
        cairo_stroke(cr);
        // `a` repeats the angle where the ring starts, so (tx, ty) is about (105, 90), and the
        // head's corners are offsets from it. If the arc's start changes, this has to change as
        // well.
        const double a = -M_PI * 0.35;
        const double tx = 88 + 38 * std::cos(a);
        const double ty = 124 + 38 * std::sin(a);
        cairo_move_to(cr, tx + 20, ty - 4);
        cairo_line_to(cr, tx - 8, ty - 20);
        cairo_line_to(cr, tx - 6, ty + 14);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
}

void WriteAppIcon(const std::filesystem::path& ui) {
    Save(ui, "app_icon", 256, 256, [](cairo_t* cr, int w, int h) {
        RoundedRect(cr, 8, 8, w - 16, h - 16, 56);
        // The inner circle of the gradient is centred at 40 percent of the height and the outer
        // one in the middle, which puts the bright spot a little above the centre.
        cairo_pattern_t* felt = cairo_pattern_create_radial(w / 2.0, h * 0.4, 10, w / 2.0, h / 2.0, w * 0.7);
        cairo_pattern_add_color_stop_rgb(felt, 0, 0.26, 0.6, 0.32);
        cairo_pattern_add_color_stop_rgb(felt, 1, 0.08, 0.3, 0.14);
        cairo_set_source(cr, felt);
        cairo_fill(cr);
        cairo_pattern_destroy(felt);
        const struct {
            double angle;
            Suit suit;
        } cards[] = {{-0.32, Suit::Club}, {-0.1, Suit::Diamond}, {0.14, Suit::Heart}, {0.36, Suit::Spade}};
        // The cards turn about a point near the bottom, (128, 220), and are drawn from left to
        // right, so the spade lies on top. Shadow, card and suit are placed in the card's own
        // turned coordinates, and the restore returns to the upright grid for the next one.
        for (const auto& card : cards) {
            cairo_save(cr);
            cairo_translate(cr, w / 2.0, h * 0.86);
            cairo_rotate(cr, card.angle);
            RoundedRect(cr, -46, -170, 92, 130, 10);
            SetColor(cr, {0, 0, 0, 0.25});
            cairo_fill(cr);
            RoundedRect(cr, -48, -174, 92, 130, 10);
            VerticalGradient(cr, -174, -44, Hex(0xFFFFFF), Hex(0xEEF0F4));
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(0xA9AFBA));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // The card spans x from -48 to 44, so its middle is at -2, not 0.
            SuitPath(cr, card.suit, -2, -120, 48);
            SetColor(cr, IsRed(card.suit) ? Hex(0xD01F2E) : Hex(0x1B1E25));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
}

}  // namespace

// The groups write files with different names and pass nothing to each other, so their order does
// not matter. The icons are included here, so a caller need not call WriteIcons as well.
void WriteInterface(const std::filesystem::path& ui) {
    WriteSlots(ui);
    WriteBars(ui);
    WriteIcons(ui);
    WriteDialogParts(ui);
    WriteSwitches(ui);
    WriteRewards(ui);
    WriteProgress(ui);
    WriteCalendar(ui);
    WriteParticles(ui);
    WriteAppIcon(ui);
}

}  // namespace art
