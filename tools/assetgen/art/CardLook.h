#pragma once

#include <filesystem>
#include <string>

#include "assetgen/art/Paint.h"
#include "assetgen/art/Suits.h"

namespace art {

// Card geometry in layout units (a card is 88 x 124 units, origin at its centre, y upwards as
// the engine has it); pictures are drawn at kCardScale pixels to a unit.
constexpr double kCardScale = 2;
constexpr double kCardW = 88;
constexpr double kCardH = 124;

struct Box {
    double x = 0;  // centre
    double y = 0;
    double w = 0;
    double h = 0;
};

// Where the parts of a face sit. Everything a fanned column must show lies in the top 46 units;
// the pictures start lower than the 49 units that the next card of a column leaves in sight, so
// no strip of them peeks out above it.
constexpr Box kRankBox{-18, 41, 46, 36};
constexpr Box kCornerSuitBox{23, 41, 30, 30};
constexpr Box kBigSuitBox{0, -20, 58, 58};
constexpr Box kCourtBox{0, -23, 76, 68};

// The three face styles: their look and the colours of the four suits.
struct FaceStyle {
    int index = 1;
    Rgba paperTop;
    Rgba paperBottom;
    Rgba edge;
    Rgba suitColor[4];  // by suit code - 1
    bool courts = false;
};

const FaceStyle& GetFaceStyle(int index);

// Draws every picture of the card faces into `ui` (the "UI" picture folder).
void WriteCardFaces(const std::filesystem::path& ui);
// The rank's index text: "A", "2".."10", "J", "Q", "K".
std::string RankText(int rank);

}  // namespace art
