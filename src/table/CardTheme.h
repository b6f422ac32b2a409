#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace table {

// Where card faces and backs come from: the theme resources (the sprite pool's layouts and rank
// pictures); tests may put others in.
struct CardTheme {
    // A face layout for a front theme index under `parent`: named "CardFront_NN(Clone)", with one
    // child per suit object name (see Suit2ObjectName), each holding a picture "Suit_Number".
    std::function<engine::Node*(int index, engine::Node* parent)> getFrontByIndex;
    // A back picture for a back theme index under `parent`.
    std::function<engine::Node*(int index, engine::Node* parent)> getBackByIndex;
    // Rank pictures: the plain set, and the set coloured by the suit.
    std::function<std::string(int rank)> GetRankImageByRank1;
    std::function<std::string(int rank, int suit)> GetRankImageByRank2;
};

CardTheme& GetCardTheme();
// Puts the theme resources back.
void ResetCardTheme();

// The face layout's object name of a front theme index: "CardFront_" + two digits + "(Clone)".
std::string FrontLayoutName(int index);

}  // namespace table
