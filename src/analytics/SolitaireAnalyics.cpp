/*
 * Keeps the identity of the current level and the daily game count, and turns game calls into
 * analytics events. SetLevelInfo has to run before the level calls, because LevelStart,
 * LevelReplay and LevelComplete build their keys from the stored level, difficulty and easy flag.
 * Init restores the saved state and creates sdGameAnalytics, which tracks first games and return
 * days. Resume does the day change, both when analytics becomes ready and when the app returns to
 * the foreground. Most events go through AnalyticsManager, first-game milestones also to the
 * attribution client, and paid impressions straight to Firebase.
 */
#include "analytics/SolitaireAnalyics.h"

#include <cstdio>
#include <functional>

#include "adtypes/AdMessages.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/VexaAppsFlyer.h"
#include "data/DataStatistics.h"
#include "data/VexaPlayerPrefs.h"
#include "engine/Engine.h"
#include "platform/services/FirebaseAnalyticsClient.h"
#include "remoteconfig/FirebaseReady.h"
#include "util/TimerUtils.h"
#include "util/VexaLog.h"

namespace analytics {
namespace {

namespace prefs = data::VexaPlayerPrefs;
using util::VexaLog::Debug;

// These strings are the keys of values already saved on devices. Changing one, even its spelling,
// would make Init fall back to the default for existing players.
constexpr const char* kIsFirstPlayer = "IsFirstPlayer";
constexpr const char* kLevelCode = "AnalyicsLevelCode";
constexpr const char* kEasy = "AnalyicsEasy";
constexpr const char* kDiff = "AnalyicsDiff";
constexpr const char* kDailyNewGame = "AnalyicsDailyNewGame";
constexpr const char* kLoginTime = "AnalyicsLoginTime";

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

AnalyticsManager& Facade() {
    return *AnalyticsManager::Instance();
}

// Attribution is optional: with no live VexaAppsFlyer object the milestone is skipped.
void Attribution(const char* eventName) {
    if (VexaAppsFlyer* appsFlyer = VexaAppsFlyer::Instance()) {
        appsFlyer->SetEvent(eventName);
    }
}

}  // namespace

SolitaireAnalyics::~SolitaireAnalyics() {
    *alive_ = false;
}

void SolitaireAnalyics::Init() {
    if (inited_) {
        return;
    }
    inited_ = true;
    if (engine::Engine* running = engine::Engine::Current()) {
        // Both listeners hold only a weak reference to alive_, which goes away with this object,
        // so a message arriving later is ignored.
        std::weak_ptr<bool> alive = alive_;
        running->bus().AddListener(AnalyticsManager::MESSAGE_ANALYTICS_INIT,
                                   std::function<void()>([this, alive] {
                                       if (!alive.expired()) {
                                           Resume();
                                       }
                                   }));
        running->bus().AddListener(
            ads::AdMessages::Msg_AdAdmob_OnPaidInfoEvent,
            std::function<void(ads::AdPaidInfo)>([this, alive](const ads::AdPaidInfo& info) {
                if (!alive.expired()) {
                    OnPaidInfo(info);
                }
            }));
    }
    // A missing flag reads as true, so the play count has the last word: a player with at least
    // one recorded game is not new, and that result is saved. The check runs only here, so the
    // flag stays true through the rest of a new player's first session.
    isFirstPlayer = prefs::GetBool(kIsFirstPlayer, true);
    if (isFirstPlayer && data::DataStatistics::Instance()->PlayTimes() > 0) {
        isFirstPlayer = false;
        prefs::SaveBool(kIsFirstPlayer, false);
    }
    Debug(std::string("isFirstPlayer : ") + TrueFalse(isFirstPlayer));
    // Created here and not with the object, because its constructor reads the stored first-game
    // values. Until then the level calls skip the first-game tracking.
    sdGameAnalytics.emplace();
    levelCode = prefs::GetInt(kLevelCode, 0);
    isEasy = prefs::GetBool(kEasy, false);
    difficult = prefs::GetInt(kDiff, 0);
    dailyNewGame = prefs::GetInt(kDailyNewGame, 0);
}

void SolitaireAnalyics::Update() {
    AnalyticsManager::Instance()->LogGameTimeSpan();
}

void SolitaireAnalyics::OnApplicationPause(bool paused) {
    // Pausing itself does nothing. A resume before Init is ignored, since the daily count has not
    // been loaded yet.
    if (!paused && inited_) {
        Resume();
    }
}

std::string SolitaireAnalyics::LevelGroupKey(int32_t levelCode, int32_t difficult, bool daily, bool easy) {
    // Level 300 and level 500 fall in group 1, level 750 in 750 / 500 + 1 = 2. At difficulty 3
    // level 750 therefore gives "Main_3_02". Daily and easy games ignore the group and repeat the
    // difficulty, as in "Daily_3_03"; daily wins when both flags are set.
    const int32_t group = levelCode <= 500 ? 1 : levelCode / 500 + 1;
    char key[64];
    if (daily || easy) {
        std::snprintf(key, sizeof(key), "%s_%d_%02d", daily ? "Daily" : "Easy", difficult, difficult);
    } else {
        std::snprintf(key, sizeof(key), "Main_%d_%02d", difficult, group);
    }
    Debug(std::string("GetLevelGroupKey : ") + key);
    return key;
}

std::string SolitaireAnalyics::LevelIndexKey(int32_t levelCode) {
    char key[32];
    // Zero-padded to five digits, so level 42 becomes "L00042" and keys sort in level order.
    std::snprintf(key, sizeof(key), "L%05d", levelCode);
    return key;
}

void SolitaireAnalyics::SetLevelInfo(int32_t code, bool easy, int32_t difficulty) {
    levelCode = code;
    isEasy = easy;
    difficult = difficulty;
    Debug("SetLevelInfo: " + std::to_string(levelCode) + ", isEasy: " + TrueFalse(isEasy));
    prefs::SetInt(kLevelCode, levelCode);
    prefs::SetBool(kEasy, isEasy);
    prefs::SetInt(kDiff, difficult);
    prefs::Save();
}

void SolitaireAnalyics::CountDailyGame() {
    // Counts starts and replays alike, and saves at once so that the count survives a restart
    // until Resume evaluates it on a later day.
    ++dailyNewGame;
    prefs::SaveInt(kDailyNewGame, dailyNewGame);
    Debug("dailyNewGame: " + std::to_string(dailyNewGame));
}

void SolitaireAnalyics::LevelStart() {
    levelState = LevelState::Start;
    Facade().OnEvent("Level_Start");
    Facade().StartLevel(LevelGroupKey(levelCode, difficult, IsDaily(), isEasy), LevelIndexKey(levelCode));
    // FirstGameStart returns true a single time per installation's stored data, so the attribution
    // event is sent with that start only. It also opens the counting in GameComplete, which
    // ignores completions before it.
    if (isFirstPlayer && sdGameAnalytics && sdGameAnalytics->FirstGameStart()) {
        Attribution(VexaAppsFlyer::First_Game_Start);
    }
    CountDailyGame();
}

void SolitaireAnalyics::LevelReplay() {
    // A replay closes the running attempt as failed under the same level keys. It also counts as a
    // new game of the day.
    levelState = LevelState::Fail;
    Facade().OnEvent("Level_Replay");
    Facade().FailLevel(LevelGroupKey(levelCode, difficult, IsDaily(), isEasy), LevelIndexKey(levelCode));
    CountDailyGame();
}

void SolitaireAnalyics::LevelComplete(int score) {
    levelState = LevelState::Finish;
    Facade().OnEvent("Level_Complete");
    Facade().FinishLevel(LevelGroupKey(levelCode, difficult, IsDaily(), isEasy), LevelIndexKey(levelCode),
                         score);
    if (sdGameAnalytics) {
        sdGameAnalytics->GameComplete();
        // Read after GameComplete has counted this game, so 1 means the first completed one.
        if (sdGameAnalytics->lastGameComplete == 1) {
            Attribution(VexaAppsFlyer::First_Game_Complete);
        }
    }
    if (sentWinRateOn) {
        CheckWinRate();
    }
}

void SolitaireAnalyics::CheckWinRate() {
    const data::DataStatistics& statistics = *data::DataStatistics::Instance();
    // With a setting of 10 the check passes at 20, 30 and 40 games: 10 itself fails because the
    // count must be greater, and 25 fails because it is not a multiple.
    const int32_t played = statistics.PlayTimes();
    // A remote "play_times" of 0 or less would divide by zero; it switches the report off.
    const bool checkPlayTimes =
        sentWinRatePlayTimes > 0 && played > sentWinRatePlayTimes && played % sentWinRatePlayTimes == 0;
    Debug(std::string("checkPlayTimes:") + TrueFalse(checkPlayTimes));
    if (!checkPlayTimes) {
        return;
    }
    // The ratio is scaled to percent: 0.65 gives 65 and reaches the default rate of 60.
    const bool checkWinRate = statistics.GetData().Mode1winratio * 100 >= sentWinRate;
    Debug(std::string("checkWinRate:") + TrueFalse(checkWinRate));
    if (checkWinRate) {
        Facade().OnEvent("HitWinRate");
    }
}

void SolitaireAnalyics::UseMagicWand() {
    // Colons separate the levels of the event name, for example
    // "RSMagicWand:SinkGame:Main_3_02:L00750".
    Facade().OnEvent("RSMagicWand:SinkGame:" + LevelGroupKey(levelCode, difficult, IsDaily(), isEasy) + ":" +
                     LevelIndexKey(levelCode));
}

void SolitaireAnalyics::RVMagicWand(const std::string& action) {
    Facade().OnEvent("RVMagicWand:" + action);
}

void SolitaireAnalyics::RSMagicWand(const std::string& action) {
    Facade().OnEvent("RSMagicWand:" + action);
}

void SolitaireAnalyics::Report(const std::string& eventName, const std::string& value) {
    Facade().OnEvent(eventName, value);
}

// Missing options fall back to a rate of 60, switched on, every 10 games. Before this call the
// report is off, and an "on" value other than 1 turns it off again.
void SolitaireAnalyics::SetWinRateConfig(const remoteconfig::OptionMap& winRateOpts) {
    sentWinRate = remoteconfig::GetOptAsInt(winRateOpts, "rate", 60);
    sentWinRateOn = remoteconfig::GetOptAsInt(winRateOpts, "on", 1) == 1;
    sentWinRatePlayTimes = remoteconfig::GetOptAsInt(winRateOpts, "play_times", 10);
    Debug("sentWinRate:" + std::to_string(sentWinRate));
    Debug("sentWinRatePlayTimes:" + std::to_string(sentWinRatePlayTimes));
    Debug(std::string("sentWinRateOn:") + TrueFalse(sentWinRateOn));
}

void SolitaireAnalyics::Resume() {
    // ReturnDay marks its event as sent before sending it, so it is called only once the facade is
    // ready.
    if (Facade().IsReady() && sdGameAnalytics) {
        sdGameAnalytics->ReturnDay();
    }
    loginDate = prefs::GetInt(kLoginTime, 0);
    // A stored time that cannot be converted is replaced by now, which gives an interval of 0 and
    // leaves the daily count alone.
    const int days = util::TimerUtils::CompareIntervalDays(
        util::TimerUtils::UnixTimeStampToDateTime(loginDate).value_or(engine::Now()), engine::Now());
    if (days <= 0) {
        return;
    }
    prefs::SaveInt(kLoginTime, util::TimerUtils::GetTimeStamp());
    // The count belongs to the day that has ended. 15 or more games send the first event, 10 to 14
    // the second, fewer none; the larger limit is tested first so that only one is sent.
    if (dailyNewGame > 14) {
        Facade().OnEvent("Daily_NewGame_More15");
    } else if (dailyNewGame > 9) {
        Facade().OnEvent("Daily_NewGame_More10");
    }
    dailyNewGame = 0;
    prefs::SaveInt(kDailyNewGame, dailyNewGame);
}

void SolitaireAnalyics::OnPaidInfo(const ads::AdPaidInfo& info) {
    // Off until SetTrackAdImpEvent(true); impressions paid before that are not sent later.
    if (!sentAdImp || !remoteconfig::FirebaseReady()) {
        return;
    }
    const std::string source = info.adSource.empty() ? "No Ad Source" : info.adSource;
    platform::FirebaseAnalyticsClient::LogEvent("ad_impression", {{"ad_platform", std::string("Admob")},
                                                                  {"ad_source", source},
                                                                  {"ad_format", info.adFormat},
                                                                  {"ad_unit_name", info.adUnit},
                                                                  {"currency", info.currencyCode},
                                                                  {"value", info.value}});
    Debug("SendAdImpForAro:" + std::to_string(info.value) + ",adSource:" + source +
          ",adFormat:" + info.adFormat);
}

}  // namespace analytics
