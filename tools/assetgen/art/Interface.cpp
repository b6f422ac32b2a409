#include "assetgen/art/Interface.h"

#include <cmath>

#include "assetgen/art/Paint.h"
#include "assetgen/art/Suits.h"

namespace art {
namespace {

void EmptySlot(const std::filesystem::path& ui) {
    Picture p(176, 248);
    cairo_t* cr = p.cr();
    RoundedRect(cr, 3, 3, 170, 242, 14);
    SetColor(cr, {0, 0, 0, 0.16});
    cairo_fill_preserve(cr);
    SetColor(cr, {1, 1, 1, 0.32});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    p.SavePng(ui / "slot_empty.png");
}

void FoundationSlots(const std::filesystem::path& ui) {
    for (Suit suit : {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond}) {
        Picture p(176, 248);
        cairo_t* cr = p.cr();
        RoundedRect(cr, 3, 3, 170, 242, 14);
        SetColor(cr, {0, 0, 0, 0.16});
        cairo_fill_preserve(cr);
        SetColor(cr, {1, 1, 1, 0.32});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        SuitPath(cr, suit, 88, 124, 84);
        SetColor(cr, {1, 1, 1, 0.22});
        cairo_fill(cr);
        p.SavePng(ui / (std::string("slot_foundation_") + SuitWord(suit) + ".png"));
    }
}

void StockSlot(const std::filesystem::path& ui) {
    Picture p(176, 248);
    cairo_t* cr = p.cr();
    RoundedRect(cr, 3, 3, 170, 242, 14);
    SetColor(cr, {0, 0, 0, 0.16});
    cairo_fill_preserve(cr);
    SetColor(cr, {1, 1, 1, 0.32});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A circular arrow: draw again from the stock.
    SetColor(cr, {1, 1, 1, 0.5});
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 88, 124, 38, -M_PI * 0.35, M_PI * 1.45);
    cairo_stroke(cr);
    const double a = -M_PI * 0.35;
    const double tx = 88 + 38 * std::cos(a);
    const double ty = 124 + 38 * std::sin(a);
    cairo_move_to(cr, tx + 20, ty - 4);
    cairo_line_to(cr, tx - 8, ty - 20);
    cairo_line_to(cr, tx - 6, ty + 14);
    cairo_close_path(cr);
    cairo_fill(cr);
    p.SavePng(ui / "slot_stock.png");
}

}  // namespace

void WriteInterface(const std::filesystem::path& ui) {
    EmptySlot(ui);
    FoundationSlots(ui);
    StockSlot(ui);
}

}  // namespace art
