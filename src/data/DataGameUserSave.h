#pragma once

#include <cstdint>

#include "data/JsonRecord.h"

namespace data {

// The player's coins, wands and day bookkeeping, stored under "DataGameUserSave".
struct DataGameUserSave {
    // Day of the month and month of the last day registered as new; a new record starts one day
    // back, so that the first start is always a new day.
    int32_t finishDailyTime = 0;
    int32_t finishDailyMonth = 1;
    // New days registered so far.
    int32_t dayTime = 0;
    // Coins earned since the last new day.
    int32_t oneDayCoin = 0;
    // No bound is enforced either way.
    int32_t coin = 100;
    // The first-open report has been made.
    bool hadPlayedGame = false;
    int32_t magicWand = 0;

    DATA_RECORD(DataGameUserSave, finishDailyTime, finishDailyMonth, dayTime, oneDayCoin, coin, hadPlayedGame,
                magicWand)
};

}  // namespace data
