#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/DataGamePlayingSave.h"
#include "data/DataGameUserSave.h"
#include "data/Singleton.h"
#include "engine/WallClock.h"

namespace data {

// The player's own state: wands, coins, the day bookkeeping and the game in progress. Loads both
// records when first reached; every change is saved at once unless noted.
class DataGameUser : public Singleton<DataGameUser> {
public:
    void Awake() override;

    void Save();
    void SaveGamePlaying();

    DataGameUserSave& GetDataGameUser() { return user_; }
    DataGamePlayingSave& GetDataGamePlayingSave() { return playing_; }

    // Registers today as a new day. The new-day check passes the date it compared, so that every
    // holder registers the same day even when midnight passes during the check.
    void SetDayTime();
    void SetDayTime(const engine::LocalDateTime& today);
    // Adds `amount` (which may be negative) to the balance; only earnings count for the day.
    void SetCoin(int32_t amount);
    void AddMagicWand(int32_t count);
    // False, changing nothing, when no wand is left.
    bool UseMagicWand();
    // Reports the coins of the past day and starts a new day total.
    void RecordLastDayCoin();
    void SetNewPlayer();

    void SetSavedCardList(std::vector<std::vector<int32_t>> cardListuc,
                          std::vector<std::vector<bool>> cardFlipList, std::vector<int32_t> other,
                          bool isDraw3, int32_t gamemode);
    void ClearSavedCardList();
    void setDarwCard(bool isOne);
    // Updates the deal history; saved later with the table.
    void SetWinningDeal(bool isWinningDeal);
    void SetLastGameIndex(std::vector<int32_t> cardlist);

    // Where gameplay reports go (event name, value); nothing is reported while it is empty.
    std::function<void(const std::string&, const std::string&)> onEvent;

private:
    DataGameUserSave user_;
    DataGamePlayingSave playing_;
};

// The analytics label of a day's coin total: "more 1000 coins" from 1000 on, otherwise the bucket
// of 50 it falls in, e.g. "950 to 999 coins".
std::string DayCoinLabel(int32_t total);

}  // namespace data
