/*
 * Turns deal lines into deck orders. ParseRoundLine checks the text and yields groups of suit and
 * rank; TranslateLevel flattens them to card codes and appends the codes the line left out,
 * shuffled, while RandomLevel shuffles the whole deck. A code is the suit times the ranks per
 * suit, plus the rank minus one, and the duplicate check and the translation must use the same
 * formula.
 */
#include "rules/CardSolvableRound.h"

#include <array>
#include <charconv>
#include <sstream>

#include "engine/Log.h"
#include "rules/Define.h"

namespace rules {
namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool ReadInt(const std::string& text, int* out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    // The whole text has to be consumed, so "5x" fails; from_chars also accepts no leading blank
    // or plus sign.
    return ec == std::errc() && ptr == end;
}

bool Fail(std::string* error, const std::string& why) {
    if (error) {
        *error = why;
    }
    return false;
}

bool ParseToken(const std::string& token, CardSolvableItem* item, std::string* error) {
    // Splitting at the first dash makes "2--1" a rank of -1, which fails the range check, while
    // "-1-5" has an empty suit part and is malformed.
    const auto dash = token.find('-');
    int s = 0;
    int r = 0;
    if (dash == std::string::npos || !ReadInt(token.substr(0, dash), &s) ||
        !ReadInt(token.substr(dash + 1), &r)) {
        return Fail(error, "malformed token " + engine::QuotedPrefix(token));
    }
    if (s < 0 || s > 3 || r < kAce || r > kKing) {
        return Fail(error, "card out of range " + engine::QuotedPrefix(token));
    }
    // The line numbers the suits in reverse: digit 0 becomes suit 3 and digit 3 becomes suit 0.
    item->suit = 3 - s;
    item->rank = r;
    return true;
}

}  // namespace

std::optional<CardSolvableRound> ParseRoundLine(const std::string& line, std::string* error) {
    CardSolvableRound round;
    std::array<bool, kCardCount> named{};
    std::stringstream groups(line);
    std::string group;
    // An empty part between two bars stays as an empty group, so later groups keep their
    // positions; a bar at the very end adds none.
    while (std::getline(groups, group, '|')) {
        std::vector<CardSolvableItem> items;
        std::stringstream tokens(Trim(group));
        std::string token;
        while (tokens >> token) {
            CardSolvableItem item;
            if (!ParseToken(token, &item, error)) {
                return std::nullopt;
            }
            // "0-1" is suit 3 and rank 1, so its code is 3 * 13 + 0 = 39. The range check in
            // ParseToken keeps the index inside the array.
            const int code = item.suit * cardrules::kRanksPerSuit + item.rank - 1;
            if (named[code]) {
                Fail(error, "card named twice " + engine::QuotedPrefix(token));
                return std::nullopt;
            }
            named[code] = true;
            items.push_back(item);
        }
        round.cardList.push_back(std::move(items));
    }
    return round;
}

int CardSolvableRound::CardCount() const {
    int count = 0;
    for (const auto& group : cardList) {
        count += static_cast<int>(group.size());
    }
    return count;
}

void FisherYates(std::vector<int>& codes, engine::Random& random) {
    // Each step settles position i - 1, since later draws stay below it. A list of none or one
    // takes no draw.
    for (int i = static_cast<int>(codes.size()); i >= 2; --i) {
        const int j = random.Range(0, i);
        std::swap(codes[j], codes[i - 1]);
    }
}

std::vector<int> TranslateLevel(const CardSolvableRound& round, engine::Random& random) {
    std::vector<int> codes;
    std::array<bool, kCardCount> named{};
    for (const auto& group : round.cardList) {
        for (const CardSolvableItem& item : group) {
            // Indexes the array unchecked, so the items must lie in the ranges that ParseRoundLine
            // enforces.
            const int code = item.suit * cardrules::kRanksPerSuit + item.rank - 1;
            codes.push_back(code);
            named[code] = true;
        }
    }
    std::vector<int> missing;
    for (int code = 0; code < kCardCount; ++code) {
        if (!named[code]) {
            missing.push_back(code);
        }
    }
    FisherYates(missing, random);
    codes.insert(codes.end(), missing.begin(), missing.end());
    return codes;
}

std::vector<int> RandomLevel(engine::Random& random) {
    std::vector<int> codes(kCardCount);
    for (int i = 0; i < kCardCount; ++i) {
        codes[i] = i;
    }
    FisherYates(codes, random);
    return codes;
}

// With exactly kCardCount entries, none out of range and none repeated, no code can be missing.
bool IsFullOrder(const std::vector<int>& codes) {
    if (codes.size() != static_cast<size_t>(kCardCount)) {
        return false;
    }
    std::array<bool, kCardCount> seen{};
    for (int code : codes) {
        // The range tests come first because they guard the array lookup.
        if (code < 0 || code >= kCardCount || seen[code]) {
            return false;
        }
        seen[code] = true;
    }
    return true;
}

}  // namespace rules
