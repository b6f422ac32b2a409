#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Singleton.h"
#include "engine/Task.h"
#include "notify/VexaNotificationSetting.h"

namespace notify {

// Schedules the reminders that bring the player back: one-time ones some hours after start-up,
// or daily ones at given hours, as the option group "notification" of the ad configuration says.
// Every start schedules them again from that moment.
class NotificationManager : public data::Singleton<NotificationManager> {
public:
    using SettingCallback = std::function<VexaNotificationSetting()>;
    using UserData = std::map<std::string, std::string>;

    // Mode values of the option "exe".
    static constexpr int kExeOff = 0;
    static constexpr int kExeOneTime = 1;
    static constexpr int kExeRepeat = 2;
    static constexpr int kExeTestOneTime = 9001;
    static constexpr int kExeTestRepeat = 9002;

    static constexpr int kDaySeconds = 86400;
    static constexpr int kRepeatId = 1;
    // The title of every reminder.
    static inline std::string APP_DISPLAY_NAME = "Klondike Solitaire";

    std::vector<std::string> nofictionText = {
        "There is new game mode unlocked, come to play!", "I miss you so much. Please come back.",
        "Time to restart your daily challenge, good luck!", "Daily spin is ready! Good luck!",
        "Got tired? Now is the time to relax!"};
    std::string notificationStr = "24,72,120,360,480,600";
    bool ready = false;
    SettingCallback ntfSetting;
    bool alarmState = true;

    void Init(SettingCallback checkNtfSetting);
    // Called by the options switch once the setting is stored.
    void SetNotificationsEnabled(bool enabled);
    std::string GetNofictionText();
    void SetOneTimeNotification(const std::string& timeSpan, const UserData& userData);
    void SetRepeatNotification(const std::string& timeSpan, const UserData& userData);

private:
    bool IsNtfOn() const;
    void LogNtfState();
    void StartScheduling();
    engine::Task ScheduleRoutine();
    void ScheduleTestModes(int exe, const UserData& userData);

    engine::TaskHandle schedule_;
};

}  // namespace notify
