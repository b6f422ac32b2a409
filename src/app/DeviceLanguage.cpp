/*
 * Turns the environment's locale into a language code: the first variable that is set and not
 * empty decides, and its encoding and modifier are cut off before language and region are read.
 */
#include "app/DeviceLanguage.h"

#include <cstdlib>

namespace app {

std::string LanguageCodeOfLocale(const std::string& locale) {
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    const std::string language = name.substr(0, name.find_first_of("_-"));
    if (language.empty() || name == "C" || name == "POSIX") {
        return "en";
    }
    if (language == "zh") {
        // The region starts behind "zh_", so "zh_TW.UTF-8" gives "TW"; a bare "zh" has none and
        // becomes zh-CN.
        const std::string region = name.size() > 3 ? name.substr(3) : std::string();
        return region == "TW" || region == "HK" || region == "MO" ? "zh-TW" : "zh-CN";
    }
    return language;
}

std::string DeviceLanguageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && value[0]) {
            return LanguageCodeOfLocale(value);
        }
    }
    return "en";
}

}  // namespace app
