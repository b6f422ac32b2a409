/*
 * Draws the white icons and the two pictures of a flying wand, and saves them as PNG files. Each
 * glyph is a plain function that draws on its grid and knows nothing of pixels; WriteIcons pairs
 * it with a file name and a size, and Icon scales the grid, runs the glyph on a surface of its own
 * and lays the result over a blurred shadow. Within a glyph the steps share one cairo context: a
 * fill or stroke uses up the current path, while line settings and the operator stay in force
 * until they are changed or restored.
 */
#include "assetgen/art/Icons.h"

#include <cmath>
#include <functional>
#include <string>

#include "assetgen/art/Paint.h"
#include "assetgen/art/Suits.h"

namespace art {
namespace {

// Icons are designed on a 100 x 100 grid (y downwards) in white; a cut (Cut) takes shape away
// from what is already drawn.
using Glyph = void (*)(cairo_t*);

// Works on the current path and uses it up. The CLEAR operator ignores the source colour and
// erases to full transparency, but a fill reaches only the inside of the path. The restore brings
// the normal operator back, so a glyph can go on drawing after a cut. Cairo keeps the path outside
// the saved state, so the save does not disturb it.
void Cut(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Uses up the current path and leaves the width, round caps and round joins set on the context.
// Glyphs that need the path again for a fill call cairo_stroke_preserve themselves and set the
// join and width by hand.
void Stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// An outlined card leans left behind a solid card that leans right. Path points are fixed in place
// as they are added, so the first outline keeps its tilt although the rotation is undone before
// the stroke.
void NewGame(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 40, 52);
    cairo_rotate(cr, -0.26);
    RoundedRect(cr, -22, -32, 44, 64, 7);
    cairo_restore(cr);
    Stroke(cr, 7);
    cairo_save(cr);
    cairo_translate(cr, 60, 50);
    cairo_rotate(cr, 0.14);
    RoundedRect(cr, -24, -34, 48, 68, 8);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -16);
    cairo_line_to(cr, 0, 16);
    cairo_move_to(cr, -16, 0);
    cairo_line_to(cr, 16, 0);
    // The plus is erased out of the solid card rather than drawn on it, since both would be white.
    // With its round caps each arm reaches 16 + 4 = 20 units from the centre, inside the card's
    // half width of 24. The restore below also ends the CLEAR mode.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Stroke(cr, 8);
    cairo_restore(cr);
}

// The half circle starts at (60, 60 - 22) = (60, 38), where the upper line ends, and finishes at
// (60, 82), level with the lower line, so the bend has no step. The upper line starts at x = 34,
// under the arrow head that reaches to 38.
void Undo(cairo_t* cr) {
    cairo_move_to(cr, 34, 38);
    cairo_line_to(cr, 60, 38);
    cairo_arc(cr, 60, 60, 22, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 36, 82);
    Stroke(cr, 10);
    cairo_move_to(cr, 12, 38);
    cairo_line_to(cr, 38, 18);
    cairo_line_to(cr, 38, 58);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Hint(cairo_t* cr) {
    // The arc runs clockwise from lower left over the top to lower right and leaves 0.6 pi open at
    // the bottom; the two points at y = 68 narrow that opening into the neck of the bulb.
    cairo_arc(cr, 50, 40, 26, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, 62, 68);
    cairo_line_to(cr, 38, 68);
    cairo_close_path(cr);
    cairo_fill(cr);
    RoundedRect(cr, 36, 73, 28, 7, 3);
    cairo_fill(cr);
    RoundedRect(cr, 40, 84, 20, 7, 3);
    cairo_fill(cr);
    cairo_arc(cr, 41, 34, 8, M_PI, M_PI * 1.5);
    // Here the operator is switched by hand because Cut can only fill and this highlight is a
    // stroke. It has to go back to OVER afterwards, as no save surrounds it.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Stroke(cr, 5);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Wand(cairo_t* cr) {
    cairo_move_to(cr, 18, 84);
    // The stick ends about 16 units from the star's centre at (68, 32), so the star, drawn next,
    // covers its round end.
    cairo_line_to(cr, 58, 44);
    Stroke(cr, 11);
    StarPath(cr, 68, 32, 22, 9);
    cairo_fill(cr);
    cairo_arc(cr, 28, 26, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 84, 66, 4, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Auto(cairo_t* cr) {
    cairo_move_to(cr, 58, 6);
    cairo_line_to(cr, 22, 56);
    cairo_line_to(cr, 46, 56);
    cairo_line_to(cr, 38, 94);
    cairo_line_to(cr, 78, 40);
    cairo_line_to(cr, 54, 40);
    cairo_line_to(cr, 64, 6);
    cairo_close_path(cr);
    // Stroking the outline before filling the same path rounds the sharp corners of the bolt and
    // makes it 2 units fatter all round. The path has to be preserved, or the fill would find
    // nothing.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void Daily(cairo_t* cr) {
    RoundedRect(cr, 14, 22, 72, 66, 10);
    Stroke(cr, 8);
    RoundedRect(cr, 14, 22, 72, 20, 10);
    // This plain rectangle squares off the lower corners of the header band, which would otherwise
    // be rounded like the upper ones.
    cairo_rectangle(cr, 14, 32, 72, 12);
    cairo_fill(cr);
    cairo_move_to(cr, 34, 12);
    cairo_line_to(cr, 34, 28);
    cairo_move_to(cr, 66, 12);
    cairo_line_to(cr, 66, 28);
    Stroke(cr, 8);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The day squares span x from 26 to 26 + 36 + 11 = 73 and y from 52 to 78, which keeps
            // them clear of the frame's inner edge at 82 and 84.
            RoundedRect(cr, 26 + col * 18, 52 + row * 16, 11, 10, 2);
            cairo_fill(cr);
        }
    }
}

// The outline goes round in 16 steps of 22.5 degrees, with radius 42 for a tooth and 32 for a gap.
// Each step is pulled in by 0.04 radians at both ends, so the flanks between the two radii slope
// instead of running straight out from the centre.
void Options(cairo_t* cr) {
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = M_PI * 2 * i / (teeth * 2);
        const double a1 = M_PI * 2 * (i + 1) / (teeth * 2);
        const double r = i % 2 == 0 ? 42 : 32;
        if (i == 0) {
            cairo_move_to(cr, 50 + r * std::cos(a0), 50 + r * std::sin(a0));
        }
        cairo_line_to(cr, 50 + r * std::cos(a0 + 0.04), 50 + r * std::sin(a0 + 0.04));
        cairo_line_to(cr, 50 + r * std::cos(a1 - 0.04), 50 + r * std::sin(a1 - 0.04));
    }
    cairo_close_path(cr);
    // The 6 unit stroke softens the corners and adds 3 units outside, which takes the teeth to a
    // radius of about 45. The hub is cut last, because the fill would close it again.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_arc(cr, 50, 50, 13, 0, 2 * M_PI);
    Cut(cr);
}

void Up(cairo_t* cr) {
    cairo_move_to(cr, 22, 64);
    cairo_line_to(cr, 50, 36);
    cairo_line_to(cr, 78, 64);
    Stroke(cr, 12);
}

// The same chevron as Up mirrored about y = 50, so 64 and 36 change places; a change to one needs
// the same change in the other to keep the pair matched.
void Down(cairo_t* cr) {
    cairo_move_to(cr, 22, 36);
    cairo_line_to(cr, 50, 64);
    cairo_line_to(cr, 78, 36);
    Stroke(cr, 12);
}

void Left(cairo_t* cr) {
    cairo_move_to(cr, 62, 20);
    cairo_line_to(cr, 32, 50);
    cairo_line_to(cr, 62, 80);
    Stroke(cr, 12);
}

// Mirrors Left about x = 50: 62 becomes 38 and 32 becomes 68.
void Right(cairo_t* cr) {
    cairo_move_to(cr, 38, 20);
    cairo_line_to(cr, 68, 50);
    cairo_line_to(cr, 38, 80);
    Stroke(cr, 12);
}

void Back(cairo_t* cr) {
    cairo_move_to(cr, 82, 50);
    // The shaft stops 4 units short of the head's tip at x = 20, so its round cap stays hidden
    // inside the head's own stroke.
    cairo_line_to(cr, 24, 50);
    Stroke(cr, 11);
    cairo_move_to(cr, 44, 26);
    cairo_line_to(cr, 20, 50);
    cairo_line_to(cr, 44, 74);
    Stroke(cr, 11);
}

void Score(cairo_t* cr) {
    StarPath(cr, 50, 53, 44, 19);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void Time(cairo_t* cr) {
    // The ring's outer edge is at 52 - 36 - 4.5 = 11.5, and the button stroked at y = 8 reaches
    // down to 12, so the two just touch. The hands form one path, which gives them a round joint
    // at (50, 53).
    cairo_arc(cr, 50, 52, 36, 0, 2 * M_PI);
    Stroke(cr, 9);
    cairo_move_to(cr, 50, 30);
    cairo_line_to(cr, 50, 53);
    cairo_line_to(cr, 66, 62);
    Stroke(cr, 8);
    cairo_move_to(cr, 40, 8);
    cairo_line_to(cr, 60, 8);
    Stroke(cr, 8);
}

void Moves(cairo_t* cr) {
    cairo_move_to(cr, 16, 34);
    cairo_line_to(cr, 76, 34);
    Stroke(cr, 9);
    cairo_move_to(cr, 62, 18);
    cairo_line_to(cr, 82, 34);
    cairo_line_to(cr, 62, 50);
    Stroke(cr, 9);
    // The lower arrow is the upper one turned by half a circle about (50, 51): (16, 34) becomes
    // (84, 68) and the tip (82, 34) becomes (18, 68).
    cairo_move_to(cr, 84, 68);
    cairo_line_to(cr, 24, 68);
    Stroke(cr, 9);
    cairo_move_to(cr, 38, 52);
    cairo_line_to(cr, 18, 68);
    cairo_line_to(cr, 38, 84);
    Stroke(cr, 9);
}

void Video(cairo_t* cr) {
    RoundedRect(cr, 8, 24, 62, 52, 10);
    cairo_fill(cr);
    cairo_move_to(cr, 72, 44);
    cairo_line_to(cr, 92, 28);
    cairo_line_to(cr, 92, 72);
    cairo_line_to(cr, 72, 56);
    cairo_close_path(cr);
    // The lens begins at x = 72 while the body ends at 8 + 62 = 70; the 4 unit stroke adds 2 units
    // on each side and closes that gap.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 30, 37);
    cairo_line_to(cr, 52, 50);
    cairo_line_to(cr, 30, 63);
    cairo_close_path(cr);
    Cut(cr);
}

void Gift(cairo_t* cr) {
    RoundedRect(cr, 18, 46, 64, 44, 5);
    cairo_fill(cr);
    RoundedRect(cr, 10, 32, 80, 16, 4);
    cairo_fill(cr);
    // Box and lid are both white and overlap between y = 46 and 48, so only erased bands can tell
    // them apart. The upright band is the ribbon, and the thin one from 47 to 50 parts the lid
    // from the box.
    cairo_rectangle(cr, 45, 32, 10, 58);
    Cut(cr);
    cairo_rectangle(cr, 10, 47, 80, 3);
    Cut(cr);
    cairo_save(cr);
    cairo_translate(cr, 38, 22);
    // The scale turns a circle of radius 10 into a loop 13 by 8. It is undone before the stroke,
    // so that the line keeps an even width instead of being stretched with the loop.
    cairo_scale(cr, 1.3, 0.8);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 62, 22);
    cairo_scale(cr, 1.3, 0.8);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    Stroke(cr, 6);
}

void Check(cairo_t* cr) {
    cairo_move_to(cr, 18, 52);
    cairo_line_to(cr, 40, 74);
    cairo_line_to(cr, 84, 28);
    Stroke(cr, 14);
}

void Sound(cairo_t* cr) {
    cairo_move_to(cr, 12, 38);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 52, 18);
    cairo_line_to(cr, 52, 82);
    cairo_line_to(cr, 30, 62);
    cairo_line_to(cr, 12, 62);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // The waves share the centre (54, 50) and the same 0.8 radians to each side, so they are
    // concentric and differ only in radius.
    cairo_arc(cr, 54, 50, 16, -0.8, 0.8);
    Stroke(cr, 7);
    cairo_arc(cr, 54, 50, 30, -0.8, 0.8);
    Stroke(cr, 7);
}

void Bell(cairo_t* cr) {
    cairo_move_to(cr, 50, 12);
    cairo_curve_to(cr, 28, 12, 24, 32, 24, 50);
    cairo_line_to(cr, 22, 66);
    cairo_line_to(cr, 12, 76);
    cairo_line_to(cr, 88, 76);
    cairo_line_to(cr, 78, 66);
    cairo_line_to(cr, 76, 50);
    cairo_curve_to(cr, 76, 32, 72, 12, 50, 12);
    cairo_close_path(cr);
    cairo_fill(cr);
    // With y downwards the angles from 0 to pi give the lower half of the disc, so the clapper has
    // a flat top at y = 84 and an 8 unit gap below the bell's rim at 76.
    cairo_arc(cr, 50, 84, 10, 0, M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 50, 10, 6, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Music(cairo_t* cr) {
    cairo_move_to(cr, 38, 72);
    cairo_line_to(cr, 38, 22);
    cairo_line_to(cr, 82, 12);
    cairo_line_to(cr, 82, 62);
    Stroke(cr, 8);
    // This filled slope starts 2 units below the stroked line and goes 14 units deep, which
    // thickens the line into the beam joining both stems.
    cairo_move_to(cr, 38, 24);
    cairo_line_to(cr, 82, 14);
    cairo_line_to(cr, 82, 28);
    cairo_line_to(cr, 38, 38);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Each note head lies 10 units left of and 2 below the foot of its stem: (38, 72) gives (28,
    // 74) and (82, 62) gives (72, 64).
    for (const auto& [x, y] : {std::pair{28.0, 74.0}, std::pair{72.0, 64.0}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.4);
        cairo_scale(cr, 1.35, 1);
        cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void Hand(cairo_t* cr) {
    RoundedRect(cr, 26, 46, 48, 44, 16);
    cairo_fill(cr);
    // Each row holds a finger's x, top and height. The fingers end between y = 56 and 60, well
    // inside the palm that starts at 46, so no seam shows; being 11 wide and 12 apart, they keep a
    // 1 unit gap.
    const double fingers[4][3] = {{30, 24, 36}, {42, 12, 44}, {54, 14, 44}, {66, 22, 36}};
    for (const auto& f : fingers) {
        RoundedRect(cr, f[0] - 5, f[1], 11, f[2], 5.5);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 24, 62);
    cairo_rotate(cr, -0.7);
    RoundedRect(cr, -6, -26, 12, 30, 6);
    cairo_restore(cr);
    cairo_fill(cr);
}

void Cards(cairo_t* cr) {
    // The cards fan out about (50, 88), drawn from left to right with the last one on top. The
    // first two are outlines: the cut empties the inside so that the card behind does not show
    // through, but it uses up the path and eats the inner half of the line, so the outline is
    // built and stroked again.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 50, 88);
        cairo_rotate(cr, -0.35 + 0.35 * i);
        RoundedRect(cr, -18, -72, 36, 52, 6);
        cairo_restore(cr);
        if (i < 2) {
            cairo_set_line_width(cr, 6);
            cairo_stroke_preserve(cr);
            Cut(cr);
            cairo_save(cr);
            cairo_translate(cr, 50, 88);
            cairo_rotate(cr, -0.35 + 0.35 * i);
            RoundedRect(cr, -18, -72, 36, 52, 6);
            cairo_restore(cr);
            Stroke(cr, 6);
        } else {
            cairo_fill(cr);
        }
    }
}

void Language(cairo_t* cr) {
    cairo_arc(cr, 50, 50, 38, 0, 2 * M_PI);
    Stroke(cr, 7);
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    // The narrow meridian is a scaled circle, again restored before the stroke for an even line.
    // The parallels at 30 and 70 end just inside the ring, where their caps run into it.
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, 38, 0, 2 * M_PI);
    cairo_restore(cr);
    Stroke(cr, 6);
    cairo_move_to(cr, 12, 50);
    cairo_line_to(cr, 88, 50);
    cairo_move_to(cr, 20, 30);
    cairo_line_to(cr, 80, 30);
    cairo_move_to(cr, 20, 70);
    cairo_line_to(cr, 80, 70);
    Stroke(cr, 6);
}

void Theme(cairo_t* cr) {
    RoundedRect(cr, 10, 18, 80, 64, 8);
    Stroke(cr, 7);
    cairo_move_to(cr, 16, 76);
    cairo_line_to(cr, 40, 46);
    cairo_line_to(cr, 56, 64);
    cairo_line_to(cr, 66, 54);
    cairo_line_to(cr, 84, 76);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, 66, 36, 8, 0, 2 * M_PI);
    cairo_fill(cr);
}

void CardBack(cairo_t* cr) {
    RoundedRect(cr, 24, 10, 52, 80, 8);
    cairo_fill(cr);
    cairo_save(cr);
    // The clip lies 7 units inside the card on each side and leaves a solid white border. It must
    // be set before the lines are added, since clipping uses up the path, and the restore lifts
    // both the clip and the CLEAR mode.
    RoundedRect(cr, 31, 17, 38, 66, 4);
    cairo_clip(cr);
    for (double d = -80; d < 120; d += 12) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + 100, 100);
        cairo_move_to(cr, d + 100, 0);
        cairo_line_to(cr, d, 100);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void CardFace(cairo_t* cr) {
    RoundedRect(cr, 24, 10, 52, 80, 8);
    cairo_fill(cr);
    SuitPath(cr, Suit::Spade, 50, 52, 34);
    Cut(cr);
}

void Stats(cairo_t* cr) {
    // The tops differ but the bars share the base line y = 88: 54 + 34, 30 + 58 and 12 + 76.
    RoundedRect(cr, 14, 54, 18, 34, 4);
    RoundedRect(cr, 41, 30, 18, 58, 4);
    RoundedRect(cr, 68, 12, 18, 76, 4);
    cairo_fill(cr);
}

void Trophy(cairo_t* cr) {
    cairo_move_to(cr, 26, 12);
    cairo_line_to(cr, 74, 12);
    cairo_curve_to(cr, 74, 50, 62, 62, 50, 62);
    cairo_curve_to(cr, 38, 62, 26, 50, 26, 12);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, 24, 30, 12, M_PI * 0.5, M_PI * 1.5);
    Stroke(cr, 6);
    // The right handle is the left one mirrored about x = 50. Going backwards from pi/2 to -pi/2
    // passes through angle 0, which gives the outer, right half of the circle.
    cairo_arc_negative(cr, 76, 30, 12, M_PI * 0.5, -M_PI * 0.5);
    Stroke(cr, 6);
    cairo_rectangle(cr, 45, 60, 10, 16);
    cairo_fill(cr);
    RoundedRect(cr, 28, 76, 44, 12, 3);
    cairo_fill(cr);
}

// A white glyph at `px` pixels with a soft shadow below it.
void Icon(const std::filesystem::path& ui, const std::string& name, int px, Glyph glyph) {
    // The glyph gets its own surface so that its cuts erase only the glyph and so that its alpha
    // can serve as the mask for the shadow. At 96 pixels the margin is 7.68 and one grid unit is
    // (96 - 15.36) / 100 = 0.8064 pixels.
    cairo_surface_t* shape = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* c = cairo_create(shape);
    cairo_set_antialias(c, CAIRO_ANTIALIAS_BEST);
    const double margin = px * 0.08;
    cairo_translate(c, margin, margin);
    cairo_scale(c, (px - 2 * margin) / 100.0, (px - 2 * margin) / 100.0);
    cairo_set_source_rgb(c, 1, 1, 1);
    glyph(c);
    cairo_destroy(c);

    Picture p(px, px);
    cairo_t* cr = p.cr();
    cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* s = cairo_create(shadow);
    cairo_set_source_rgba(s, 0, 0, 0, 0.4);
    // Black at 40 percent is laid down wherever the glyph has alpha, moved down by 2.4 pixels for
    // a 96 pixel icon. The blur radius uses whole division, so 96 gives 2 while 64 and 48 give 1,
    // and the lower limit keeps it from reaching 0.
    cairo_mask_surface(s, shape, 0, px * 0.025);
    cairo_destroy(s);
    BlurAlpha(shadow, std::max(1, px / 40));
    cairo_set_source_surface(cr, shadow, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, shape, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(shadow);
    cairo_surface_destroy(shape);
    p.SavePng(ui / (name + ".png"));
}

// The magic wand that flies to a card: a dark stick with a white tip and a golden star.
void WandPicture(const std::filesystem::path& ui) {
    Picture p(160, 160);
    cairo_t* cr = p.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 30, 132);
    cairo_line_to(cr, 96, 66);
    // The shadow goes down first, 2 units right and down of the stick and 3 wider. The white tip
    // later repaints the last 12 units of the stick at the same width.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    cairo_move_to(cr, 28, 130);
    cairo_line_to(cr, 94, 64);
    cairo_set_source_rgb(cr, 0.2, 0.16, 0.3);
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    cairo_move_to(cr, 82, 76);
    cairo_line_to(cr, 94, 64);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    StarPath(cr, 108, 50, 34, 14);
    // The gradient covers exactly 50 - 34 to 50 + 34, the star's radius about its centre. The fill
    // keeps the path for the outline.
    VerticalGradient(cr, 16, 84, Hex(0xFFF1A8), Hex(0xF5A511));
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.8, 0.5, 0.05);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (const auto& [x, y, r] :
         {std::tuple{56.0, 40.0, 7.0}, std::tuple{140.0, 94.0, 6.0}, std::tuple{128.0, 14.0, 5.0}}) {
        StarPath(cr, x, y, r * 1.8, r * 0.5);
        cairo_set_source_rgb(cr, 1, 0.95, 0.7);
        cairo_fill(cr);
    }
    p.SavePng(ui / "wand.png");

    Picture glow(160, 160);
    cairo_pattern_t* g = cairo_pattern_create_radial(80, 80, 0, 80, 80, 80);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.93, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.8, 0.3, 0.3);
    // The last stop has alpha 0 at radius 80, half the picture's width, so the glow fades out
    // before the edges and shows no square border; the corners beyond take that same transparent
    // stop.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.75, 0.2, 0);
    cairo_set_source(glow.cr(), g);
    cairo_paint(glow.cr());
    cairo_pattern_destroy(g);
    glow.SavePng(ui / "wand_glow.png");
}

}  // namespace

// The table ties each file name to its size and glyph, so a new icon needs a glyph function and a
// row here. The wand is drawn apart because it has colours and a size of its own.
void WriteIcons(const std::filesystem::path& ui) {
    const struct {
        const char* name;
        int px;
        Glyph glyph;
    } icons[] = {
        {"icon_new_game", 96, NewGame},   {"icon_undo", 96, Undo},          {"icon_hint", 96, Hint},
        {"icon_wand", 96, Wand},          {"icon_auto", 96, Auto},          {"icon_daily", 96, Daily},
        {"icon_options", 96, Options},    {"icon_bar_up", 64, Up},          {"icon_bar_down", 64, Down},
        {"icon_score", 48, Score},        {"icon_time", 48, Time},          {"icon_moves", 48, Moves},
        {"icon_video", 64, Video},        {"icon_gift", 64, Gift},          {"icon_check", 64, Check},
        {"icon_back", 64, Back},          {"icon_arrow_left", 64, Left},    {"icon_arrow_right", 64, Right},
        {"icon_sound", 64, Sound},        {"icon_music", 64, Music},        {"icon_hand", 64, Hand},
        {"icon_cards", 64, Cards},        {"icon_language", 64, Language},  {"icon_theme", 64, Theme},
        {"icon_card_back", 64, CardBack}, {"icon_card_face", 64, CardFace}, {"icon_stats", 64, Stats},
        {"icon_trophy", 64, Trophy},      {"icon_bell", 64, Bell},
    };
    for (const auto& icon : icons) {
        Icon(ui, icon.name, icon.px, icon.glyph);
    }
    WandPicture(ui);
}

}  // namespace art
