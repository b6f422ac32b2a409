// The saved table: a stored DataGamePlayingSave that passes the shape check must hold what the
// restore indexes (13 piles of distinct codes 0..51, 7 flag lists as long as their columns, 3
// counters), and the column places it computes must be one per card.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzQuiet.h"
#include "data/DataGamePlayingSave.h"
#include "data/JsonDialect.h"
#include "rules/SavedTable.h"
#include "table/PileLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    data::DataGamePlayingSave save;
    try {
        save = data::FromJsonText<data::JsonDialect::General, data::DataGamePlayingSave>(text);
    } catch (const data::RecordParseError&) {
        return 0;
    }
    std::string why;
    if (!rules::IsSavedTableShape(save, &why)) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    FUZZ_CHECK(save.savedCardListUC.size() == 13 && save.savedCardFlip.size() == 7 &&
               save.otherStatus.size() == 3);
    std::set<int> codes;
    for (const auto& pile : save.savedCardListUC) {
        for (const int code : pile) {
            FUZZ_CHECK(code >= 0 && code < 52);
            codes.insert(code);
        }
    }
    FUZZ_CHECK(codes.size() == 52);
    for (size_t i = 0; i < 7; ++i) {
        const auto places = table::PileLayout::RestoredColumnPlaces({0, 0}, save.savedCardFlip[i], 30, 10);
        FUZZ_CHECK(places.size() == save.savedCardListUC[2 + i].size());
    }
    return 0;
}
