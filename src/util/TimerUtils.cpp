/*
 * Converts between time stamps and wall-clock instants and counts calendar days. Both conversions
 * from a stamp share the range check in UnixTimeStampToDateTime, and whatever needs a date goes
 * through local time first.
 */
#include "util/TimerUtils.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "util/VexaLog.h"

namespace util::TimerUtils {
namespace {

using std::chrono::duration_cast;
using std::chrono::seconds;

// The local date as a day number without a zone, so that a difference is in whole days even across
// a daylight-saving change of 23 or 25 hours.
std::chrono::sys_days CalendarDay(engine::WallTime time) {
    const engine::LocalDateTime t = engine::ToLocal(time);
    return std::chrono::year_month_day{std::chrono::year{t.year}, std::chrono::month{unsigned(t.month)},
                                       std::chrono::day{unsigned(t.day)}};
}

std::string DateText(engine::WallTime time) {
    const engine::LocalDateTime t = engine::ToLocal(time);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

}  // namespace

int32_t GetTimeStamp() {
    return static_cast<int32_t>(DateTimeToUnixTimeStamp(engine::Now()));
}

int32_t GetUnixTime() {
    return GetTimeStamp();
}

std::optional<engine::WallTime> UnixTimeStampToDateTime(double seconds) {
    // NaN compares false with everything, so the range test alone would let it through to the
    // cast.
    if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxTimeStampSeconds) {
        VexaLog::Warning("UnixTimeStampToDateTime: time stamp out of range: " + std::to_string(seconds));
        return std::nullopt;
    }
    const auto offset = duration_cast<engine::WallTime::duration>(std::chrono::duration<double>(seconds));
    return engine::WallTime{} + offset;
}

std::optional<engine::WallTime> UnixTimeStampToShortDateTime(double seconds) {
    const std::optional<engine::WallTime> time = UnixTimeStampToDateTime(seconds);
    if (!time) {
        return std::nullopt;
    }
    // The clock fields are cleared in local time; rounding the stamp down to a multiple of 86400
    // would give midnight UTC instead.
    engine::LocalDateTime t = engine::ToLocal(*time);
    t.hour = 0;
    t.minute = 0;
    t.second = 0;
    return engine::FromLocal(t);
}

int64_t DateTimeToUnixTimeStamp(engine::WallTime time) {
    return duration_cast<seconds>(time.time_since_epoch()).count();
}

int CompareIntervalDays(engine::WallTime from, engine::WallTime date) {
    // Dates count, not elapsed hours: 23:59 to 00:01 the next day is 1, while 00:01 to 23:59 on
    // one day is 0.
    const int days = static_cast<int>((CalendarDay(date) - CalendarDay(from)).count());
    VexaLog::Debug("CompareDateTimeIntervalDays from:" + DateText(from) + ",data:" + DateText(date) +
                   ",days:" + std::to_string(days));
    return days;
}

}  // namespace util::TimerUtils
