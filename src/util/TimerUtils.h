#pragma once

#include <cstdint>
#include <optional>

#include "engine/WallClock.h"

// Unix time stamps and calendar-day arithmetic. Times are instants; the local zone only
// matters where a calendar date is taken.
namespace util::TimerUtils {

// Whole seconds from 1970-01-01 00:00:00 UTC to now.
int32_t GetTimeStamp();
int32_t GetUnixTime();

// The farthest a time stamp may lie from the epoch, either way (about the years 1716 to 2223).
inline constexpr double kMaxTimeStampSeconds = 8e9;

// The instant of a time stamp; none for a stamp that is not finite or lies farther than
// kMaxTimeStampSeconds from the epoch, which no time point can hold.
std::optional<engine::WallTime> UnixTimeStampToDateTime(double seconds);
// Local midnight of the day on which that time stamp falls; none as above.
std::optional<engine::WallTime> UnixTimeStampToShortDateTime(double seconds);
// Whole seconds from the epoch to `time`, truncated towards zero.
int64_t DateTimeToUnixTimeStamp(engine::WallTime time);

// Whole calendar days (local dates) from `from` to `date`; negative when `date` is earlier.
int CompareIntervalDays(engine::WallTime from, engine::WallTime date);

}  // namespace util::TimerUtils
