#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "data/DataStatisticsSave.h"
#include "data/Singleton.h"

namespace data {

// Counts the player's games for draw one, draw three and both, with two lifetime counters that
// survive a reset. Loads its record when first reached; every change is saved at once.
class DataStatistics : public Singleton<DataStatistics> {
public:
    void Awake() override { InitData(); }

    void InitData();
    void Save();

    void WinBattle(bool isDraw3Card, int32_t score, int32_t move, int32_t time);
    // A game given up for a new classic game.
    void LoseBattle(bool isDraw3Card);
    // A game left for a daily game: counts only as a lifetime game.
    void PlayDailyBattle();
    bool SetRecord(int32_t score);
    bool SetDailyRecord(int32_t score);
    void ResetDailyRecordScore();
    // Clears every count and best except the lifetime counters and the fields kept for the record.
    void ResetData();

    // Whether the last won game set a new best for its mode; reading clears the flag.
    bool GetIsNewRecordInScore() { return Take(isNewRecordInScore); }
    bool GetIsNewRecordInTime() { return Take(isNewRecordInTime); }
    bool GetIsNewRecordInMove() { return Take(isNewRecordInMove); }

    const DataStatisticsSave& GetData() const { return save_; }
    int32_t PlayTimes() const { return save_.playtimes; }
    int32_t WinTimes() const { return save_.wintimes; }
    int32_t AllRecordScore() const { return save_.AllRecordScore; }
    int32_t DailyRecordScore() const { return save_.DailyRecordScore; }
    int32_t LastBestScore() const { return lastBestScore; }
    int32_t LastTodayBestScore() const { return lastTodayBestScore; }

    // Where gameplay reports go (event name, value); nothing is reported while it is empty.
    std::function<void(const std::string&, const std::string&)> onEvent;

private:
    static bool Take(bool& flag) { return std::exchange(flag, false); }
    void UpdateTotals();
    void UpdateRatios();
    void ReportFirstGames(const std::string& result);

    DataStatisticsSave save_;
    bool isNewRecordInScore = false;
    bool isNewRecordInTime = false;
    bool isNewRecordInMove = false;
    int32_t lastBestScore = 0;
    int32_t lastTodayBestScore = 0;
};

// A win rate: the quotient in single precision, rounded to two decimals with halves to even;
// 0 when no game was played.
double WinRatio(int32_t wins, int32_t games);

}  // namespace data
