#pragma once

#include <string>

namespace app {

// The language code of a POSIX locale name such as "ru_RU.UTF-8" in the game's spelling: the
// language part, with the region kept for Chinese ("zh-CN", "zh-TW"); "en" for "C", "POSIX" or
// nothing.
std::string LanguageCodeOfLocale(const std::string& locale);
// The desktop's stand-in for the device language: LC_ALL, LC_MESSAGES or LANG, in that order.
std::string DeviceLanguageCode();

}  // namespace app
