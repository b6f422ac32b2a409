#pragma once

#include <string>

// Bridges to Android services. This build runs on the desktop, where there are no shared
// preferences of an activity: the caller's default is the answer.
namespace util::VexaAndroidUtils {

std::string GetSharedPreferencesString(const std::string& key, const std::string& defaultValue);

}  // namespace util::VexaAndroidUtils
