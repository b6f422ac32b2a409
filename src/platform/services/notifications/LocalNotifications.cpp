#include "platform/services/notifications/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/OutsideJson.h"
#include "engine/Resources.h"
#include "platform/files/Files.h"
#include "platform/services/PlatformSettings.h"

namespace platform {
namespace {

constexpr double kDeliverySeconds = 1.0;

int64_t UnixSeconds(engine::WallTime time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

nlohmann::json Settings() {
    return PlatformSection("notifications", {{"initialize_succeeds", true}, {"exact_alarms_allowed", true}});
}

nlohmann::json ToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"text", n.text},
            {"fire_time", n.fireTime},
            {"repeat", n.repeatSeconds},
            {"user_data", n.userData}};
}

// A kept entry of the wrong shape is dropped, not trusted.
bool FromJson(const nlohmann::json& j, LocalNotification& n) {
    if (!j.is_object() || !j.value("id", nlohmann::json()).is_number_integer() ||
        !j.value("fire_time", nlohmann::json()).is_number_integer()) {
        return false;
    }
    n.id = j["id"].get<int>();
    n.fireTime = j["fire_time"].get<int64_t>();
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.repeatSeconds = j.value("repeat", int64_t{0});
    if (const auto data = j.find("user_data"); data != j.end() && data->is_object()) {
        for (const auto& [key, value] : data->items()) {
            if (value.is_string()) {
                n.userData[key] = value.get<std::string>();
            }
        }
    }
    return true;
}

}  // namespace

LocalNotifications& LocalNotifications::Instance() {
    static LocalNotifications instance;
    return instance;
}

std::string LocalNotifications::FilePath() {
    return engine::GetResources().PersistentPath("notifications.json");
}

bool LocalNotifications::Initialize() {
    const nlohmann::json settings = Settings();
    if (!settings.value("initialize_succeeds", true)) {
        engine::LogWarning("LocalNotifications: initialisation refused by platform.json");
        return false;
    }
    if (!initialized_) {
        Load();
        initialized_ = true;
        if (engine::Engine* running = engine::Engine::Current()) {
            delivery_ = running->scheduler().Start(DeliveryRoutine());
        }
    }
    return true;
}

bool LocalNotifications::CanScheduleExactAlarms() const {
    return Settings().value("exact_alarms_allowed", true);
}

void LocalNotifications::SetBadge(int number) {
    badge_ = number;
    Save();
}

void LocalNotifications::ScheduleOneTime(int64_t seconds, LocalNotification notification) {
    notification.fireTime = UnixSeconds(engine::Now()) + seconds;
    notification.repeatSeconds = 0;
    scheduled_.push_back(std::move(notification));
    Save();
}

void LocalNotifications::ScheduleRepeating(engine::WallTime first, int64_t intervalSeconds,
                                           LocalNotification notification) {
    if (intervalSeconds <= 0) {
        engine::LogWarning("LocalNotifications: a repeating reminder needs a positive interval");
        return;
    }
    notification.fireTime = UnixSeconds(first);
    notification.repeatSeconds = intervalSeconds;
    scheduled_.push_back(std::move(notification));
    Save();
}

void LocalNotifications::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Save();
    if (onStateChanged) {
        onStateChanged();
    }
}

void LocalNotifications::CancelAll() {
    scheduled_.clear();
    Save();
}

void LocalNotifications::DeliverDue() {
    if (!enabled_) {
        return;
    }
    const int64_t now = UnixSeconds(engine::Now());
    Notifications due;
    Notifications kept;
    for (LocalNotification& n : scheduled_) {
        if (n.fireTime > now) {
            kept.push_back(std::move(n));
            continue;
        }
        due.push_back(n);
        if (n.repeatSeconds > 0) {
            n.fireTime += ((now - n.fireTime) / n.repeatSeconds + 1) * n.repeatSeconds;
            kept.push_back(std::move(n));
        }
    }
    if (due.empty()) {
        return;
    }
    scheduled_ = std::move(kept);
    Save();
    for (const LocalNotification& n : due) {
        engine::Log("Local notification #" + std::to_string(n.id) + ": " + n.title + " - " + n.text);
    }
    if (onReceived) {
        onReceived(due);
    }
}

void LocalNotifications::Click(const LocalNotification& notification) {
    if (onClicked) {
        onClicked(notification);
    }
}

void LocalNotifications::ResetForTests() {
    delivery_.Stop();
    scheduled_.clear();
    badge_ = 0;
    enabled_ = true;
    initialized_ = false;
    onClicked = nullptr;
    onReceived = nullptr;
    onStateChanged = nullptr;
}

engine::Task LocalNotifications::DeliveryRoutine() {
    for (;;) {
        DeliverDue();
        co_await engine::WaitRealSeconds(kDeliverySeconds);
    }
}

void LocalNotifications::Load() {
    scheduled_.clear();
    const auto text = ReadFile(FilePath());
    if (!text) {
        return;
    }
    const nlohmann::json file = engine::ParseOutsideJson(*text, "notifications.json");
    if (!file.is_object()) {
        engine::LogWarning("LocalNotifications: notifications.json is not a JSON object; starting empty");
        return;
    }
    badge_ = file.value("badge", 0);
    enabled_ = file.value("enabled", true);
    if (const auto list = file.find("scheduled"); list != file.end() && list->is_array()) {
        for (const auto& entry : *list) {
            LocalNotification n;
            if (FromJson(entry, n)) {
                scheduled_.push_back(std::move(n));
            }
        }
    }
}

void LocalNotifications::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : scheduled_) {
        list.push_back(ToJson(n));
    }
    const nlohmann::json file = {{"badge", badge_}, {"enabled", enabled_}, {"scheduled", list}};
    if (!WriteFileAtomic(FilePath(), file.dump(2) + "\n")) {
        engine::LogWarning("LocalNotifications: could not write " + FilePath());
    }
}

}  // namespace platform
