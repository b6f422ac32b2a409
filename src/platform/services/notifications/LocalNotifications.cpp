/*
 * Keeps a list of reminders and delivers those that are due while an engine runs. Initialize loads
 * the list and starts a routine that delivers, writes pending changes, then sleeps until the
 * nearest due time or until lookAgain_ is signalled. Changes to the list go through Save, which
 * leaves the writing to that routine while its node lives and otherwise writes at once. Initialize
 * must come first: an earlier change would write the file from the list in memory, over the
 * reminders kept there.
 */
#include "platform/services/notifications/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/OutsideJson.h"
#include "engine/Resources.h"
#include "platform/files/Files.h"
#include "platform/services/PlatformSettings.h"

namespace platform {
namespace {

// The system clock and the loop's clock may drift apart a little: wake a little late rather
// than before the due second.
constexpr double kDueMarginSeconds = 0.01;

// Tells the routine to look again when the app comes back to the front, and writes what is
// still unwritten when the loop ends.
class DeliveryDriver : public engine::Component {
public:
    // Both hooks are empty until Initialize assigns them, hence the tests before the calls.
    std::function<void()> onResume;
    std::function<void()> onEnd;
    void OnApplicationPause(bool paused) override {
        if (!paused && onResume) {
            onResume();
        }
    }
    void OnDestroy() override {
        if (onEnd) {
            onEnd();
        }
    }
};

int64_t UnixSeconds(engine::WallTime time) {
    // The cast drops the fraction, so 10.9 seconds count as 10 and a reminder is not taken as due
    // before its second has begun.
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
    // A missing key yields null here, so one test covers both an absent and a wrongly typed field.
    if (!j.is_object() || !j.value("id", nlohmann::json()).is_number_integer() ||
        !j.value("fire_time", nlohmann::json()).is_number_integer()) {
        return false;
    }
    n.id = j["id"].get<int>();
    n.fireTime = j["fire_time"].get<int64_t>();
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    // The type of the default decides what value() returns; a plain 0 would narrow the interval to
    // int.
    n.repeatSeconds = j.value("repeat", int64_t{0});
    if (const auto data = j.find("user_data"); data != j.end() && data->is_object()) {
        for (const auto& [key, value] : data->items()) {
            // Only the unfit item is left out; the notification itself is kept.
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
    // Later calls succeed without loading again or starting a second routine. A refused call
    // leaves the flag unset, so another attempt can still do the work.
    if (!initialized_) {
        // Loaded before the routine starts, so its first pass finds the reminders that came due
        // while the app was closed.
        Load();
        initialized_ = true;
        // Without an engine there is no routine: nothing is delivered unless DeliverDue is called,
        // and Save writes at once.
        if (engine::Engine* running = engine::Engine::Current()) {
            engine::Node* driver = running->persistent().CreateChild("LocalNotifications");
            auto* hooks = driver->AddComponent<DeliveryDriver>();
            hooks->onResume = [this] { LookAgain(); };
            hooks->onEnd = [this] { WriteIfPending(); };
            // Set before the routine starts, because DeliverDue calls Save, which chooses between
            // a deferred and an immediate write by this reference.
            driver_ = driver->GetRef();
            driver->StartTask(DeliveryRoutine());
        }
        // Due times are wall-clock times but the routine sleeps for a duration, so setting the
        // clock makes the current wait wrong. An id of 0 means that no listener is registered.
        if (clockListener_ == 0) {
            clockListener_ = engine::AddClockSetListener([this] { LookAgain(); });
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
    // Zero or a negative number of seconds makes the reminder due at the next look.
    notification.fireTime = UnixSeconds(engine::Now()) + seconds;
    notification.repeatSeconds = 0;
    // Ids are not compared, so scheduling the same id twice keeps both entries.
    scheduled_.push_back(std::move(notification));
    Save();
    LookAgain();
}

void LocalNotifications::ScheduleRepeating(engine::WallTime first, int64_t intervalSeconds,
                                           LocalNotification notification) {
    // DeliverDue divides by the interval, and an interval of 0 marks a one-time reminder.
    if (intervalSeconds <= 0) {
        engine::LogWarning("LocalNotifications: a repeating reminder needs a positive interval");
        return;
    }
    // A first time in the past is allowed: it is delivered at the next look and then moved ahead.
    notification.fireTime = UnixSeconds(first);
    notification.repeatSeconds = intervalSeconds;
    scheduled_.push_back(std::move(notification));
    Save();
    LookAgain();
}

void LocalNotifications::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The list stays as it is while disabled, so reminders that came due meanwhile are delivered
    // once it is enabled again.
    enabled_ = enabled;
    Save();
    LookAgain();
    if (onStateChanged) {
        onStateChanged();
    }
}

void LocalNotifications::CancelAll() {
    scheduled_.clear();
    Save();
    LookAgain();
}

void LocalNotifications::DeliverDue() {
    if (!enabled_) {
        return;
    }
    const int64_t now = UnixSeconds(engine::Now());
    // Copied before the list is rebuilt, so receivers see the time at which each reminder was due,
    // not the next one.
    Notifications due;
    for (const LocalNotification& n : scheduled_) {
        if (n.fireTime <= now) {
            due.push_back(n);
        }
    }
    if (due.empty()) {
        return;
    }
    Notifications kept;
    for (LocalNotification& n : scheduled_) {
        if (n.fireTime > now) {
            kept.push_back(std::move(n));
        } else if (n.repeatSeconds > 0) {
            // Moves to the first repetition after now, so missed ones are delivered once, not one
            // by one. With fireTime 100, interval 60 and now 250, 150 / 60 gives 2, plus 1 is 3,
            // and 100 + 180 is 280. One-time reminders match neither branch and drop out.
            n.fireTime += ((now - n.fireTime) / n.repeatSeconds + 1) * n.repeatSeconds;
            kept.push_back(std::move(n));
        }
    }
    // The list is complete and saved before onReceived runs, so the callback may schedule or
    // cancel without disturbing a loop over it.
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
    if (engine::Node* driver = driver_.get()) {
        driver->Destroy();
    }
    driver_ = {};
    engine::RemoveClockSetListener(clockListener_);
    clockListener_ = 0;
    lookAgain_.Reset();
    scheduled_.clear();
    badge_ = 0;
    enabled_ = true;
    // Lets the next Initialize load the file and start a routine again; the file is not deleted
    // here.
    initialized_ = false;
    onClicked = nullptr;
    onReceived = nullptr;
    onStateChanged = nullptr;
}

double LocalNotifications::SecondsUntilDue() const {
    // With nothing scheduled, or while disabled, the wait has no time limit and only the signal
    // ends it.
    double best = std::numeric_limits<double>::infinity();
    if (!enabled_) {
        return best;
    }
    const engine::WallTime now = engine::Now();
    for (const LocalNotification& n : scheduled_) {
        const engine::WallTime due{std::chrono::seconds(n.fireTime)};
        best = std::min(best, std::chrono::duration<double>(due - now).count());
    }
    // An overdue reminder gives a negative wait, raised to 0 here: 3 seconds late becomes 0.01,
    // while 2.5 seconds ahead becomes 2.51.
    return std::max(0.0, best) + kDueMarginSeconds;
}

engine::Task LocalNotifications::DeliveryRoutine() {
    for (;;) {
        // Reset before looking, not after: a signal raised during this pass, for instance by Save
        // within DeliverDue, then still ends the wait below instead of being lost.
        lookAgain_.Reset();
        DeliverDue();
        // Comes after the delivery, so the changes it makes share one write with those already
        // pending.
        WriteIfPending();
        co_await engine::WaitSignal(lookAgain_, SecondsUntilDue());
    }
}

void LocalNotifications::Load() {
    scheduled_.clear();
    RemoveStaleTemporaries(FilePath());
    const auto text = ReadFile(FilePath());
    if (!text) {
        // With no file, the badge and the enabled flag keep their current values.
        return;
    }
    const nlohmann::json file = engine::ParseOutsideJson(*text, "notifications.json");
    if (!file.is_object()) {
        engine::LogWarning("LocalNotifications: notifications.json is not a JSON object; starting empty");
        return;
    }
    badge_ = file.value("badge", 0);
    enabled_ = file.value("enabled", true);
    // Entries are judged one by one, so a damaged one does not cost the others.
    if (const auto list = file.find("scheduled"); list != file.end() && list->is_array()) {
        for (const auto& entry : *list) {
            LocalNotification n;
            if (FromJson(entry, n)) {
                scheduled_.push_back(std::move(n));
            }
        }
    }
}

void LocalNotifications::Save() {
    // While the routine runs, the changes of one frame (a start-up schedules several reminders
    // and the badge) are written once, when it next looks.
    if (driver_.get()) {
        savePending_ = true;
        LookAgain();
    } else {
        Write();
    }
}

void LocalNotifications::WriteIfPending() {
    if (savePending_) {
        // Cleared whether or not the write succeeds; after a failure the next change brings the
        // next attempt.
        savePending_ = false;
        Write();
    }
}

void LocalNotifications::Write() const {
    // Made an array explicitly, so that an empty list is written as [] and not as null.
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
