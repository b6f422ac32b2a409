#pragma once

#include <vector>

#include "daily/DataMonthState.h"
#include "data/JsonRecord.h"

namespace daily {

// The daily-challenge record, stored under "DataGameDailySave".
struct DataGameDailySave {
    // Consecutive months, oldest first.
    std::vector<DataMonthState> monthList;
    // The day last selected on the calendar; 0 until the first selection.
    int selectYear = 0;
    int selectMonth = 0;
    int selectDay = 0;

    DataGameDailySave() = default;
    // The first record on `today`: the month and the two before it, open up to today.
    explicit DataGameDailySave(int year, int month, int today);

    DATA_RECORD(DataGameDailySave, monthList, selectYear, selectMonth, selectDay)
};

}  // namespace daily
