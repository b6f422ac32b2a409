/*
 * Keeps the months of the daily challenge in memory and writes the whole record back after a
 * change. Init has to run first, because it leaves at least one month in the list, and UnlockDay
 * and CheckAndAddMonth take the newest month without checking for an empty list. Lookups turn a
 * year and month into an id, find the month by that id, then reach the day by its position. The
 * overloads without a date read the clock once and pass that date on.
 */
#include "daily/DataGameDaily.h"

#include <optional>
#include <string>
#include <utility>

#include "daily/CalendarDate.h"
#include "data/GameSaveData.h"
#include "engine/Log.h"

namespace daily {
namespace {

constexpr const char* kKey = "DataGameDailySave";

}  // namespace

void DataGameDaily::Init() {
    std::optional<DataGameDailySave> loaded =
        data::GameSaveData::Instance()->TryLoad<DataGameDailySave>(kKey);
    // An empty list is treated like a missing record, since calling back() on an empty vector is
    // undefined.
    if (loaded && !loaded->monthList.empty()) {
        save_ = std::move(*loaded);
        // Runs before any lookup, because months are found by id and a wrong id would make a
        // stored month unreachable.
        MendMonthIds();
        return;
    }
    if (loaded) {
        engine::LogError(std::string(kKey) + " holds no month, starting afresh");
    }
    const CalendarDate today = Today();
    save_ = DataGameDailySave(today.year, today.month, today.day);
    Save();
}

void DataGameDaily::MendMonthIds() {
    bool mended = false;
    for (DataMonthState& stored : save_.monthList) {
        // Kept for the log line, because MendIdFromDays overwrites the id.
        const int was = stored.monthId;
        if (stored.MendIdFromDays()) {
            engine::LogWarning(std::string(kKey) + ": month id " + std::to_string(was) + " read as " +
                               std::to_string(stored.monthId) + " from its days");
            mended = true;
        }
    }
    if (mended) {
        Save();
    }
}

void DataGameDaily::Save() {
    data::GameSaveData::Instance()->Save(kKey, save_);
}

// The pointer leads into the vector, so it must not be held across CheckAndAddMonth, which may
// reallocate the list. Matching by id rather than position also works when the stored months have
// a gap.
DataMonthState* DataGameDaily::GetOneMonthSave(int year, int month) {
    const int id = MonthId(year, month);
    for (DataMonthState& stored : save_.monthList) {
        if (stored.monthId == id) {
            return &stored;
        }
    }
    engine::Log("Error in SetDayState, wrong monthid " + std::to_string(id));
    return nullptr;
}

DataDayState* DataGameDaily::GetOneDaySave(int year, int month, int day) {
    DataMonthState* stored = GetOneMonthSave(year, month);
    if (!stored || day < 1 || day > static_cast<int>(stored->dayList.size())) {
        return nullptr;
    }
    return &stored->dayList[day - 1];
}

int DataGameDaily::GetOneMonthFinishDaysCount(const DataMonthState& monthstate) const {
    return monthstate.FinishedDaysCount();
}

int DataGameDaily::GetAllMonthFinishDaysCount() const {
    int count = 0;
    for (const DataMonthState& stored : save_.monthList) {
        count += stored.FinishedDaysCount();
    }
    return count;
}

int DataGameDaily::GetLastUnfinishedDayInMonth(int monthindex) const {
    if (monthindex < 0 || monthindex >= static_cast<int>(save_.monthList.size())) {
        return 0;
    }
    const DataMonthState& stored = save_.monthList[monthindex];
    // Walks back from the month's end, skipping locked and finished days: if 9 and 10 are
    // finished, 8 is open and later days are locked, the result is 8.
    for (auto it = stored.dayList.rbegin(); it != stored.dayList.rend(); ++it) {
        if (it->dayState == DayState::unLock) {
            return it->day;
        }
    }
    return stored.FinishedDaysCount();
}

void DataGameDaily::UnlockDay() {
    UnlockDay(Today());
}

void DataGameDaily::UnlockDay(const CalendarDate& today) {
    DataMonthState& newest = save_.monthList.back();
    if (newest.monthId <= MonthId(today.year, today.month)) {
        newest.OpenLockedDaysUpTo(today.day);
    }
    Save();
}

void DataGameDaily::CheckAndAddMonth() {
    CheckAndAddMonth(Today());
}

void DataGameDaily::CheckAndAddMonth(const CalendarDate& today) {
    const int current = MonthId(today.year, today.month);
    const int last = save_.monthList.back().monthId;
    if (last < current) {
        // The month that was newest is over, so its remaining locked days open as well; 31 reaches
        // the end of any month.
        save_.monthList.back().OpenLockedDaysUpTo(31);
        int missing = current - last;
        if (missing > kMaxAddedMonths) {
            engine::LogWarning(std::string(kKey) + ": " + std::to_string(missing) +
                               " months since the newest stored one, adding only the last " +
                               std::to_string(kMaxAddedMonths));
            missing = kMaxAddedMonths;
        }
        // From May 2024 (293) to August 2024 (296) three months are missing, so k runs 2, 1, 0 and
        // adds June, July and August in order. Only k = 0, the current month, stops at today.
        for (int k = missing - 1; k >= 0; --k) {
            const CalendarDate first = AddMonths(today.year, today.month, -k);
            DataMonthState& added = save_.monthList.emplace_back(first.year, first.month);
            added.OpenLockedDaysUpTo(k > 0 ? 31 : today.day);
        }
    }
    Save();
}

void DataGameDaily::FinishOneDailyChallenge(int year, int month, int day, DayState daystate, int metalstate,
                                            int score) {
    if (DataDayState* stored = GetOneDaySave(year, month, day)) {
        stored->SetDayState(daystate, metalstate, score);
    }
    Save();
}

// The reward is recorded once per month, so the day plays no part and repeated calls change
// nothing further.
void DataGameDaily::SetOneMonthReward(int year, int month, int /*day*/) {
    if (DataMonthState* stored = GetOneMonthSave(year, month)) {
        stored->hasGetReward = true;
    }
    Save();
}

void DataGameDaily::SetDaySelect(int year, int month, int day) {
    save_.selectYear = year;
    save_.selectMonth = month;
    save_.selectDay = day;
    Save();
}

}  // namespace daily
