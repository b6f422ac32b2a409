/*
 * Checks the date arithmetic under the daily challenge. Month lengths and weekdays are compared
 * with std::chrono, month addition is tried across year ends, and a DataMonthState built from a
 * year and month is compared with a table of known months. No store, clock or fixture is involved,
 * so the tests do not depend on each other.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "daily/CalendarDate.h"
#include "daily/DataMonthState.h"

namespace {

using namespace daily;

TEST(CalendarTest, DaysAndWeekdaysAgreeWithTheStandardCalendar) {
    namespace chr = std::chrono;
    // The range takes in 1900 and 2100, which have no leap day, and 2000, which has one.
    for (int year = 1899; year <= 2101; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const chr::year_month ym{chr::year{year}, chr::month{static_cast<unsigned>(month)}};
            const chr::year_month_day_last last{ym / chr::last};
            ASSERT_EQ(DaysInMonth(year, month), static_cast<int>(static_cast<unsigned>(last.day())))
                << year << "-" << month;
            // c_encoding counts from Sunday as 0, so Weekday has to use the same numbering.
            const chr::weekday first{chr::sys_days{ym / 1}};
            ASSERT_EQ(Weekday(year, month, 1), static_cast<int>(first.c_encoding())) << year << "-" << month;
        }
    }
}

TEST(CalendarTest, MonthArithmeticCrossesYears) {
    EXPECT_EQ(AddMonths(2025, 1, -2), (CalendarDate{2024, 11, 1}));
    EXPECT_EQ(AddMonths(2025, 2, -2), (CalendarDate{2024, 12, 1}));
    EXPECT_EQ(AddMonths(2024, 11, 3), (CalendarDate{2025, 2, 1}));
    EXPECT_EQ(AddMonths(2024, 12, 0), (CalendarDate{2024, 12, 1}));
}

TEST(CalendarTest, MonthBuilding) {
    struct Case {
        int year, month;
        int days, firstDayOfWeek, weeks, id;
    };
    // The week count is the rows filled once the first is padded by firstDayOfWeek, but at least
    // 5: March 2024 gives 5 + 31 = 36 cells, so 6 rows, while February 2026 fills exactly 4. The
    // id is (year - 2000) * 12 + month, so 2024-3 is 24 * 12 + 3 = 291.
    const Case cases[] = {
        {2024, 3, 31, 5, 6, 291},  // 31 days from a Friday
        {2024, 6, 30, 6, 6, 294},  // 30 days from a Saturday
        {2026, 2, 28, 0, 5, 314},  // 28 days from a Sunday: still 5
        {2024, 2, 29, 4, 5, 290},  // leap year
        {2023, 2, 28, 3, 5, 278},  {2025, 8, 31, 5, 6, 308}, {2024, 5, 31, 3, 5, 293},
        {2024, 12, 31, 0, 5, 300}, {2025, 1, 31, 3, 5, 301}, {2024, 9, 30, 0, 5, 297},
    };
    for (const Case& c : cases) {
        const DataMonthState built(c.year, c.month);
        ASSERT_EQ(static_cast<int>(built.dayList.size()), c.days) << c.year << "-" << c.month;
        EXPECT_EQ(built.firstDayOfWeek, c.firstDayOfWeek) << c.year << "-" << c.month;
        EXPECT_EQ(built.weekCountOfMonth, c.weeks) << c.year << "-" << c.month;
        EXPECT_EQ(built.monthId, c.id) << c.year << "-" << c.month;
        EXPECT_EQ(built.month, c.month);
        EXPECT_FALSE(built.hasGetReward);
        for (int d = 0; d < c.days; ++d) {
            const DataDayState& day = built.dayList[d];
            EXPECT_EQ(day.dayState, DayState::isLock);
            EXPECT_EQ(day.day, d + 1);
            EXPECT_EQ(day.month, c.month);
            EXPECT_EQ(day.year, c.year);
            EXPECT_EQ(day.metalState, 0);
            EXPECT_EQ(day.bestScore, 0);
        }
    }
}

}  // namespace
