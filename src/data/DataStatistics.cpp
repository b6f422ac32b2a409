/*
 * Turns finished games into stored statistics, per draw mode and combined. A result first changes
 * the counters of its mode, then UpdateTotals derives the combined figures, and UpdateRatios
 * follows because it divides those totals. The plain playtimes counter is separate from
 * Allplaytimes: it also counts daily games, survives ResetData and decides which first-games event
 * is reported. InitData has to run before results are recorded, or loading would replace them.
 */
#include "data/DataStatistics.h"

#include <algorithm>
#include <cmath>

#include "data/GameSaveData.h"
#include "data/VexaPlayerPrefs.h"
#include "engine/Log.h"

namespace data {
namespace {

constexpr const char* kKey = "DataStatistics";

// The members of one draw mode.
struct Mode {
    // These are references, so writing through a Mode, or through a copy of one, changes the
    // record it was made from.
    int32_t& playtimes;
    int32_t& wintimes;
    int32_t& winSteaktimes;
    double& winratio;
    int32_t& bestmoves;
    int32_t& besttimes;
    int32_t& bestscore;
    int32_t& cumulativescore;
};

Mode Mode1(DataStatisticsSave& s) {
    return {s.Mode1playtimes, s.Mode1wintimes,  s.Mode1winSteaktimes, s.Mode1winratio,
            s.Mode1bestmoves, s.Mode1besttimes, s.Mode1bestscore,     s.Mode1cumulativescore};
}

Mode Mode2(DataStatisticsSave& s) {
    return {s.Mode2playtimes, s.Mode2wintimes,  s.Mode2winSteaktimes, s.Mode2winratio,
            s.Mode2bestmoves, s.Mode2besttimes, s.Mode2bestscore,     s.Mode2cumulativescore};
}

Mode ModeOf(DataStatisticsSave& s, bool isDraw3Card) {
    return isDraw3Card ? Mode2(s) : Mode1(s);
}

}  // namespace

double WinRatio(int32_t wins, int32_t games) {
    if (games <= 0) {
        return 0;
    }
    // The result is a fraction with two decimals: 2 wins in 3 games give 0.67, and 1 in 8 gives
    // 12.5 before rounding, which goes to the even 12 and so 0.12.
    const float quotient = static_cast<float>(wins) / static_cast<float>(games);
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(static_cast<double>(quotient) * 100.0) / 100.0;
}

void DataStatistics::InitData() {
    std::optional<DataStatisticsSave> loaded;
    try {
        loaded = GameSaveData::Instance()->Load<DataStatisticsSave>(kKey);
    } catch (const RecordParseError& error) {
        engine::LogError(std::string("InitData exception = ") + error.what());
        // Has to come before the Save below, which puts a default record under the same key.
        VexaPlayerPrefs::KeepUnreadable(kKey, GameSaveData::Instance()->Load(kKey), error.what());
    }
    if (loaded) {
        save_ = *loaded;
        return;
    }
    save_ = DataStatisticsSave{};
    Save();
}

void DataStatistics::Save() {
    GameSaveData::Instance()->Save(kKey, save_);
}

void DataStatistics::WinBattle(bool isDraw3Card, int32_t score, int32_t move, int32_t time) {
    Mode mode = ModeOf(save_, isDraw3Card);
    ++mode.playtimes;
    ++mode.wintimes;
    ++mode.winSteaktimes;
    mode.cumulativescore += score;
    UpdateTotals();
    ++save_.playtimes;
    ++save_.wintimes;
    UpdateRatios();

    // All three flags are worked out before a best value is replaced, since afterwards the
    // comparison would fail. Equalling a best is not a new record; for moves and time the lower
    // value wins.
    isNewRecordInScore = score > mode.bestscore;
    isNewRecordInMove = move < mode.bestmoves;
    isNewRecordInTime = time < mode.besttimes;
    if (isNewRecordInScore) {
        mode.bestscore = score;
    }
    if (isNewRecordInMove) {
        mode.bestmoves = move;
    }
    if (isNewRecordInTime) {
        mode.besttimes = time;
    }
    // Follows the updates above so that the combined bests include this game.
    save_.Allbestscore = std::max(save_.Mode1bestscore, save_.Mode2bestscore);
    save_.Allbestmoves = std::min(save_.Mode1bestmoves, save_.Mode2bestmoves);
    save_.Allbesttimes = std::min(save_.Mode1besttimes, save_.Mode2besttimes);
    Save();
    ReportFirstGames("win");
}

void DataStatistics::LoseBattle(bool isDraw3Card) {
    Mode mode = ModeOf(save_, isDraw3Card);
    ++mode.playtimes;
    // Only the streak of the mode just lost ends. With streaks of 4 and 2, losing in the first
    // leaves a combined streak of 2, the larger of what remains.
    mode.winSteaktimes = 0;
    UpdateTotals();
    ++save_.playtimes;
    UpdateRatios();
    Save();
    ReportFirstGames("lose");
}

// Counts the game without touching either mode, so totals, ratios and streaks stay as they were.
void DataStatistics::PlayDailyBattle() {
    ++save_.playtimes;
    Save();
    ReportFirstGames("jump to daily");
}

bool DataStatistics::SetRecord(int32_t score) {
    if (score > save_.AllRecordScore) {
        // The beaten record is kept before it is overwritten, so the caller can show old and new
        // together; without a new record it becomes 0.
        lastBestScore = save_.AllRecordScore;
        save_.AllRecordScore = score;
        Save();
        return true;
    }
    lastBestScore = 0;
    return false;
}

bool DataStatistics::SetDailyRecord(int32_t score) {
    if (score > save_.DailyRecordScore) {
        lastTodayBestScore = save_.DailyRecordScore;
        save_.DailyRecordScore = score;
        Save();
        return true;
    }
    // Unlike SetRecord, a score that beats nothing leaves lastTodayBestScore at its earlier value.
    return false;
}

void DataStatistics::ResetDailyRecordScore() {
    save_.DailyRecordScore = 0;
    Save();
}

void DataStatistics::ResetData() {
    // A full copy is needed because the next line wipes the record. Whatever is not copied back
    // below, such as mode figures, bests and both record scores, returns to its default.
    const DataStatisticsSave old = save_;
    save_ = DataStatisticsSave{};
    save_.isRated = old.isRated;
    save_.playtimes = old.playtimes;
    save_.wintimes = old.wintimes;
    save_.dailyTimes = old.dailyTimes;
    save_.undoTimes = old.undoTimes;
    save_.hintsTimes = old.hintsTimes;
    save_.replayTimes = old.replayTimes;
    save_.coinNum = old.coinNum;
    Save();
}

void DataStatistics::UpdateTotals() {
    save_.Allplaytimes = save_.Mode1playtimes + save_.Mode2playtimes;
    save_.Allwintimes = save_.Mode1wintimes + save_.Mode2wintimes;
    save_.Allcumulativescore = save_.Mode1cumulativescore + save_.Mode2cumulativescore;
    save_.AllwinSteaktimes = std::max(save_.Mode1winSteaktimes, save_.Mode2winSteaktimes);
}

void DataStatistics::UpdateRatios() {
    // With no games counted, the stored ratio is left as it is.
    if (save_.Allplaytimes > 0) {
        save_.Allwinratio = WinRatio(save_.Allwintimes, save_.Allplaytimes);
    }
    // The loop variable is a copy, yet its references still write the ratio into save_.
    for (Mode mode : {Mode1(save_), Mode2(save_)}) {
        if (mode.playtimes > 0) {
            mode.winratio = WinRatio(mode.wintimes, mode.playtimes);
        }
    }
}

void DataStatistics::ReportFirstGames(const std::string& result) {
    static constexpr const char* kEvents[] = {"AfterFirstGame", "AfterSecondGame", "AfterThirdGame"};
    // Callers raise playtimes first, so the second game arrives here as 2 and picks index 1,
    // "AfterSecondGame". The range check also keeps the index inside the array.
    if (onEvent && save_.playtimes >= 1 && save_.playtimes <= 3) {
        onEvent(kEvents[save_.playtimes - 1], result);
    }
}

}  // namespace data
