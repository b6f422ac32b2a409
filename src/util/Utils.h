#pragma once

#include <string>

#include "util/TimerUtils.h"

namespace util::Utils {

using TimerUtils::CompareIntervalDays;
using TimerUtils::DateTimeToUnixTimeStamp;
using TimerUtils::GetTimeStamp;
using TimerUtils::GetUnixTime;
using TimerUtils::UnixTimeStampToDateTime;
using TimerUtils::UnixTimeStampToShortDateTime;

// A uniform integer from 0 to max - 1 from the engine's generator; 0 when max <= 0.
int GetRandomInt(int max);

// The integer in `text` (optional sign, white space around it), or `defaultValue` when the text
// is not a 32-bit integer.
int ParserInt(const std::string& text, int defaultValue);

// Moves the app behind other apps without ending it (on the desktop: minimises the window).
void SentToBack();

// A file address ("file:///...") of `path` inside the read-only data folder shipped with the app.
std::string UriForStreamingAssets(const std::string& path);

}  // namespace util::Utils
