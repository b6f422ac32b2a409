/*
 * Holds two records in memory, the player's and the table's, and writes each under its own key.
 * Awake fills both from storage or with defaults before anything else uses them. Coin, wand and
 * day changes go through Save, while table changes go through SaveGamePlaying. SetWinningDeal
 * alone changes a record without writing it, so its result reaches storage with the next
 * SaveGamePlaying.
 */
#include "data/DataGameUser.h"

#include <utility>

#include "data/DataStatistics.h"
#include "data/GameSaveData.h"
#include "data/VexaPlayerPrefs.h"
#include "engine/WallClock.h"
#include "util/VexaLog.h"

namespace data {
namespace {

constexpr const char* kUserKey = "DataGameUserSave";
constexpr const char* kPlayingKey = "DataGamePlayingSave";
constexpr const char* kInitMagicWandKey = "Prefs_InitMagicWand";

DataGameUserSave NewUserRecord() {
    const engine::LocalDateTime today = engine::ToLocal(engine::Now());
    DataGameUserSave record;
    // On the first of a month this gives 0, which matches no real day, so the record still differs
    // from today.
    record.finishDailyTime = today.day - 1;
    record.finishDailyMonth = today.month;
    return record;
}

}  // namespace

std::string DayCoinLabel(int32_t total) {
    if (total >= 1000) {
        return "more 1000 coins";
    }
    // Integer division drops the remainder: 137 / 50 is 2, so the label reads "100 to 149 coins".
    const int32_t lower = 50 * (total / 50);
    return std::to_string(lower) + " to " + std::to_string(lower + 49) + " coins";
}

void DataGameUser::Awake() {
    GameSaveData& saves = *GameSaveData::Instance();
    user_ = saves.TryLoad<DataGameUserSave>(kUserKey).value_or(NewUserRecord());
    playing_ = saves.TryLoad<DataGamePlayingSave>(kPlayingKey).value_or(DataGamePlayingSave{});
    // The stored flag limits this grant to one run, so later starts keep the wands the player has.
    // A new record with 100 coins gets 2 wands.
    if (!VexaPlayerPrefs::GetBool(kInitMagicWandKey)) {
        // One wand per full 100 coins plus one, replacing whatever count was there.
        user_.magicWand = user_.coin / 100 + 1;
        util::VexaLog::Debug("DataUser Init magicWand : " + std::to_string(user_.magicWand));
        VexaPlayerPrefs::SetBool(kInitMagicWandKey, true);
    }
    Save();
    SaveGamePlaying();
}

void DataGameUser::Save() {
    GameSaveData::Instance()->Save(kUserKey, user_);
}

void DataGameUser::SaveGamePlaying() {
    GameSaveData::Instance()->Save(kPlayingKey, playing_);
}

void DataGameUser::SetDayTime() {
    SetDayTime(engine::ToLocal(engine::Now()));
}

// Does not compare dates itself: each call adds a day, so the caller must already have found that
// the day is new.
void DataGameUser::SetDayTime(const engine::LocalDateTime& today) {
    ++user_.dayTime;
    user_.finishDailyTime = today.day;
    user_.finishDailyMonth = today.month;
    Save();
}

void DataGameUser::SetCoin(int32_t amount) {
    user_.coin += amount;
    // Spending leaves the day's earnings alone: +30 and then -50 lowers the balance by 20 but adds
    // 30 to the day total.
    if (amount > 0) {
        user_.oneDayCoin += amount;
    }
    Save();
}

void DataGameUser::AddMagicWand(int32_t count) {
    user_.magicWand += count;
    Save();
}

bool DataGameUser::UseMagicWand() {
    if (user_.magicWand <= 0) {
        return false;
    }
    --user_.magicWand;
    Save();
    return true;
}

void DataGameUser::RecordLastDayCoin() {
    // Without a game played the total is kept, not dropped, so a later call can still report it.
    if (user_.oneDayCoin <= 0 || DataStatistics::Instance()->PlayTimes() <= 0) {
        return;
    }
    if (onEvent) {
        onEvent("LastDayEarnCoin", DayCoinLabel(user_.oneDayCoin));
    }
    // Cleared even when no onEvent is set, so that day's total is then not reported later.
    user_.oneDayCoin = 0;
    Save();
}

void DataGameUser::SetNewPlayer() {
    user_.hadPlayedGame = true;
    Save();
}

void DataGameUser::SetSavedCardList(std::vector<std::vector<int32_t>> cardListuc,
                                    std::vector<std::vector<bool>> cardFlipList, std::vector<int32_t> other,
                                    bool isDraw3, int32_t gamemode) {
    playing_.savedCardListUC = std::move(cardListuc);
    playing_.savedCardFlip = std::move(cardFlipList);
    playing_.otherStatus = std::move(other);
    // The record stores the opposite sense: a draw-three game is saved as false.
    playing_.isDrawOneCard = !isDraw3;
    playing_.gameMode = gamemode;
    SaveGamePlaying();
}

// The draw setting, game mode and deal history stay, so a replay of the last deal remains
// possible.
void DataGameUser::ClearSavedCardList() {
    playing_.savedCardListUC.clear();
    playing_.savedCardFlip.clear();
    playing_.otherStatus.clear();
    SaveGamePlaying();
}

void DataGameUser::setDarwCard(bool isOne) {
    playing_.isDrawOneCard = isOne;
    SaveGamePlaying();
}

// Counts how many random deals followed the first one in a row. After a solvable deal, three
// random ones give 0, 1 and 2.
void DataGameUser::SetWinningDeal(bool isWinningDeal) {
    // A random deal right after a solvable one starts the count afresh at 0.
    if (isWinningDeal || playing_.isWinningDeal) {
        playing_.continuousRandomDeal = 0;
    } else {
        ++playing_.continuousRandomDeal;
    }
    util::VexaLog::Debug(std::string("isWinningDeal : ") + (isWinningDeal ? "True" : "False"));
    util::VexaLog::Debug("continuousRandomDeal : " + std::to_string(playing_.continuousRandomDeal));
    // Set last, because the test above needs the kind of the previous deal.
    playing_.isWinningDeal = isWinningDeal;
}

void DataGameUser::SetLastGameIndex(std::vector<int32_t> cardlist) {
    playing_.lastGameCardList = std::move(cardlist);
    SaveGamePlaying();
}

}  // namespace data
