#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "adtypes/AdPaidInfo.h"
#include "analytics/VexaGameAnalytics.h"
#include "data/Singleton.h"
#include "remoteconfig/OptionString.h"

namespace analytics {

// Turns the events of the game into analytics reports: level start, replay and completion with
// level keys, first games, wand sources and sinks, daily activity, the win-rate milestone and
// ad-impression revenue. Its state survives restarts in the key/value store.
class SolitaireAnalyics : public data::Singleton<SolitaireAnalyics> {
public:
    enum class LevelState { Undefine = 0, Start = 1, Fail = 2, Finish = 3 };

    ~SolitaireAnalyics() override;

    void Init();
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void SetLevelInfo(int32_t levelCode, bool isEasy, int32_t difficult);
    void LevelStart();
    void LevelReplay();
    void LevelComplete(int score);
    void UseMagicWand();
    void RVMagicWand(const std::string& action);
    void RSMagicWand(const std::string& action);

    void FirstOpen(const std::string& value) { Report("FirstOpen", value); }
    void BeforeFirstGame(const std::string& value) { Report("BeforeFirstGame", value); }
    void AfterFirstGame(const std::string& value) { Report("AfterFirstGame", value); }
    void BeforeSecondGame(const std::string& value) { Report("BeforeSecondGame", value); }
    void AfterSecondGame(const std::string& value) { Report("AfterSecondGame", value); }
    void BeforeThirdGame(const std::string& value) { Report("BeforeThirdGame", value); }
    void AfterThirdGame(const std::string& value) { Report("AfterThirdGame", value); }
    void UseCardFront(const std::string& value) { Report("UseCardFront", value); }
    void UseCardBack(const std::string& value) { Report("UseCardBack", value); }
    void UseBg(const std::string& value) { Report("UseBg", value); }
    void UseMagicWandInOneGame(const std::string& value) { Report("UseMagicWandInOneGame", value); }
    void LastDayEarnCoin(const std::string& value) { Report("LastDayEarnCoin", value); }

    // The option group "win_rate_opts" of the ad configuration, passed by the app controller
    // when the configuration is ready.
    void SetWinRateConfig(const remoteconfig::OptionMap& winRateOpts);
    void SetTrackAdImpEvent(bool value) { sentAdImp = value; }

    int32_t GetDifficult() const { return difficult; }
    bool IsDaily() const { return isDailyMode && isDailyMode(); }

    // Level keys: "Daily_{d}_{d:D2}", "Easy_{d}_{d:D2}" or "Main_{d}_{group:D2}", and "L{level:D5}".
    static std::string LevelGroupKey(int32_t levelCode, int32_t difficult, bool daily, bool easy);
    static std::string LevelIndexKey(int32_t levelCode);

    // Whether the current game is a daily one; set by the app controller (none: classic).
    std::function<bool()> isDailyMode;

    bool isFirstPlayer = false;
    LevelState levelState = LevelState::Undefine;
    int32_t levelCode = 0;
    bool isEasy = false;
    int32_t difficult = 0;
    std::optional<VexaGameAnalytics> sdGameAnalytics;
    int32_t dailyNewGame = 0;
    int32_t loginDate = 0;
    int32_t sentWinRate = 60;
    int32_t sentWinRatePlayTimes = 10;
    bool sentWinRateOn = false;
    bool sentAdImp = false;

private:
    void Report(const std::string& eventName, const std::string& value);
    void Resume();
    void CountDailyGame();
    void CheckWinRate();
    void OnPaidInfo(const ads::AdPaidInfo& info);

    bool inited_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace analytics
