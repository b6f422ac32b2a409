/*
 * Turns a suit code into a word, a colour test or a cairo path. SuitPath maps a unit box onto the
 * caller's square and hands over to one helper per suit, which only adds outline segments. Filling
 * or stroking is left to the caller. Spade and club share one stem helper, told how high its top
 * reaches.
 */
#include "assetgen/art/Suits.h"

#include <cmath>

namespace art {

const char* SuitWord(Suit suit) {
    switch (suit) {
        case Suit::Spade:
            return "spade";
        case Suit::Heart:
            return "heart";
        case Suit::Club:
            return "club";
        case Suit::Diamond:
            return "diamond";
    }
    // Reached only when an integer outside the four codes was cast to Suit; the result is still a
    // valid pointer.
    return "";
}

bool IsRed(Suit suit) {
    return suit == Suit::Heart || suit == Suit::Diamond;
}

namespace {

// Shapes are drawn in a box from -0.5 to 0.5 on both axes, y downwards.
void Heart(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.47);
    cairo_curve_to(cr, -0.08, 0.36, -0.5, 0.08, -0.5, -0.2);
    cairo_curve_to(cr, -0.5, -0.4, -0.36, -0.5, -0.24, -0.5);
    cairo_curve_to(cr, -0.1, -0.5, -0.02, -0.42, 0, -0.3);
    cairo_curve_to(cr, 0.02, -0.42, 0.1, -0.5, 0.24, -0.5);
    cairo_curve_to(cr, 0.36, -0.5, 0.5, -0.4, 0.5, -0.2);
    cairo_curve_to(cr, 0.5, 0.08, 0.08, 0.36, 0, 0.47);
    cairo_close_path(cr);
}

// The foot stays at y 0.5 while top moves, so each suit can start the neck inside its own body:
// 0.1 for the spade, 0.0 for the club.
void Stem(cairo_t* cr, double top) {
    cairo_move_to(cr, -0.035, top);
    cairo_curve_to(cr, -0.05, 0.3, -0.14, 0.42, -0.26, 0.5);
    cairo_line_to(cr, 0.26, 0.5);
    cairo_curve_to(cr, 0.14, 0.42, 0.05, 0.3, 0.035, top);
    cairo_close_path(cr);
}

void Spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.1, -0.32, 0.5, -0.12, 0.5, 0.12);
    cairo_curve_to(cr, 0.5, 0.3, 0.36, 0.38, 0.24, 0.38);
    cairo_curve_to(cr, 0.12, 0.38, 0.04, 0.32, 0, 0.22);
    cairo_curve_to(cr, -0.04, 0.32, -0.12, 0.38, -0.24, 0.38);
    cairo_curve_to(cr, -0.36, 0.38, -0.5, 0.3, -0.5, 0.12);
    cairo_curve_to(cr, -0.5, -0.12, -0.1, -0.32, 0, -0.5);
    cairo_close_path(cr);
    Stem(cr, 0.1);
}

void Club(cairo_t* cr) {
    const double r = 0.215;
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.27, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.255, 0.09, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.255, 0.09, r, 0, 2 * M_PI);
    // The three circles do not touch: the lower two have centres 0.51 apart but radii adding up to
    // 0.43. This block bridges the gaps.
    cairo_move_to(cr, -0.12, -0.1);
    cairo_line_to(cr, 0.12, -0.1);
    cairo_line_to(cr, 0.12, 0.12);
    cairo_line_to(cr, -0.12, 0.12);
    cairo_close_path(cr);
    Stem(cr, 0.0);
}

void Diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.26, -0.14, 0.4, 0);
    cairo_curve_to(cr, 0.26, 0.14, 0.12, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.26, 0.14, -0.4, 0);
    cairo_curve_to(cr, -0.26, -0.14, -0.12, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

}  // namespace

void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    cairo_save(cr);
    // Translate comes before scale so that cx and cy stay in the caller's units. With cx 100 and
    // size 40, local x 0.5 lands at 120. A size of zero would put the context into an error state.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    switch (suit) {
        case Suit::Spade:
            Spade(cr);
            break;
        case Suit::Heart:
            Heart(cr);
            break;
        case Suit::Club:
            Club(cr);
            break;
        case Suit::Diamond:
            Diamond(cr);
            break;
    }
    // The path is not part of cairo's saved state, so it survives the restore, while a later
    // stroke uses the caller's own scale for its line width.
    cairo_restore(cr);
}

}  // namespace art
