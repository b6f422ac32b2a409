#pragma once

#include <cstdint>

#include "engine/WallClock.h"

// Unix time stamps and calendar-day arithmetic. Times are instants; the local zone only
// matters where a calendar date is taken.
namespace util::TimerUtils {

// Whole seconds from 1970-01-01 00:00:00 UTC to now.
int32_t GetTimeStamp();
int32_t GetUnixTime();

engine::WallTime UnixTimeStampToDateTime(double seconds);
// Local midnight of the day on which that time stamp falls.
engine::WallTime UnixTimeStampToShortDateTime(double seconds);
// Whole seconds from the epoch to `time`, truncated towards zero.
int64_t DateTimeToUnixTimeStamp(engine::WallTime time);

// Whole calendar days (local dates) from `from` to `date`; negative when `date` is earlier.
int CompareIntervalDays(engine::WallTime from, engine::WallTime date);

}  // namespace util::TimerUtils
