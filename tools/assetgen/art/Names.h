#pragma once

#include <string>

#include "assetgen/art/Suits.h"

namespace art {

// Names of the generated pictures (without folder or extension) and layouts.
std::string TwoDigits(int n);
std::string RankLetterName(int rank);                   // g_card_letter_a_small_12
std::string RankNumeralName(int rank, bool red);        // Card-Red-Num-01-s2
std::string CardFaceName(int style);                    // card_face_1
std::string CornerSuitName(Suit suit, int style);       // card_suit_heart_1
std::string BigSuitName(Suit suit, int style);          // card_pip_heart_1
std::string CourtName(Suit suit, int rank, int style);  // card_court_heart_12_1
std::string CardBackName(int back);                     // card_back_7
std::string CardBackThumbName(int back);                // g_card_back_a_small_7
std::string MediumName(int background);                 // theme3_medium

}  // namespace art
