#pragma once

namespace daily {

// A local calendar date.
struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    bool operator==(const CalendarDate&) const = default;
};

// Today's local date from the game's wall clock.
CalendarDate Today();

int DaysInMonth(int year, int month);
// 0 Sunday, 1 Monday … 6 Saturday.
int Weekday(int year, int month, int day);
// The month's number in the stored records: May 2024 is 293, January 2025 is 301.
int MonthId(int year, int month);
// The first day of the month `months` after (or, when negative, before) the given one.
CalendarDate AddMonths(int year, int month, int months);

}  // namespace daily
