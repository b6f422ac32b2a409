#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solver {

// A full deal order: columns 1..7 take cards 0, 1-2, 3-5, ... 21-27 (bottom first);
// the rest is the stock, the last card on top.
struct Deal {
    std::array<uint8_t, 52> order{};
};

// Parses a deal line ("s-r" tokens, groups split at '|'). Every one of the 52 cards must appear
// exactly once. On failure returns nothing and sets `error` to a readable reason.
std::optional<Deal> parseDealLine(std::string_view line, std::string& error);

// Seven groups for the columns, then the stock.
std::string formatDealLine(const Deal& deal);

// True when the line is laid out as formatDealLine writes it: groups of 1..7 tokens, then 24.
bool hasColumnGroups(std::string_view line);

std::string cardToken(int card);

}  // namespace solver
