// Mark-up of texts: any text splits into runs, and the runs never hold more text than was given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "engine/widgets/Markup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<engine::TextRun> runs = engine::ParseMarkup(text, 36, engine::Color{});
    std::string joined;
    for (const engine::TextRun& run : runs) {
        FUZZ_CHECK(run.size > 0);
        joined += run.text;
    }
    FUZZ_CHECK(joined.size() <= text.size());
    if (text.find('<') == std::string::npos) {
        FUZZ_CHECK(joined == text);
    }
    return 0;
}
