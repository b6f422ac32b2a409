#pragma once

#include <vector>

#include "daily/DataDayState.h"
#include "data/JsonRecord.h"

namespace daily {

// One calendar month of the daily challenge.
struct DataMonthState {
    // Day 1 first.
    std::vector<DataDayState> dayList;
    // Weekday of day 1: 0 Sunday … 6 Saturday.
    int firstDayOfWeek = 0;
    // Rows of a Sunday-first grid: 6 when the month spills into a sixth week, else 5.
    int weekCountOfMonth = 5;
    int monthId = 0;
    int month = 0;
    bool hasGetReward = false;

    DataMonthState() = default;
    // Every day locked, no medal, no score.
    DataMonthState(int year, int month);

    // Sets `monthId` and `month` from the year and month stored in the days, when they disagree
    // (a record without its id, or edited by hand). True when it changed them.
    bool MendIdFromDays();
    // Opens the locked days up to and including `lastDay`.
    void OpenLockedDaysUpTo(int lastDay);
    int FinishedDaysCount() const;

    DATA_RECORD(DataMonthState, dayList, firstDayOfWeek, weekCountOfMonth, monthId, month, hasGetReward)
};

}  // namespace daily
