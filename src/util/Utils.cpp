/*
 * Stateless helpers that answer unusable input with a plain result: text that is no integer gives
 * the caller's default, a missing engine makes the call do nothing, and a bound of 0 or less gives
 * 0 without drawing from the generator.
 */
#include "util/Utils.h"

#include <charconv>
#include <filesystem>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "platform/files/Files.h"

namespace util::Utils {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

}  // namespace

int ParserInt(const std::string& text, int defaultValue) {
    std::string_view digits(text);
    const size_t first = digits.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return defaultValue;
    }
    digits = digits.substr(first, digits.find_last_not_of(kWhiteSpace) - first + 1);
    // from_chars takes a minus sign but not a plus sign.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') {
        // "+5" becomes "5", while "+-5" keeps its plus sign and is refused below instead of being
        // read as -5.
        digits.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: "99999999999" sets the error, while "12x" yields 12 without one but
    // stops before the end.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return defaultValue;
    }
    return value;
}

void SentToBack() {
    if (engine::Engine* e = engine::Engine::Current()) {
        e->platform().SendToBack();
    }
}

std::string UriForStreamingAssets(const std::string& path) {
    // A file address needs an absolute path: "file://" + "/abs/path".
    const std::filesystem::path file =
        std::filesystem::absolute(platform::JoinPath(engine::GetResources().dataDir(), path));
    return "file://" + file.lexically_normal().string();
}

int GetRandomInt(int max) {
    return max <= 0 ? 0 : engine::GetRandom().Range(0, max);
}

}  // namespace util::Utils
