/*
 * Answers without looking at the key, so two keys with the same default read alike.
 */
#include "util/VexaAndroidUtils.h"

namespace util::VexaAndroidUtils {

std::string GetSharedPreferencesString(const std::string& /*key*/, const std::string& defaultValue) {
    return defaultValue;
}

}  // namespace util::VexaAndroidUtils
