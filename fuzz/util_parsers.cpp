// Utils::ParserInt and AdUtils::GetUrlParameter. The input is "key\nurl"; the whole input is also
// read as an integer, and ParserInt must agree with the option strings' ParseInt, which reads
// the same form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "remoteconfig/OptionString.h"
#include "util/AdUtils.h"
#include "util/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t newline = text.find('\n');
    const std::string key = newline == std::string::npos ? "" : text.substr(0, newline);
    const std::string url = newline == std::string::npos ? text : text.substr(newline + 1);
    const std::string value = util::AdUtils::GetUrlParameter(url, key);
    FUZZ_CHECK(value.find_first_of("&=#") == std::string::npos);
    if (!value.empty()) {
        FUZZ_CHECK(url.find(key + "=" + value) != std::string::npos);
    }

    const int a = util::Utils::ParserInt(text, 0);
    const int b = util::Utils::ParserInt(text, 1);
    int parsed = 0;
    const bool accepted = remoteconfig::ParseInt(text, parsed);
    if (a == b) {
        FUZZ_CHECK(accepted && parsed == a);
    } else {
        FUZZ_CHECK(!accepted);
    }
    return 0;
}
