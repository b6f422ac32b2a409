#pragma once

#include "cardrules/KlondikeRules.h"

// The codes by which cards, piles, modes and pile states are known in moves, undo records,
// saved tables and deal orders.
namespace rules {

struct CardSuit {
    static constexpr int SUIT_SPADE = 1;
    static constexpr int SUIT_HEART = 2;
    static constexpr int SUIT_CLUB = 3;
    static constexpr int SUIT_DIAMOND = 4;
};

struct CardAnchor {
    static constexpr int DECK_SLOT_UC = 0;
    static constexpr int DRAW_SLOT_UC = 1;
    static constexpr int WIN_SLOT1_UC = 2;
    static constexpr int WIN_SLOT2_UC = 3;
    static constexpr int WIN_SLOT3_UC = 4;
    static constexpr int WIN_SLOT4_UC = 5;
    static constexpr int PLAY_SLOT1_UC = 6;
    static constexpr int PLAY_SLOT7_UC = 12;
    static constexpr int DECK_SLOT_TYPE = 1;
    static constexpr int DRAW_SLOT_TYPE = 2;
    static constexpr int WIN_SLOT_TYPE = 3;
    static constexpr int PLAY_SLOT_TYPE = 4;
};

enum class GameMode { normal = 0, daily = 1 };

enum class SlotState { none = 0, drag = 1, drop = 2, animation = 3 };

struct Define {
    static constexpr int MaxUnlocBGkWinTimes = 427;
    static constexpr int MaxBgCount = 39;
};

constexpr int kCardCount = 52;
using cardrules::kAce;
using cardrules::kKing;

// Card code of a suit 1..4 and a rank 1..13.
constexpr int CardCode(int suit, int rank) {
    return (suit - 1) * 13 + (rank - 1);
}
constexpr int SuitOfCode(int uc) {
    return uc / 13 + 1;
}
constexpr int RankOfCode(int uc) {
    return uc % 13 + 1;
}
// Spades and clubs (odd suits) are black, hearts and diamonds red.
using cardrules::IsSameColor;

}  // namespace rules
