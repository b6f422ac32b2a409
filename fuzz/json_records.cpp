// The stored records in both JSON dialects. A text either fails with RecordParseError or gives a
// record whose written text reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "daily/DataGameDailySave.h"
#include "data/DataGamePlayingSave.h"
#include "data/DataGameUserSave.h"
#include "data/DataStatisticsSave.h"
#include "data/JsonDialect.h"
#include "settings/DataSettingSave.h"

namespace {

template <data::JsonDialect D, class T>
void ReadAndWriteBack(const std::string& text) {
    T record;
    try {
        record = data::FromJsonText<D, T>(text);
    } catch (const data::RecordParseError&) {
        return;
    }
    const std::string written = data::ToJsonText<D>(record);
    FUZZ_CHECK(!written.empty());
    FUZZ_CHECK(data::ToJsonText<D>(data::FromJsonText<D, T>(written)) == written);
}

template <class T>
void BothDialects(const std::string& text) {
    ReadAndWriteBack<data::JsonDialect::General, T>(text);
    ReadAndWriteBack<data::JsonDialect::Field, T>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    BothDialects<data::DataGameUserSave>(text);
    BothDialects<data::DataStatisticsSave>(text);
    BothDialects<settings::DataSettingSave>(text);
    BothDialects<daily::DataGameDailySave>(text);
    BothDialects<data::DataGamePlayingSave>(text);
    return 0;
}
