#pragma once

#include "data/JsonRecord.h"

namespace dialogs {

// The rating prompt's record, stored under "RateCtrlSaveDate" in the field dialect.
struct RateCtrlSaveDate {
    // How often a won game asked whether to prompt, while not yet rated.
    int askedRateTime = 0;
    // The prompt has been shown (or a rating given): no further prompts.
    bool isRated = false;

    DATA_RECORD(RateCtrlSaveDate, askedRateTime, isRated)
};

}  // namespace dialogs
