/*
 * Builds the theme's JSON layouts for card fronts, card backs and backdrops and writes one file
 * for each. WriteThemeLayouts counts the variants from 1, has a builder assemble a tree of named
 * objects with rects, components and children, and hands the tree to Write. Apart from the shadow,
 * sprite names come from the functions in Names.cpp, so a change of naming there changes these
 * files too.
 */
#include "assetgen/art/Layouts.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "assetgen/art/CardLook.h"
#include "assetgen/art/Names.h"
#include "assetgen/art/Sizes.h"

namespace art {
namespace {

using nlohmann::json;

constexpr Suit kSuits[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
// Indexed by a suit's numeric value minus one, not by its place in kSuits, so the words must
// follow the enum's numbering.
const char* const kSuitObjectWords[] = {"Spades", "Heart", "Clubs", "Diamonds"};

json Color(Rgba c) {
    return json::array({c.r, c.g, c.b, c.a});
}

json Picture(const std::string& name, const std::string& sprite, const Box& box, json color = nullptr) {
    // nlohmann turns a braced list of pairs that each start with a string into an object, while
    // {box.x, box.y} below stays an array.
    json component = {{"type", "Image"}, {"sprite", "UI/" + sprite}, {"raycastTarget", false}};
    if (!color.is_null()) {
        component["color"] = color;
    }
    return {{"name", name},
            {"rect", {{"position", {box.x, box.y}}, {"size", {box.w, box.h}}}},
            {"components", json::array({component})}};
}

// Builds one suit's layer, inactive at first. A court of 0 gives the big suit sign; 11 to 13 gives
// that rank's figure instead.
json SuitObject(const FaceStyle& style, Suit suit, int court) {
    const int s = static_cast<int>(suit) - 1;
    // Styles 1 and 2 tint one white set of letters with the suit's colour; style 3 has its own
    // coloured numerals.
    json tint = style.index < 3 ? Color(style.suitColor[s]) : json(nullptr);
    json children = json::array({Picture("Suit_Number", RankLetterName(1), kRankBox, tint),
                                 Picture("Suit_Small", CornerSuitName(suit, style.index), kCornerSuitBox)});
    if (court) {
        children.push_back(Picture("Figure", CourtName(suit, court, style.index), kCourtBox));
    } else {
        children.push_back(Picture("Suit_Big", BigSuitName(suit, style.index), kBigSuitBox));
    }
    // Court 12 of spades gives "Spades_12", court 0 gives "Spades_N".
    const std::string name = std::string(kSuitObjectWords[s]) + (court ? "_" + std::to_string(court) : "_N");
    return {
        {"name", name}, {"active", false}, {"rect", {{"size", {kCardW, kCardH}}}}, {"children", children}};
}

// A soft shadow under the card, then the card's paper; the root itself draws nothing.
json Shadow() {
    return Picture("Shadow", "card_shadow_edge", {0, -1.5, kCardW + 12, kCardH + 12});
}

json CardFront(const FaceStyle& style) {
    json children =
        json::array({Shadow(), Picture("Paper", CardFaceName(style.index), {0, 0, kCardW, kCardH})});
    // With courts a suit adds four objects, making 18 children with shadow and paper; without
    // courts it adds one, making 6.
    for (Suit suit : kSuits) {
        children.push_back(SuitObject(style, suit, 0));
        if (style.courts) {
            for (int rank = 11; rank <= 13; ++rank) {
                children.push_back(SuitObject(style, suit, rank));
            }
        }
    }
    return {{"name", "CardFront_" + TwoDigits(style.index)},
            {"rect", {{"size", {kCardW, kCardH}}}},
            {"children", children}};
}

json CardBack(int back) {
    return {{"name", "CardBack" + TwoDigits(back)},
            {"rect", {{"size", {kCardW, kCardH}}}},
            {"components",
             json::array(
                 {{{"type", "Image"}, {"sprite", "UI/" + CardBackName(back)}, {"raycastTarget", false}}})}};
}

// The number only affects the root's name. Anchors at 0 and 1 with zero size make both rects fill
// their parents.
json Backdrop(int background) {
    const json stretch = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}};
    return {
        {"name", "Backdrop" + TwoDigits(background)},
        {"rect", stretch},
        {"components", json::array({{{"type", "UIBackdrop"}}})},
        {"children",
         json::array({{{"name", "rawImage"},
                       {"rect", stretch},
                       {"components", json::array({{{"type", "RawImage"}, {"raycastTarget", false}}})}}})}};
}

void Write(const std::filesystem::path& path, const json& document) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path);
    out << document.dump(1) << "\n";
    // A failed open leaves the stream in a failed state, so this check catches that too.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

void WriteThemeLayouts(const std::filesystem::path& theme) {
    for (int style = 1; style <= kFaceStyles; ++style) {
        Write(theme / ("CardFront_" + TwoDigits(style) + ".json"), CardFront(GetFaceStyle(style)));
    }
    for (int back = 1; back <= kCardBacks; ++back) {
        Write(theme / ("CardBack" + TwoDigits(back) + ".json"), CardBack(back));
    }
    for (int background = 1; background <= kBackgrounds; ++background) {
        Write(theme / ("Backdrop" + TwoDigits(background) + ".json"), Backdrop(background));
    }
}

}  // namespace art
