/*
 * Translates between stored language values and package codes through one table, read by index one
 * way and searched the other.
 */
#include "settings/Language.h"

#include <array>

namespace settings {
namespace {

// Indexed by the Language value, so the order must follow the enum: entry 3 is "fr" for French.
constexpr std::array<const char*, kLanguageCount> kCodes = {"en", "zh-CN", "zh-TW", "fr", "de", "ko",
                                                            "pt", "ru",    "es",    "ja", "id"};

}  // namespace

std::optional<std::string> LanguageCode(Language language) {
    const int value = static_cast<int>(language);
    if (value < 0 || value >= kLanguageCount) {
        return std::nullopt;
    }
    return kCodes[value];
}

std::optional<Language> LanguageFromCode(const std::string& code) {
    for (int value = 0; value < kLanguageCount; ++value) {
        if (code == kCodes[value]) {
            return static_cast<Language>(value);
        }
    }
    return std::nullopt;
}

}  // namespace settings
