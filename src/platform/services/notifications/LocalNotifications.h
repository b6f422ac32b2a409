#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Task.h"
#include "engine/WallClock.h"

namespace platform {

// One scheduled reminder. `fireTime` is in Unix seconds; `repeatSeconds` is 0 for a one-time
// reminder, else the interval to its next showing.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    int64_t fireTime = 0;
    int64_t repeatSeconds = 0;
    std::map<std::string, std::string> userData;

    bool operator==(const LocalNotification&) const = default;
};

// The local-notification package, here a stand-in: schedules are kept in "notifications.json" of
// the persistent folder, so they outlive the run (while the delivery routine runs, the changes of
// a frame are written together on the next frame, and when the loop ends), and due ones are delivered while
// the game runs (a delivery is a log line and the received event). The delivery routine sleeps until the
// earliest due time and looks again when a reminder is scheduled or cancelled, when
// notifications are switched on, when the app comes back to the front and when the wall clock
// is set. Reminders that share an id
// are kept side by side; only CancelAll removes them. The section "notifications" of
// platform.json decides whether initialisation succeeds and whether exact alarms are allowed.
class LocalNotifications {
public:
    using Notifications = std::vector<LocalNotification>;

    static LocalNotifications& Instance();

    // Reads the kept schedules and starts the delivery routine on the running engine.
    bool Initialize();
    bool initialized() const { return initialized_; }

    void SetBadge(int number);
    int badge() const { return badge_; }

    void ScheduleOneTime(int64_t seconds, LocalNotification notification);
    void ScheduleRepeating(engine::WallTime first, int64_t intervalSeconds, LocalNotification notification);
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    void CancelAll();
    bool CanScheduleExactAlarms() const;

    const Notifications& Scheduled() const { return scheduled_; }

    // Delivers every reminder whose time has come: one-time ones leave the list, repeating ones
    // move on by whole intervals past now. Nothing is delivered while notifications are off.
    void DeliverDue();
    // What a tap on a delivered reminder does.
    void Click(const LocalNotification& notification);

    std::function<void(const LocalNotification&)> onClicked;
    std::function<void(const Notifications&)> onReceived;
    std::function<void()> onStateChanged;

    // Forgets everything in memory (the file stays), as a new process would start.
    void ResetForTests();

    static std::string FilePath();

private:
    LocalNotifications() = default;
    void Load();
    void Save();
    void WriteIfPending();
    void Write() const;
    engine::Task DeliveryRoutine();
    // Real seconds until the earliest reminder falls due; infinity when none can.
    double SecondsUntilDue() const;
    void LookAgain() { lookAgain_.Set(); }

    Notifications scheduled_;
    int badge_ = 0;
    bool enabled_ = true;
    bool initialized_ = false;
    engine::Signal lookAgain_;
    // The node that runs the delivery routine and hears the app coming back to the front.
    engine::Node::Ref driver_;
    int clockListener_ = 0;
    bool savePending_ = false;
};

}  // namespace platform
