#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "assetgen/art/CardLook.h"
#include "assetgen/art/Names.h"

namespace art {
namespace {

constexpr Suit kSuits[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};

int Px(double units) {
    return static_cast<int>(std::lround(units * kCardScale));
}

void FacePaper(cairo_t* cr, const FaceStyle& style, int w, int h) {
    const double r = 7 * kCardScale;
    RoundedRect(cr, 1, 1, w - 2, h - 2, r);
    VerticalGradient(cr, 0, h, style.paperTop, style.paperBottom);
    cairo_fill_preserve(cr);
    SetColor(cr, style.edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (style.index == 2) {
        // A fine inner rule in old gold.
        RoundedRect(cr, 7, 7, w - 14, h - 14, r - 5);
        SetColor(cr, Hex(0xC9A55A, 0.55));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (style.index == 3) {
        // A soft blue wash along the bottom.
        RoundedRect(cr, 2, 2, w - 4, h - 4, r - 1);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, h * 0.55, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.86, 0.91, 0.98, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.86, 0.91, 0.98, 0.9);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// The ink of `text` as one path at font size 100, its glyphs set `gap` apart (a fraction of
// the ink's height) instead of by the font's spacing, so that "10" stays one compact index.
struct Ink {
    double y0 = 0;
    double w = 0;
    double h = 0;
};

Ink SetGlyphs(cairo_t* cr, const std::string& text, double gap, bool addPath) {
    Ink ink{1e9, 0, 0};
    double bottom = -1e9;
    double x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string glyph = text.substr(i, 1);
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyph.c_str(), &e);
        if (addPath) {
            cairo_move_to(cr, x - e.x_bearing, 0);
            cairo_text_path(cr, glyph.c_str());
        }
        ink.y0 = std::min(ink.y0, e.y_bearing);
        bottom = std::max(bottom, e.y_bearing + e.height);
        x += e.width;
        if (i + 1 < text.size()) {
            x += gap * e.height;
        }
    }
    ink.w = x;
    ink.h = bottom - ink.y0;
    return ink;
}

// A rank fitted into the picture against its left edge: the ink fills the height and keeps its
// proportions; wider than `widest` (a fraction of the picture's width), it is first narrowed a
// little, as card indices narrow "10", and only then made smaller.
void FittedText(cairo_t* cr, const std::string& text, Font font, double w, double h, double margin,
                double widest = 1) {
    constexpr double kGap = 0.04;
    constexpr double kMostNarrowed = 0.82;
    SelectFont(cr, font, 100);
    const Ink ink = SetGlyphs(cr, text, kGap, false);
    const double room = w * widest - 2 * margin;
    double sy = (h - 2 * margin) / ink.h;
    double sx = sy;
    if (ink.w * sx > room) {
        sx = std::max(room / ink.w, sy * kMostNarrowed);
    }
    if (ink.w * sx > room) {
        const double smaller = room / (ink.w * sx);
        sx *= smaller;
        sy *= smaller;
    }
    cairo_save(cr);
    cairo_translate(cr, margin, h / 2 - (ink.y0 + ink.h / 2) * sy);
    cairo_scale(cr, sx, sy);
    SetGlyphs(cr, text, kGap, true);
    cairo_restore(cr);
    cairo_fill(cr);
}

// Wide as the picture, "10" would come within a few pixels of the corner suit beside it.
double RankWidest(int rank) {
    return rank == 10 ? 0.9 : 1;
}

Font RankFont(int rank, bool serif) {
    if (rank == 10) {
        return serif ? Font::SerifCondensed : Font::SansCondensed;
    }
    return serif ? Font::Serif : Font::Sans;
}

void WriteRankLetters(const std::filesystem::path& ui) {
    for (int rank = 1; rank <= 13; ++rank) {
        Picture p(Px(kRankBox.w), Px(kRankBox.h));
        SetColor(p.cr(), {1, 1, 1, 1});
        FittedText(p.cr(), RankText(rank), RankFont(rank, false), p.w(), p.h(), 4, RankWidest(rank));
        p.SavePng(ui / (RankLetterName(rank) + ".png"));
    }
}

void WriteRankNumerals(const std::filesystem::path& ui) {
    const FaceStyle& style = GetFaceStyle(3);
    for (bool red : {false, true}) {
        const Rgba color = red ? style.suitColor[1] : style.suitColor[0];
        for (int rank = 1; rank <= 13; ++rank) {
            Picture p(Px(kRankBox.w), Px(kRankBox.h));
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h());
            const Rgba top = color.Shade(0.18);
            const Rgba bottom = color.Shade(-0.12);
            cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
            cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
            cairo_set_source(p.cr(), g);
            FittedText(p.cr(), RankText(rank), RankFont(rank, true), p.w(), p.h(), 4, RankWidest(rank));
            cairo_pattern_destroy(g);
            p.SavePng(ui / (RankNumeralName(rank, red) + ".png"));
        }
    }
}

void SuitPicture(const std::filesystem::path& path, Suit suit, Rgba color, double size, bool relief) {
    const int px = Px(size);
    Picture p(px, px);
    cairo_t* cr = p.cr();
    const double inner = px * 0.92;
    SuitPath(cr, suit, px / 2.0, px / 2.0, inner);
    if (relief) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, px * 0.3, px);
        const Rgba light = color.Shade(0.22);
        const Rgba dark = color.Shade(-0.18);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        SetColor(cr, color);
        cairo_fill(cr);
    }
    p.SavePng(path);
}

void WriteFacePictures(const std::filesystem::path& ui, const FaceStyle& style) {
    Picture face(Px(kCardW), Px(kCardH));
    FacePaper(face.cr(), style, face.w(), face.h());
    face.SavePng(ui / (CardFaceName(style.index) + ".png"));
    for (Suit suit : kSuits) {
        const Rgba color = style.suitColor[static_cast<int>(suit) - 1];
        SuitPicture(ui / (CornerSuitName(suit, style.index) + ".png"), suit, color, kCornerSuitBox.w, false);
        SuitPicture(ui / (BigSuitName(suit, style.index) + ".png"), suit, color, kBigSuitBox.w,
                    style.index != 3);
    }
}

// The figures of the court cards come from a deck of the card-game data package.
struct Deck {
    const char* file;
    // The part of a court card that is shown, as fractions of the card.
    double x0, y0, x1, y1;
};

constexpr Deck kDecks[] = {
    {"/usr/share/aisleriot/cards/anglo.svgz", 0.14, 0.085, 0.86, 0.5},
    // The head and shoulders of the upper figure, clear of the deck's own corner index.
    {"/usr/share/aisleriot/cards/neoclassical.svgz", 0.29, 0.015, 0.95, 0.445},
};

struct HandleFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

const char* CourtWord(int rank) {
    return rank == 11 ? "jack" : rank == 12 ? "queen" : "king";
}

void WriteCourts(const std::filesystem::path& ui, const FaceStyle& style, const Deck& deck) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleFree> svg(rsvg_handle_new_from_file(deck.file, &error));
    if (!svg) {
        const std::string why = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error(std::string("cannot read the card deck ") + deck.file + ": " + why);
    }
    double sheetW = 0;
    double sheetH = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(svg.get(), &sheetW, &sheetH)) {
        throw std::runtime_error(std::string("the card deck has no size: ") + deck.file);
    }
    const int w = Px(kCourtBox.w);
    const int h = Px(kCourtBox.h);
    // The paper's tone where the figure sits on the face (its gradient runs top to bottom).
    const double middle = (kCardH / 2 - kCourtBox.y) / kCardH;
    const Rgba paper = Mix(style.paperTop, style.paperBottom, middle);
    for (Suit suit : kSuits) {
        const Rgba color = style.suitColor[static_cast<int>(suit) - 1];
        for (int rank = 11; rank <= 13; ++rank) {
            const std::string id = std::string("#") + SuitWord(suit) + "_" + CourtWord(rank);
            RsvgRectangle ink{};
            RsvgRectangle card{};
            const RsvgRectangle sheet{0, 0, sheetW, sheetH};
            if (!rsvg_handle_get_geometry_for_layer(svg.get(), id.c_str(), &sheet, &ink, &card, &error)) {
                g_clear_error(&error);
                throw std::runtime_error(std::string("no ") + id + " in " + deck.file);
            }
            Picture p(w, h);
            cairo_t* cr = p.cr();
            const double r = 5 * kCardScale;
            RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, r);
            cairo_save(cr);
            cairo_clip(cr);
            SetColor(cr, paper);
            cairo_paint(cr);
            // Map the chosen part of the card onto the picture, keeping proportions (cover); the
            // card is drawn where it lies in the whole deck, with the deck placed to suit.
            const double cw = card.width * (deck.x1 - deck.x0);
            const double ch = card.height * (deck.y1 - deck.y0);
            const double scale = std::max(w / cw, h / ch);
            const double ox = (w - cw * scale) / 2 - (card.x + card.width * deck.x0) * scale;
            const double oy = (h - ch * scale) / 2 - (card.y + card.height * deck.y0) * scale;
            const RsvgRectangle viewport{ox, oy, sheetW * scale, sheetH * scale};
            // Multiplied onto the face's paper, the deck's white paper takes the face's tone.
            cairo_push_group(cr);
            if (!rsvg_handle_render_layer(svg.get(), cr, id.c_str(), &viewport, &error)) {
                g_clear_error(&error);
                cairo_pattern_destroy(cairo_pop_group(cr));
                throw std::runtime_error("cannot draw " + id);
            }
            cairo_pop_group_to_source(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            cairo_paint(cr);
            cairo_restore(cr);
            RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, r);
            SetColor(cr, color.WithAlpha(0.85));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            p.SavePng(ui / (CourtName(suit, rank, style.index) + ".png"));
        }
    }
}

// A soft shadow a little larger than the card (6 units each side), darker below it. The table's
// cards take a copy without the part their own paper covers: every shadow pixel is blended, and
// the shadows were half the cost of drawing a full table.
void WriteCardShadow(const std::filesystem::path& ui) {
    const int margin = Px(6);
    const double radius = 7 * kCardScale;
    Picture p(Px(kCardW) + 2 * margin, Px(kCardH) + 2 * margin);
    cairo_t* cr = p.cr();
    RoundedRect(cr, margin + 1, margin + 3, Px(kCardW) - 2, Px(kCardH) - 2, radius);
    SetColor(cr, {0, 0, 0, 0.4});
    cairo_fill(cr);
    BlurAlpha(p.surface(), 4);
    p.SavePng(ui / "card_shadow.png");

    // The layouts put the shadow 1.5 units below the card; the hole keeps 2 units inside the
    // paper, so that resampling never brings its edge out from under it.
    const double inset = Px(2);
    const double cardTop = margin - Px(1.5);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    RoundedRect(cr, margin + inset, cardTop + inset, Px(kCardW) - 2 * inset, Px(kCardH) - 2 * inset,
                radius - inset);
    cairo_fill(cr);
    p.SavePng(ui / "card_shadow_edge.png");
}

}  // namespace

std::string RankText(int rank) {
    switch (rank) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(rank);
    }
}

const FaceStyle& GetFaceStyle(int index) {
    static const FaceStyle kStyles[] = {
        {1,
         Hex(0xFFFFFF),
         Hex(0xF1F3F6),
         Hex(0xA9AFBA),
         {Hex(0x1B1E25), Hex(0xD01F2E), Hex(0x1B1E25), Hex(0xD01F2E)},
         true},
        {2,
         Hex(0xFFFCF2),
         Hex(0xF4ECD8),
         Hex(0xB5A582),
         {Hex(0x1D2430), Hex(0xC81E2D), Hex(0x17773A), Hex(0x1D5DBF)},
         true},
        {3,
         Hex(0xFFFFFF),
         Hex(0xFAFBFD),
         Hex(0x9FB0C8),
         {Hex(0x20242C), Hex(0xD8283A), Hex(0x20242C), Hex(0xD8283A)},
         false},
    };
    return kStyles[std::clamp(index, 1, 3) - 1];
}

void WriteCardFaces(const std::filesystem::path& ui) {
    WriteCardShadow(ui);
    WriteRankLetters(ui);
    WriteRankNumerals(ui);
    for (int index = 1; index <= 3; ++index) {
        WriteFacePictures(ui, GetFaceStyle(index));
    }
    WriteCourts(ui, GetFaceStyle(1), kDecks[0]);
    WriteCourts(ui, GetFaceStyle(2), kDecks[1]);
}

}  // namespace art
