/*
 * Checks the list sizes and card codes of a saved table, stopping at the first mismatch; whether
 * the order of cards within a pile makes sense is not judged.
 */
#include "rules/SavedTable.h"

#include <array>

#include "rules/Define.h"

namespace rules {
namespace {
constexpr size_t kPiles = 13;
constexpr size_t kColumns = 7;
constexpr size_t kFirstColumnList = 2;
constexpr size_t kCounters = 3;

bool Fail(std::string* why, const std::string& text) {
    if (why) {
        *why = text;
    }
    return false;
}
}  // namespace

bool IsSavedTableShape(const data::DataGamePlayingSave& save, std::string* why) {
    // Must come first: the column check below indexes lists 2 to 8 without asking whether they
    // exist.
    if (save.savedCardListUC.size() != kPiles) {
        return Fail(why, "expected 13 pile lists, found " + std::to_string(save.savedCardListUC.size()));
    }
    std::array<bool, kCardCount> seen{};
    size_t total = 0;
    for (const auto& pile : save.savedCardListUC) {
        for (int code : pile) {
            // The range tests stand before seen[code], which would otherwise be read out of
            // bounds.
            if (code < 0 || code >= kCardCount || seen[code]) {
                return Fail(why, "card code " + std::to_string(code) + " out of range or repeated");
            }
            seen[code] = true;
            ++total;
        }
    }
    // No code repeats by now, so reaching the full count means that each card is present.
    if (total != static_cast<size_t>(kCardCount)) {
        return Fail(why, "expected 52 cards, found " + std::to_string(total));
    }
    if (save.savedCardFlip.size() != kColumns) {
        return Fail(why, "expected 7 column flag lists");
    }
    for (size_t i = 0; i < kColumns; ++i) {
        // Column 3 is i = 2 and is compared with list 4.
        if (save.savedCardFlip[i].size() != save.savedCardListUC[kFirstColumnList + i].size()) {
            return Fail(why, "flags of column " + std::to_string(i + 1) + " do not match its cards");
        }
    }
    if (save.otherStatus.size() != kCounters) {
        return Fail(why, "expected 3 counters");
    }
    return true;
}

}  // namespace rules
