#pragma once

#include <array>
#include <cstdint>

#include "cardrules/KlondikeRules.h"

// Card codes 0..51: suit index (code / 13) 0 spades, 1 hearts, 2 clubs, 3 diamonds; rank 1..13.
namespace solver {

inline constexpr int kCardCount = 52;
inline constexpr int kColumnCount = 7;
inline constexpr int kFoundationCount = 4;
inline constexpr int kStockSize = 24;

// The game's rules judge cards by suit 1..4 and rank; their card codes are the same as these.
constexpr cardrules::Card ruleCard(int card) {
    return cardrules::CardOfCode(card);
}

// What the solver asks about cards in every state, worked out once when compiling.
struct CardFacts {
    std::array<uint8_t, kCardCount> rank{};
    std::array<uint8_t, kCardCount> suit{};
    std::array<std::array<bool, kCardCount>, kCardCount> stacksOn{};
    std::array<std::array<bool, cardrules::kRanksPerSuit + 1>, kCardCount> fitsFoundation{};
};

constexpr CardFacts cardFacts() {
    CardFacts facts;
    for (int card = 0; card < kCardCount; ++card) {
        const cardrules::Card c = ruleCard(card);
        facts.rank[card] = static_cast<uint8_t>(c.rank);
        facts.suit[card] = static_cast<uint8_t>(c.suit - 1);
        for (int onto = 0; onto < kCardCount; ++onto)
            facts.stacksOn[card][onto] = cardrules::StacksOn(c, ruleCard(onto));
        facts.fitsFoundation[card][0] = cardrules::StartsFoundation(c);
        for (int height = 1; height <= cardrules::kRanksPerSuit; ++height)
            facts.fitsFoundation[card][height] = cardrules::FollowsOn(c, {c.suit, height});
    }
    return facts;
}

inline constexpr CardFacts kCardFacts = cardFacts();

constexpr int rankOf(int card) {
    return kCardFacts.rank[card];
}
constexpr int suitOf(int card) {
    return kCardFacts.suit[card];
}
constexpr int cardOf(int suit, int rank) {
    return suit * 13 + rank - 1;
}

// Whether `card` may lie on `onto` in a column.
constexpr bool stacksOn(int card, int onto) {
    return kCardFacts.stacksOn[card][onto];
}
// Whether `card` may start an empty column.
constexpr bool opensColumn(int card) {
    return cardrules::StartsColumn(ruleCard(card));
}
// Whether `card` may go on the foundation of its own suit holding `height` cards, ace upwards.
constexpr bool fitsFoundationOf(int card, int height) {
    return kCardFacts.fitsFoundation[card][height];
}
// Whether `card` may start an empty foundation.
constexpr bool opensFoundation(int card) {
    return cardrules::StartsFoundation(ruleCard(card));
}

}  // namespace solver
