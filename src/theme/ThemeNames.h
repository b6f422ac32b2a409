#pragma once

#include <string>

namespace theme {

// The names under which theme pictures and layouts are found.
std::string TwoDigits(int n);
std::string CardBackThumbName(int back);          // g_card_back_a_small_7
std::string RankLetterName(int rank);             // g_card_letter_a_small_12
std::string RankNumeralName(int rank, int suit);  // Card-Black-Num-01-s2 (spades, clubs) or Card-Red-...
std::string MediumName(int background);           // theme3_medium
std::string PreviewName(int background);          // bg12
std::string FrontLayout(int style);               // CardFront_02
std::string BackLayout(int back);                 // CardBack07
std::string BackdropLayout(int background);       // Backdrop12

}  // namespace theme
