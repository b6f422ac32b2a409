#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/TimerUtils.h"

// Helpers of the advertising code: download cache keys, address queries, cached files.
namespace util::AdUtils {

using TimerUtils::CompareIntervalDays;
using TimerUtils::DateTimeToUnixTimeStamp;
using TimerUtils::GetTimeStamp;
using TimerUtils::GetUnixTime;
using TimerUtils::UnixTimeStampToDateTime;
using TimerUtils::UnixTimeStampToShortDateTime;

// MD5 of the UTF-8 bytes of `text` as 32 lowercase hexadecimal digits.
std::string Md5Sum(const std::string& text);

// The value of `key` in the query of `url`: pieces split on "&", each of exactly one "=";
// the last matching piece wins; none gives the empty string. Values are not decoded.
std::string GetUrlParameter(const std::string& url, const std::string& key);

// Writes `bytes` to `path`, replacing the file and creating its folder when missing.
// False (and logged) when the file could not be written.
bool CreateFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace util::AdUtils
