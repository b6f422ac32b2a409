/*
 * Builds a month with its days and grid size, and changes or counts day states by walking the day
 * list.
 */
#include "daily/DataMonthState.h"

#include <algorithm>

#include "daily/CalendarDate.h"

namespace daily {

DataMonthState::DataMonthState(int year, int m)
    : firstDayOfWeek(Weekday(year, m, 1)), monthId(MonthId(year, m)), month(m) {
    const int days = DaysInMonth(year, m);
    for (int d = 1; d <= days; ++d) {
        dayList.emplace_back(year, m, d);
    }
    // A sixth row is needed once the blank cells plus the days exceed 35: 5 + 31 and 6 + 30 both
    // make 36.
    const bool sixRows = (days == 31 && firstDayOfWeek == 5) || (days >= 30 && firstDayOfWeek == 6);
    weekCountOfMonth = sixRows ? 6 : 5;
}

bool DataMonthState::MendIdFromDays() {
    if (dayList.empty()) {
        return false;
    }
    const DataDayState& first = dayList.front();
    // Days without a plausible date cannot supply an id, so the stored one is left alone.
    if (first.month < 1 || first.month > 12 || first.year < 1 || first.year > 9999) {
        return false;
    }
    const int id = MonthId(first.year, first.month);
    if (monthId == id && month == first.month) {
        return false;
    }
    monthId = id;
    month = first.month;
    return true;
}

void DataMonthState::OpenLockedDaysUpTo(int lastDay) {
    for (DataDayState& day : dayList) {
        // Testing for isLock keeps finished days finished, so repeated calls are harmless.
        if (day.dayState == DayState::isLock && day.day <= lastDay) {
            day.Open();
        }
    }
}

int DataMonthState::FinishedDaysCount() const {
    return static_cast<int>(std::count_if(dayList.begin(), dayList.end(), [](const DataDayState& day) {
        return day.dayState == DayState::isFinish;
    }));
}

}  // namespace daily
