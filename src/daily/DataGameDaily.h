#pragma once

#include "daily/CalendarDate.h"
#include "daily/DataGameDailySave.h"
#include "data/Singleton.h"

namespace daily {

// The index of a calendar day's deal, from 0 (1 January) to 371 (31 December); the same day of
// every year gets the same deal.
inline int DealIndex(int month, int day) {
    return (month - 1) * 31 + (day - 1);
}

// The player's daily progress: the months the calendar shows, the state, medal and best score
// of every day, and the day last selected. Every change is saved at once.
class DataGameDaily : public data::Singleton<DataGameDaily> {
public:
    void Awake() override { Init(); }

    // Loads the record, or creates and saves the first one on today's date.
    void Init();
    void Save();

    DataGameDailySave& GetDataGameDailySave() { return save_; }
    // The stored month or day, or null (logged) when the month is not stored.
    DataMonthState* GetOneMonthSave(int year, int month);
    DataDayState* GetOneDaySave(int year, int month, int day);
    int GetOneMonthFinishDaysCount(const DataMonthState& monthstate) const;
    int GetAllMonthFinishDaysCount() const;
    // The last open day of the month at `monthindex`, or its number of finished days when no day
    // is open (0 for a position outside the list).
    int GetLastUnfinishedDayInMonth(int monthindex) const;

    // Opens the locked days up to today in the newest stored month. A newest month later than
    // today (the clock set back, or a flight west across a month end) opens nothing.
    void UnlockDay();
    void UnlockDay(const CalendarDate& today);
    // Appends the months missing up to the current one, opening every day that has passed; after
    // a gap of more than kMaxAddedMonths only the last kMaxAddedMonths are added.
    void CheckAndAddMonth();
    void CheckAndAddMonth(const CalendarDate& today);
    static constexpr int kMaxAddedMonths = 24;
    void FinishOneDailyChallenge(int year, int month, int day, DayState daystate, int metalstate, int score);
    void SetOneMonthReward(int year, int month, int day);
    void SetDaySelect(int year, int month, int day);

    // The deal index of the stored selection.
    int SelectedDealIndex() const { return DealIndex(save_.selectMonth, save_.selectDay); }

private:
    void MendMonthIds();

    DataGameDailySave save_;
};

}  // namespace daily
