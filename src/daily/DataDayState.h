#pragma once

#include "daily/DayState.h"
#include "data/JsonRecord.h"

namespace daily {

// One day of the daily challenge.
struct DataDayState {
    DayState dayState = DayState::isLock;
    // Medal level: 0 none, 3 for a daily win; only ever raised.
    int metalState = 0;
    // Best score of a win on this day; only ever raised.
    int bestScore = 0;
    int year = 0;
    int month = 0;
    int day = 0;

    DataDayState() = default;
    DataDayState(int y, int m, int d) : year(y), month(m), day(d) {}

    void SetDayState(DayState state, int metalstate, int bestscore) {
        dayState = state;
        if (metalstate > metalState) {
            metalState = metalstate;
        }
        if (bestscore > bestScore) {
            bestScore = bestscore;
        }
    }
    // Makes the day playable, keeping its medal and best score.
    void Open() { SetDayState(DayState::unLock, 0, 0); }

    DATA_RECORD(DataDayState, dayState, metalState, bestScore, year, month, day)
};

}  // namespace daily
