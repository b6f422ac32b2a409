/*
 * Builds names from numbers: some take the number as it is, while the layouts and the numeral
 * pictures pad it through TwoDigits.
 */
#include "theme/ThemeNames.h"

#include <cstdio>

namespace theme {

std::string TwoDigits(int n) {
    char digits[16];
    // The width is a minimum, so 7 gives "07" and 100 stays "100".
    std::snprintf(digits, sizeof digits, "%02d", n);
    return digits;
}

std::string CardBackThumbName(int back) {
    return "g_card_back_a_small_" + std::to_string(back);
}

std::string RankLetterName(int rank) {
    return "g_card_letter_a_small_" + std::to_string(rank);
}

std::string RankNumeralName(int rank, int suit) {
    // Odd suits are black and even ones red: rank 1 of suit 3 gives "Card-Black-Num-01-s2".
    return std::string(suit % 2 == 1 ? "Card-Black-Num-" : "Card-Red-Num-") + TwoDigits(rank) + "-s2";
}

std::string MediumName(int background) {
    return "theme" + std::to_string(background) + "_medium";
}

std::string PreviewName(int background) {
    return "bg" + std::to_string(background);
}

std::string FrontLayout(int style) {
    return "CardFront_" + TwoDigits(style);
}

std::string BackLayout(int back) {
    return "CardBack" + TwoDigits(back);
}

std::string BackdropLayout(int background) {
    return "Backdrop" + TwoDigits(background);
}

}  // namespace theme
