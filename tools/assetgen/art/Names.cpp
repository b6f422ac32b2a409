/*
 * Forms the names by which generated pictures and layouts are found, so that the code writing a
 * file and the code referring to it agree. The functions keep no state and do not check their
 * numbers.
 */
#include "assetgen/art/Names.h"

#include <cstdio>

namespace art {

// Pads to at least two digits: 7 gives "07", 123 stays "123".
std::string TwoDigits(int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", n);
    return digits;
}

std::string RankLetterName(int rank) {
    return "g_card_letter_a_small_" + std::to_string(rank);
}

// Unlike the other picture names this one pads its number: rank 1 in red gives
// "Card-Red-Num-01-s2".
std::string RankNumeralName(int rank, bool red) {
    return std::string(red ? "Card-Red-Num-" : "Card-Black-Num-") + TwoDigits(rank) + "-s2";
}

std::string CardFaceName(int style) {
    return "card_face_" + std::to_string(style);
}

std::string CornerSuitName(Suit suit, int style) {
    return std::string("card_suit_") + SuitWord(suit) + "_" + std::to_string(style);
}

std::string BigSuitName(Suit suit, int style) {
    return std::string("card_pip_") + SuitWord(suit) + "_" + std::to_string(style);
}

std::string CourtName(Suit suit, int rank, int style) {
    return std::string("card_court_") + SuitWord(suit) + "_" + std::to_string(rank) + "_" +
           std::to_string(style);
}

std::string CardBackName(int back) {
    return "card_back_" + std::to_string(back);
}

std::string CardBackThumbName(int back) {
    return "g_card_back_a_small_" + std::to_string(back);
}

std::string MediumName(int background) {
    return "theme" + std::to_string(background) + "_medium";
}

}  // namespace art
