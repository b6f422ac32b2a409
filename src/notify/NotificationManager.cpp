/*
 * Schedules the player's local reminders through the platform's notification package. Init stores
 * the settings callback, hooks up the package's events and, if reminders are on, starts
 * ScheduleRoutine as a task. That coroutine waits for the ad configuration, cancels what was
 * scheduled before and hands over to the one-time, daily or test scheduling that the option "exe"
 * selects. SetNotificationsEnabled stops the task, clears the schedule and, when switching on,
 * runs the routine again. It needs a successful Init first, since `ready` gates it.
 */
#include "notify/NotificationManager.h"

#include <charconv>

#include "adconfig/AdConfig.h"
#include "analytics/AnalyticsManager.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "util/Utils.h"
#include "util/VexaLog.h"

namespace notify {
namespace {

using util::VexaLog::Debug;

// A reminder comes at the earliest an hour after start-up and at the latest a year after.
constexpr int kMinDelayHours = 1;
// Also keeps the conversion to seconds well inside an int: 8784 hours are 31,622,400 seconds.
constexpr int kMaxDelayHours = 366 * 24;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void Event(const std::string& name) {
    analytics::AnalyticsManager::Instance()->OnEvent(name);
}

// Gives one part more than there are commas, so an empty text yields a single empty part and "24,"
// yields "24" and an empty one. Callers must therefore cope with parts that are no number.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
        parts.push_back(text.substr(start, comma - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// An integer spelled by the whole part, as the remote service writes them.
bool ParseHours(const std::string& part, int& value) {
    // Parsing twice with different fallbacks tells a real 0 from a failure: "0" gives 0 both
    // times, while an unreadable part gives 0 and then 1. On failure `value` is left as it was,
    // which SetRepeatNotification uses to keep its default hour.
    const int parsed = util::Utils::ParserInt(part, 0);
    if (parsed == 0 && util::Utils::ParserInt(part, 1) == 1) {
        return false;
    }
    value = parsed;
    return true;
}

platform::LocalNotification Reminder(int id, const std::string& text,
                                     const NotificationManager::UserData& data) {
    platform::LocalNotification n;
    n.id = id;
    n.title = NotificationManager::APP_DISPLAY_NAME;
    n.text = text;
    n.userData = data;
    return n;
}

}  // namespace

void NotificationManager::Init(SettingCallback checkNtfSetting) {
    // Stored first, because LogNtfState and IsNtfOn below already ask this callback.
    ntfSetting = std::move(checkNtfSetting);
    platform::LocalNotifications& package = platform::LocalNotifications::Instance();
    package.onClicked = [](const platform::LocalNotification& n) {
        Event("Notification:OnNotificationClicked");
        Debug("NotificationManager " + n.text + " clicked");
    };
    package.onReceived = [](const platform::LocalNotifications::Notifications& received) {
        Debug("NotificationManager OnNotificationsReceived");
        Event("Notification:OnNotificationsReceived");
        for (const platform::LocalNotification& n : received) {
            Debug(n.text + " received/triggered");
        }
    };
    package.onStateChanged = [] { Debug("OnNotificationsStateChanged"); };

    ready = package.Initialize();
    // Logged before the check of `ready`, so the on or off event is sent even when initialisation
    // failed.
    LogNtfState();
    if (!ready) {
        Event("Notification:InitFailed");
        util::VexaLog::IntegrationLog("Init...NotificationManager Failed!");
        return;
    }
    package.SetBadge(0);
    if (IsNtfOn()) {
        StartScheduling();
    }
}

// Acts on `enabled` itself, while the logged state comes from the settings callback; the two agree
// only if the setting was stored before the call.
void NotificationManager::SetNotificationsEnabled(bool enabled) {
    Debug(std::string("NotificationManager SetNotificationsEnabled : ") + TrueFalse(enabled));
    LogNtfState();
    if (!ready) {
        return;
    }
    platform::LocalNotifications& package = platform::LocalNotifications::Instance();
    package.SetEnabled(enabled);
    // The task has to stop before the cancel: a routine still waiting for the ad configuration
    // would otherwise wake later and schedule reminders that were just switched off.
    schedule_.Stop();
    package.CancelAll();
    if (enabled) {
        StartScheduling();
    }
}

// A text from the settings callback wins; otherwise one of the built-in texts is drawn at random.
// It runs once for each reminder scheduled, so reminders of one schedule can carry different
// texts. With no text from either source the result is empty.
std::string NotificationManager::GetNofictionText() {
    std::string text;
    if (ntfSetting) {
        text = ntfSetting().nofictionText;
    }
    if (text.empty() && !nofictionText.empty()) {
        text = nofictionText[util::Utils::GetRandomInt(static_cast<int>(nofictionText.size()))];
    }
    Debug("GetNofictionText:" + text);
    return text;
}

// Takes delays in hours, separated by commas, and falls back to `notificationStr` when none are
// given. "24,72" schedules reminders after 86400 and 259200 seconds. Unreadable or out-of-range
// parts are skipped and the rest still count.
void NotificationManager::SetOneTimeNotification(const std::string& timeSpan, const UserData& userData) {
    Debug("NotificationManager SetOneTimeNotification");
    for (const std::string& part : SplitCommas(timeSpan.empty() ? notificationStr : timeSpan)) {
        int hours = 0;
        if (!ParseHours(part, hours)) {
            continue;
        }
        if (hours < kMinDelayHours || hours > kMaxDelayHours) {
            util::VexaLog::Warning("NotificationManager delay out of range, skipped: " +
                                   std::to_string(hours));
            continue;
        }
        // The delay doubles as the notification id, so different delays get different ids. The
        // smallest is 3600, which keeps clear of kRepeatId.
        const int seconds = hours * 3600;
        Debug("SetOneTimeNotification : " + std::to_string(seconds));
        platform::LocalNotifications::Instance().ScheduleOneTime(
            seconds, Reminder(seconds, GetNofictionText(), userData));
    }
}

// Here the parts of `timeSpan` are hours of the day, not delays as in SetOneTimeNotification.
void NotificationManager::SetRepeatNotification(const std::string& timeSpan, const UserData& userData) {
    Debug("NotificationManager SetRepeatNotification");
    platform::LocalNotifications& package = platform::LocalNotifications::Instance();
    const engine::WallTime now = engine::Now();
    // Without hours the reminder comes daily at the present time of day, first in 24 hours.
    if (timeSpan.empty()) {
        package.ScheduleRepeating(now + std::chrono::seconds(kDaySeconds), kDaySeconds,
                                  Reminder(kRepeatId, GetNofictionText(), userData));
        return;
    }
    int previous = 0;
    for (const std::string& part : SplitCommas(timeSpan)) {
        // Stays in force when the part cannot be read, so such a part means 18:00.
        int hour = 18;
        ParseHours(part, hour);
        // An hour before midnight would land in the past and fire at once.
        if (hour < 0) {
            util::VexaLog::Warning("NotificationManager hour out of range, skipped: " + std::to_string(hour));
            continue;
        }
        // Wrapping comes before the comparison with `previous`: in "9,24,30" both later parts
        // become 0, and the last is skipped as a repeat. Only neighbours are compared, so "9,18,9"
        // passes 9 twice.
        if (hour >= 24) {
            hour = 0;
        }
        if (hour != previous) {
            // Starts from today's local date, which is also what the log line shows; the day moves
            // on only afterwards. On the 31st that makes day 32, so FromLocal has to carry it into
            // the next month.
            engine::LocalDateTime first = engine::ToLocal(now);
            first.hour = hour;
            first.minute = 0;
            first.second = 0;
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:00:00", first.year, first.month,
                          first.day, hour);
            Debug(std::string("SetRepeatNotification:") + stamp);
            // Tomorrow at that hour: one calendar day on, whatever the clocks do tonight.
            first.day += 1;
            package.ScheduleRepeating(engine::FromLocal(first), kDaySeconds,
                                      Reminder(kRepeatId, GetNofictionText(), userData));
        }
        previous = hour;
    }
}

// Without a callback reminders count as allowed. The callback is asked anew on each call, so a
// changed setting takes effect without another Init.
bool NotificationManager::IsNtfOn() const {
    return !ntfSetting || ntfSetting().on;
}

void NotificationManager::LogNtfState() {
    const bool on = IsNtfOn();
    Debug(std::string("NotificationManager init IsNtfOn : ") + TrueFalse(on));
    Event(on ? "Notification:NtfOn" : "Notification:NtfOff");
}

// Stopping the old task first keeps two routines from scheduling side by side.
void NotificationManager::StartScheduling() {
    schedule_.Stop();
    schedule_ = node()->StartTask(ScheduleRoutine());
}

engine::Task NotificationManager::ScheduleRoutine() {
    // Without exact alarms nothing is scheduled in this run.
    alarmState = platform::LocalNotifications::Instance().CanScheduleExactAlarms();
    Debug(std::string("NotificationManager alarmState:") + TrueFalse(alarmState));
    if (!alarmState) {
        co_return;
    }
    // The options come from the ad configuration.
    if (!ads::AdConfig::Instance()->ready) {
        // The task is suspended here until the configuration is ready, and the options are read
        // only after that.
        co_await engine::WaitSignal(ads::AdConfig::Instance()->readySignal());
    }
    ads::AdConfig* config = ads::AdConfig::Instance();
    const ads::AdConfig::Options opts = config->GetOpts("notification");
    // A missing "exe" means one-time reminders, and a missing "timespan" leaves the chosen mode to
    // its own default times.
    const int exe = ads::AdConfig::GetOptAsInt(opts, "exe", kExeOneTime);
    const std::string img = ads::AdConfig::GetOptAsString(opts, "img", "");
    const std::string open = ads::AdConfig::GetOptAsString(opts, "open", "");
    const std::string timespan = ads::AdConfig::GetOptAsString(opts, "timespan", "");
    // What an earlier start scheduled is replaced, not added to.
    platform::LocalNotifications::Instance().CancelAll();
    // Checked after the cancel, so switching the mode off in the configuration also removes
    // reminders from an earlier start.
    if (exe == kExeOff) {
        co_return;
    }
    // User data for the picture and the address.
    UserData userData;
    if (!img.empty()) {
        userData["image_url"] = img;
        Debug("SetLocalNotification image url: " + img);
    }
    if (!open.empty()) {
        userData["open_url"] = open;
        Debug("SetLocalNotification open url: " + open);
    }
    // The schedule of the mode.
    if (exe == kExeOneTime) {
        SetOneTimeNotification(timespan, userData);
    } else if (exe == kExeRepeat) {
        SetRepeatNotification(timespan, userData);
    } else {
        // Any other value ends up here too, and schedules nothing unless it is one of the two test
        // modes.
        ScheduleTestModes(exe, userData);
    }
    util::VexaLog::IntegrationLog("Init...NotificationManager Ready");
}

// Short intervals for trying reminders out: one-time ones after 300, 600, 1200 and 1800 seconds,
// or one that repeats every 300 seconds, starting in five minutes.
void NotificationManager::ScheduleTestModes(int exe, const UserData& userData) {
    platform::LocalNotifications& package = platform::LocalNotifications::Instance();
    if (exe == kExeTestOneTime) {
        for (const int minutes : {5, 10, 20, 30}) {
            const int seconds = minutes * 60;
            package.ScheduleOneTime(seconds, Reminder(seconds, GetNofictionText(), userData));
        }
    } else if (exe == kExeTestRepeat) {
        package.ScheduleRepeating(engine::Now() + std::chrono::minutes(5), 300,
                                  Reminder(kRepeatId, GetNofictionText(), userData));
    }
}

}  // namespace notify
