// Option strings of the remote configuration: every entry read must be found again under its
// name, and the typed getters never fail on any value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "remoteconfig/OptionString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const remoteconfig::OptionMap opts = remoteconfig::ParseOptions(text);
    for (const auto& [name, value] : opts.entries()) {
        FUZZ_CHECK(!name.empty());
        const std::string* found = opts.Find(name);
        FUZZ_CHECK(found != nullptr && *found == value);
        remoteconfig::GetOptAsInt(opts, name, 7);
        remoteconfig::GetOptAsDouble(opts, name, 7);
        FUZZ_CHECK(remoteconfig::GetOptAsString(opts, name, "") == value);
    }
    int number = 0;
    remoteconfig::ParseInt(text, number);
    double real = 0;
    if (remoteconfig::ParseDouble(text, real)) {
        FUZZ_CHECK(real == real);
    }
    return 0;
}
