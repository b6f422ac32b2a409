/*
 * Tracks a player's first game, completed games and return days, and reports each milestone once.
 * State is read from the key/value store on construction and written back as it changes, so
 * restarts do not repeat events. FirstGameStart must come first: GameComplete counts nothing
 * before it, and it fixes the date from which ReturnDay counts.
 */
#include "analytics/VexaGameAnalytics.h"

#include <cerrno>
#include <cstdlib>

#include "analytics/AnalyticsManager.h"
#include "analytics/EventDefine.h"
#include "data/VexaPlayerPrefs.h"
#include "util/TimerUtils.h"
#include "util/VexaLog.h"

namespace analytics {
namespace {

namespace prefs = data::VexaPlayerPrefs;
using Mode = AnalyticsAbstract::Mode;

constexpr const char* kLastGameComplete = "LastGameComplete";
constexpr const char* kFirstGameStart = "First_Game_Start";
constexpr const char* kFirstGameLogin = "FirstGameLogin";

// The stored first-game time when it is a whole number of seconds in range, else now.
engine::WallTime StoredFirstLogin() {
    const std::string text = prefs::GetString(kFirstGameLogin);
    char* end = nullptr;
    errno = 0;
    // The whole text must be consumed: "1700000000" is accepted, while "17x", an empty string or a
    // number out of range gives the current time.
    const long long seconds = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE) {
        return engine::Now();
    }
    return util::TimerUtils::UnixTimeStampToDateTime(static_cast<double>(seconds)).value_or(engine::Now());
}

// Requires days >= 1, which ReturnDay ensures, since days - 1 indexes the table. One day after the
// first game gives Game_Day_2, 5 days Game_Day_6, 6 to 12 days Game_Day_7, and 89 or more
// Game_Day_90.
const char* ReturnDayEvent(int days) {
    using namespace EventDefine;
    if (days <= 5) {
        static constexpr const char* first[] = {Game_Day_2, Game_Day_3, Game_Day_4, Game_Day_5, Game_Day_6};
        return first[days - 1];
    }
    if (days <= 12) {
        return Game_Day_7;
    }
    if (days <= 28) {
        return Game_Day_14;
    }
    if (days <= 58) {
        return Game_Day_30;
    }
    if (days <= 88) {
        return Game_Day_60;
    }
    return Game_Day_90;
}

}  // namespace

VexaGameAnalytics::VexaGameAnalytics()
    : firstGameLogin(StoredFirstLogin()),
      lastGameComplete(prefs::GetInt(kLastGameComplete, 0)),
      firstGameStart(prefs::GetBool(kFirstGameStart, false)) {}

// The event name doubles as the store key of its sent flag, so renaming an event would send it
// again to players who already have it.
bool VexaGameAnalytics::SendOnce(const std::string& eventName) {
    if (prefs::GetBool(eventName, false)) {
        return false;
    }
    prefs::SaveBool(eventName, true);
    AnalyticsManager::Instance()->OnEvent(eventName, Mode::Undefine);
    return true;
}

bool VexaGameAnalytics::FirstGameStart() {
    if (firstGameStart) {
        return false;
    }
    firstGameStart = true;
    prefs::SaveBool(kFirstGameStart, true);
    AnalyticsManager::Instance()->OnEvent(EventDefine::First_Game_Start, Mode::Undefine);
    const int32_t now = util::TimerUtils::GetTimeStamp();
    // Stored as decimal text, the form StoredFirstLogin parses at the next start.
    prefs::SaveString(kFirstGameLogin, std::to_string(now));
    firstGameLogin = util::TimerUtils::UnixTimeStampToDateTime(now).value_or(engine::Now());
    return true;
}

void VexaGameAnalytics::GameComplete() {
    if (!firstGameStart) {
        return;
    }
    ++lastGameComplete;
    prefs::SaveInt(kLastGameComplete, lastGameComplete);
    util::VexaLog::Debug("SaveGameCompleteTimes : " + std::to_string(lastGameComplete));
    // Counts not listed, such as 4 or 25, are saved but send no event.
    switch (lastGameComplete) {
        case 1:
            SendOnce(EventDefine::First_Game_Complete);
            break;
        case 2:
        case 3:
            SendOnce("Game_Complete_" + std::to_string(lastGameComplete));
            break;
        case 5:
        case 10:
        case 15:
        case 20:
        case 30: {
            const std::string milestone = "Game_Complete_" + std::to_string(lastGameComplete);
            // The custom dimension changes only when the milestone is newly sent: the fifth
            // completed game sets "Game_Complete_5".
            if (SendOnce(milestone)) {
                AnalyticsManager::Instance()->SetCustomDimension01(milestone, true);
            }
            break;
        }
        default:
            break;
    }
}

void VexaGameAnalytics::ReturnDay() {
    // On the day of the first game the interval is 0 and nothing is sent.
    const int days = util::TimerUtils::CompareIntervalDays(firstGameLogin, engine::Now());
    if (days <= 0) {
        return;
    }
    const std::string eventName = ReturnDayEvent(days);
    // Several intervals share one event, so returning after 6 and again after 9 days reports
    // Game_Day_7 once.
    if (prefs::GetBool(eventName, false)) {
        return;
    }
    prefs::SaveBool(eventName, true);
    // The value counts the first day as day 1, so an interval of 6 days is sent as 7.
    AnalyticsManager::Instance()->OnEvent(eventName, static_cast<float>(days + 1), Mode::Undefine);
}

}  // namespace analytics
