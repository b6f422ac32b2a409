/*
 * Builds the first record oldest month first: in January 2025, November and December 2024 fully
 * open, then January up to today.
 */
#include "daily/DataGameDailySave.h"

#include "daily/CalendarDate.h"

namespace daily {

DataGameDailySave::DataGameDailySave(int year, int month, int today) {
    for (int back = 2; back >= 0; --back) {
        const CalendarDate first = AddMonths(year, month, -back);
        DataMonthState& added = monthList.emplace_back(first.year, first.month);
        added.OpenLockedDaysUpTo(back > 0 ? 31 : today);
    }
}

}  // namespace daily
