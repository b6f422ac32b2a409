#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace table {

// Where card faces and backs come from. The theme resources fill these in; until then the
// defaults draw plain faces (a white card with the rank and suit as text) and plain backs.
struct CardTheme {
    // A face layout for a front theme index under `parent`: named "CardFront_NN(Clone)", with one
    // child per suit object name (see Suit2ObjectName), each holding a picture "Suit_Number".
    std::function<engine::Node*(int index, engine::Node* parent)> getFrontByIndex;
    // A back picture for a back theme index under `parent`.
    std::function<engine::Node*(int index, engine::Node* parent)> getBackByIndex;
    // Rank pictures: the plain set, and the set coloured by the suit.
    std::function<std::string(int rank)> GetRankImageByRank1;
    std::function<std::string(int rank, int suit)> GetRankImageByRank2;
    // Writes the rank and suit on a face drawn without pictures; empty for real artwork.
    std::function<void(engine::Node* suitObject, int rank, int suit)> labelFace;
};

CardTheme& GetCardTheme();
// Puts the drawn placeholders back.
void ResetCardTheme();

// The face layout's object name of a front theme index: "CardFront_" + two digits + "(Clone)".
std::string FrontLayoutName(int index);

}  // namespace table
