#pragma once

#include <cstdint>

#include "data/JsonRecord.h"

namespace data {

// All statistics, stored under "DataStatistics". Mode 1 is draw one, mode 2 draw three, All both.
// 999 moves and 3599 seconds mean that there is no best yet.
struct DataStatisticsSave {
    // Not set by anything; kept for the record.
    bool isRated = false;
    // Lifetime games ended and won; a reset keeps them.
    int32_t playtimes = 0;
    int32_t wintimes = 0;

    int32_t Allplaytimes = 0;
    int32_t Allwintimes = 0;
    int32_t AllwinSteaktimes = 0;
    double Allwinratio = 0;
    int32_t Allbestmoves = 999;
    int32_t Allbesttimes = 3599;
    int32_t Allbestscore = 0;
    int32_t Allcumulativescore = 0;
    int32_t AllRecordScore = 0;
    int32_t DailyRecordScore = 0;

    int32_t Mode1playtimes = 0;
    int32_t Mode1wintimes = 0;
    int32_t Mode1winSteaktimes = 0;
    double Mode1winratio = 0;
    int32_t Mode1bestmoves = 999;
    int32_t Mode1besttimes = 3599;
    int32_t Mode1bestscore = 0;
    int32_t Mode1cumulativescore = 0;

    int32_t Mode2playtimes = 0;
    int32_t Mode2wintimes = 0;
    int32_t Mode2winSteaktimes = 0;
    double Mode2winratio = 0;
    int32_t Mode2bestmoves = 999;
    int32_t Mode2besttimes = 3599;
    int32_t Mode2bestscore = 0;
    int32_t Mode2cumulativescore = 0;

    // Not counted by anything; kept for the record.
    int32_t dailyTimes = 0;
    int32_t undoTimes = 0;
    int32_t hintsTimes = 0;
    int32_t replayTimes = 0;
    int32_t coinNum = 0;

    DATA_RECORD(DataStatisticsSave, isRated, playtimes, wintimes, Allplaytimes, Allwintimes, AllwinSteaktimes,
                Allwinratio, Allbestmoves, Allbesttimes, Allbestscore, Allcumulativescore, AllRecordScore,
                DailyRecordScore, Mode1playtimes, Mode1wintimes, Mode1winSteaktimes, Mode1winratio,
                Mode1bestmoves, Mode1besttimes, Mode1bestscore, Mode1cumulativescore, Mode2playtimes,
                Mode2wintimes, Mode2winSteaktimes, Mode2winratio, Mode2bestmoves, Mode2besttimes,
                Mode2bestscore, Mode2cumulativescore, dailyTimes, undoTimes, hintsTimes, replayTimes, coinNum)
};

}  // namespace data
