/*
 * Checks the conversions between Unix seconds, time points and local calendar dates. ZoneGuard
 * fixes the zone where the expected values depend on it, and SetNowForTests fixes the clock where
 * the current time is read. The rest covers stamps too large to hold and day counts taken from
 * dates instead of elapsed hours.
 */
#include "util/TimerUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "support/TestEnv.h"

namespace {

namespace TimerUtils = util::TimerUtils;
using engine::FromLocal;
using engine::LocalDateTime;
using engine::ToLocal;

// Runs a test in a given zone (a POSIX TZ string, so no zone database is needed).
class ZoneGuard {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not survive the change.
    explicit ZoneGuard(const char* zone) {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        old_ = old ? old : "";
        setenv("TZ", zone, 1);
    }
    ~ZoneGuard() {
        if (hadOld_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    }

private:
    // Keeps a TZ that was not set apart from one set to an empty string, so the destructor
    // restores the right state.
    bool hadOld_;
    std::string old_;
};

class TimerUtilsTest : public TestEnv {};

TEST_F(TimerUtilsTest, TimeStampIsUtcSecondsWhateverTheZone) {
    // POSIX offsets count westward, so JST-9 is nine hours ahead of UTC.
    ZoneGuard zone("JST-9");
    engine::SetNowForTests({2024, 5, 1, 9, 30, 0});  // 00:30 UTC
    EXPECT_EQ(TimerUtils::GetTimeStamp(), 1714523400);
    EXPECT_EQ(TimerUtils::GetUnixTime(), 1714523400);
}

TEST_F(TimerUtilsTest, TimeStampsConvertBothWays) {
    ZoneGuard zone("JST-9");
    const engine::WallTime t = TimerUtils::UnixTimeStampToDateTime(1714523400.75).value();
    EXPECT_EQ(ToLocal(t), (LocalDateTime{2024, 5, 1, 9, 30, 0}));
    // The fraction .75 does not survive the way back, which gives whole seconds.
    EXPECT_EQ(TimerUtils::DateTimeToUnixTimeStamp(t), 1714523400);
    EXPECT_EQ(ToLocal(TimerUtils::UnixTimeStampToShortDateTime(1714523400).value()),
              (LocalDateTime{2024, 5, 1}));
    // 20:00 UTC is already the next day in this zone.
    EXPECT_EQ(ToLocal(TimerUtils::UnixTimeStampToShortDateTime(1714593600).value()),
              (LocalDateTime{2024, 5, 2}));
}

TEST_F(TimerUtilsTest, StampsNoTimePointCanHoldAreRefused) {
    // Stamps of 7.9e9 seconds still convert and 9.3e9 do not, on both sides of zero; a signed
    // 64-bit count of nanoseconds, for one, ends near 9.22e9. NaN needs its own row, since it
    // compares false with both ends of a range.
    const double refused[] = {std::nan(""), INFINITY, -INFINITY, 1e300, 9.3e9, -9.3e9};
    for (const double seconds : refused) {
        EXPECT_FALSE(TimerUtils::UnixTimeStampToDateTime(seconds)) << seconds;
        EXPECT_FALSE(TimerUtils::UnixTimeStampToShortDateTime(seconds)) << seconds;
    }
    EXPECT_EQ(TimerUtils::DateTimeToUnixTimeStamp(TimerUtils::UnixTimeStampToDateTime(-7.9e9).value()),
              -7900000000);
    EXPECT_EQ(TimerUtils::DateTimeToUnixTimeStamp(TimerUtils::UnixTimeStampToDateTime(7.9e9).value()),
              7900000000);
}

TEST_F(TimerUtilsTest, IntervalDaysCountCalendarDates) {
    ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        LocalDateTime from;
        LocalDateTime date;
        int days;
    };
    // Two minutes across midnight count as 1, and nearly 24 hours within one date as 0. From 31
    // December 2023 to 1 March 2024 it is 1 + 31 + 29 = 61 days, 2024 being a leap year. The last
    // row spans only 22.5 real hours, so dividing elapsed time by 24 hours would give 0 there.
    const Case cases[] = {
        {{2024, 5, 1, 23, 59, 0}, {2024, 5, 2, 0, 1, 0}, 1},
        {{2024, 5, 1, 0, 0, 0}, {2024, 5, 1, 23, 59, 59}, 0},
        {{2024, 5, 2, 0, 1, 0}, {2024, 5, 1, 23, 59, 0}, -1},
        {{2023, 12, 31, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 61},
        // Across the change to summer time (a day of 23 hours).
        {{2024, 3, 30, 12, 0, 0}, {2024, 3, 31, 12, 0, 0}, 1},
        {{2024, 3, 31, 1, 0, 0}, {2024, 4, 1, 0, 30, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimerUtils::CompareIntervalDays(FromLocal(c.from), FromLocal(c.date)), c.days)
            << c.from.day << "/" << c.from.month << " -> " << c.date.day << "/" << c.date.month;
    }
}

TEST_F(TimerUtilsTest, IntervalDaysWritesItsDebugLine) {
    TimerUtils::CompareIntervalDays(FromLocal({2024, 5, 1, 23, 59, 0}), FromLocal({2024, 5, 2, 0, 1, 0}));
    EXPECT_TRUE(log.Contains("CompareDateTimeIntervalDays from:2024-05-01,data:2024-05-02,days:1"));
}

}  // namespace
