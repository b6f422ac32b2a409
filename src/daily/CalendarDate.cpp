/*
 * Does the calendar arithmetic behind the daily records in plain integers; only the current date
 * depends on the clock.
 */
#include "daily/CalendarDate.h"

#include "engine/WallClock.h"

namespace daily {

CalendarDate Today() {
    const engine::LocalDateTime now = engine::ToLocal(engine::Now());
    return {now.year, now.month, now.day};
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int Weekday(int year, int month, int day) {
    // Sakamoto's method on the proleptic Gregorian calendar.
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the previous year, so a leap day shifts only the dates after
    // it.
    if (month < 3) {
        --year;
    }
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

int MonthId(int year, int month) {
    return year * 12 + month - 24000;
}

CalendarDate AddMonths(int year, int month, int months) {
    // Counting months from 0 lets the division carry years: January 2025 minus 2 gives 24298,
    // which is 2024 and month 11.
    const int index = year * 12 + (month - 1) + months;
    return {index / 12, index % 12 + 1, 1};
}

}  // namespace daily
