// The defaults resource "Text/default": every line after the header is either empty, skipped,
// or handed over with a key and a value that hold no comma or line break.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "remoteconfig/DefaultsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (FuzzQuietLogs(), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int last = 0;
    remoteconfig::DefaultsText::ForEachLine(
        text,
        [&](int index) {
            FUZZ_CHECK(index > last);
            last = index;
        },
        [&](const remoteconfig::DefaultsText::Line& line) {
            FUZZ_CHECK(line.index > last);
            last = line.index;
            FUZZ_CHECK(line.key.find_first_of(",\n") == std::string::npos);
            FUZZ_CHECK(line.value.find_first_of(",\n") == std::string::npos);
        });
    return 0;
}
