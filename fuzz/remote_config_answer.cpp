// A remote-configuration answer as the client reads it off the main thread: an answer it keeps
// must be a JSON object within the depth limit, and every kept value must read back as the
// answer's own value.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzQuiet.h"
#include "engine/OutsideJson.h"
#include "platform/services/RemoteConfigAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (FuzzQuietLogs(), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::RemoteConfigAnswer answer = platform::ReadRemoteConfigAnswer(text);
    if (!answer.refused.empty()) {
        FUZZ_CHECK(answer.values.empty());
        return 0;
    }
    FUZZ_CHECK(engine::JsonTextNestsWithin(text));
    const nlohmann::json body = nlohmann::json::parse(text);
    FUZZ_CHECK(body.is_object());
    for (const auto& [key, value] : answer.values) {
        const auto found = body.find(key);
        FUZZ_CHECK(found != body.end());
        FUZZ_CHECK(platform::RemoteConfigValueText(*found) == value);
    }
    return 0;
}
