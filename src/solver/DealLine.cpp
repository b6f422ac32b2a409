/*
 * Converts between a text line of card tokens and a `Deal`. Parsing cuts the line at each bar,
 * cuts the groups at blanks and turns each token into a card code, stopping at the first fault
 * with a message. It takes the cards in reading order wherever the bars stand; the column layout
 * is a separate question, answered by `hasColumnGroups`. Formatting writes the layout that check
 * accepts.
 */
#include "solver/DealLine.h"

#include <vector>

#include "solver/Cards.h"

namespace solver {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The views point into the text behind `line`, which must outlive them. Empty groups are kept, so
// there is one group more than there are bars, and an empty line gives one empty group.
std::vector<std::string_view> splitGroups(std::string_view line) {
    std::vector<std::string_view> groups;
    size_t start = 0;
    while (true) {
        size_t bar = line.find('|', start);
        groups.push_back(line.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos)
            return groups;
        start = bar + 1;
    }
}

std::vector<std::string_view> splitTokens(std::string_view group) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < group.size()) {
        while (i < group.size() && isBlank(group[i]))
            ++i;
        size_t start = i;
        while (i < group.size() && !isBlank(group[i]))
            ++i;
        // Blanks at the end of a group leave nothing between `start` and `i`, so they add no empty
        // token.
        if (i > start)
            tokens.push_back(group.substr(start, i - start));
    }
    return tokens;
}

// Digits only, so a sign fails; two at most, so the value cannot pass 99. A leading zero is
// accepted: "07" gives 7.
std::optional<int> parseNumber(std::string_view text) {
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The file's suit digit runs 0 diamonds, 1 clubs, 2 hearts, 3 spades: the reverse of our suit index.
std::optional<int> parseToken(std::string_view token) {
    // Splits at the first dash; a second one stays in the rank's text and fails there as a
    // non-digit.
    size_t dash = token.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    auto s = parseNumber(token.substr(0, dash));
    auto r = parseNumber(token.substr(dash + 1));
    if (!s || !r || *s > 3 || *r < 1 || *r > 13)
        return std::nullopt;
    // "3-1" gives suit 0, rank 1, code 0; "0-13" gives suit 3, rank 13, code 51.
    return cardOf(3 - *s, *r);
}

}  // namespace

std::string cardToken(int card) {
    return std::to_string(3 - suitOf(card)) + "-" + std::to_string(rankOf(card));
}

// `error` is written only on failure.
std::optional<Deal> parseDealLine(std::string_view line, std::string& error) {
    Deal deal;
    std::array<bool, 52> seen{};
    size_t count = 0;
    for (std::string_view group : splitGroups(line)) {
        for (std::string_view token : splitTokens(group)) {
            auto card = parseToken(token);
            if (!card) {
                error = "bad card token '" + std::string(token) + "' (expected suit 0-3, '-', rank 1-13)";
                return std::nullopt;
            }
            if (seen[*card]) {
                error = "card " + std::string(token) + " appears twice";
                return std::nullopt;
            }
            if (count == deal.order.size()) {
                error = "more than 52 cards";
                return std::nullopt;
            }
            seen[*card] = true;
            deal.order[count++] = static_cast<uint8_t>(*card);
        }
    }
    // Repeats were refused above, so a full count means each card occurs once.
    if (count != deal.order.size()) {
        error = "names " + std::to_string(count) + " cards, expected all 52";
        return std::nullopt;
    }
    return deal;
}

std::string formatDealLine(const Deal& deal) {
    std::string line;
    size_t next = 0;
    for (int column = 1; column <= kColumnCount + 1; ++column) {
        size_t size = column <= kColumnCount ? column : kStockSize;
        if (column > 1)
            line += '|';
        // `next` runs on across the groups: 1 + 2 + … + 7 = 28 column cards, then the 24 of the
        // stock.
        for (size_t k = 0; k < size; ++k) {
            if (k > 0)
                line += ' ';
            line += cardToken(deal.order[next++]);
        }
    }
    return line;
}

// Counts tokens without reading them, so a line that passes can still fail in `parseDealLine`.
bool hasColumnGroups(std::string_view line) {
    std::vector<std::string_view> groups = splitGroups(line);
    if (groups.size() != kColumnCount + 1)
        return false;
    for (size_t g = 0; g < groups.size(); ++g) {
        size_t expected = g < kColumnCount ? g + 1 : kStockSize;
        if (splitTokens(groups[g]).size() != expected)
            return false;
    }
    return true;
}

}  // namespace solver
