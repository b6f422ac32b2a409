#pragma once

#include <cairo.h>

namespace art {

// Suit codes of the game: spade 1, heart 2, club 3, diamond 4.
enum class Suit { Spade = 1, Heart = 2, Club = 3, Diamond = 4 };

const char* SuitWord(Suit suit);  // "spade", "heart", "club", "diamond"
bool IsRed(Suit suit);

// Adds the suit's outline as a path filling the square of side `size` centred on (cx, cy).
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size);

}  // namespace art
