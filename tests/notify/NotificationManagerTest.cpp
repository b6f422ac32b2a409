/*
 * Drives the notification manager with option strings from a fake remote configuration, then
 * checks the reminders held by the local notification package and the events in the analytics log.
 * The fixture fixes the clock at kStart and starts analytics; StartWith sets the options, calls
 * Init with a setting callback and steps frames before the schedule is read. The package is a
 * singleton shared by the tests, so the fixture resets it before and after each one. Tests that
 * start the manager afresh in a loop also reset the singletons themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "analytics/AnalyticsManager.h"
#include "analytics/GaAnalytics.h"
#include "notify/FakeRemoteConfig.h"
#include "notify/NotificationManager.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "remoteconfig/ConfigTestEnv.h"
#include "remoteconfig/DefaultConfig.h"

using notify::NotificationManager;
using notify::VexaNotificationSetting;
using platform::LocalNotification;
using platform::LocalNotifications;

namespace {

// At 15:30 the hour 9 is already past and 21 is still ahead, so the daily cases can show that both
// begin on the next day.
constexpr engine::LocalDateTime kStart{2024, 6, 3, 15, 30, 0};

// Expected times go through FromLocal instead of being written out as numbers, so the checks of
// fireTime assume no time zone.
int64_t UnixOf(const engine::LocalDateTime& local) {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::FromLocal(local).time_since_epoch())
        .count();
}

class NotificationTest : public ConfigTestEnv {
protected:
    NotificationTest() {
        LocalNotifications::Instance().ResetForTests();
        // The clock must stand still before anything is scheduled, because fire times are compared
        // with kStart to the exact second.
        engine::SetNowForTests(kStart);
        StartAnalytics();
    }
    ~NotificationTest() override { LocalNotifications::Instance().ResetForTests(); }

    // Kept apart from the constructor because PackageRefusalsScheduleNothing needs it again after
    // it resets the singletons.
    static void StartAnalytics() {
        std::vector<std::unique_ptr<analytics::AnalyticsAbstract>> backEnds;
        backEnds.push_back(std::make_unique<analytics::GaAnalytics>());
        analytics::AnalyticsManager::Instance()->Init(std::move(backEnds));
    }

    // Starts reminders with this "notification" option string and the setting `on`.
    const LocalNotifications::Notifications& StartWith(const std::string& options, bool on = true) {
        StartAdConfig({{"notification", options}});
        NotificationManager::Instance()->Init([on] { return VexaNotificationSetting{on, ""}; });
        // The configuration becomes ready only after the next frame, so Init runs ahead of it and
        // the reminders appear while these frames pass.
        app->StepFrames(3);
        // Handed out by reference, so a caller has to read it before it resets the package or
        // schedules again.
        return LocalNotifications::Instance().Scheduled();
    }

    // Keeps the order and the repeats of the list, so comparing ids also checks the order and the
    // number of reminders.
    static std::vector<int> Ids(const LocalNotifications::Notifications& list) {
        std::vector<int> ids;
        for (const LocalNotification& n : list) {
            ids.push_back(n.id);
        }
        return ids;
    }

    static std::vector<std::string> NotificationEvents() {
        std::vector<std::string> ids;
        for (const auto& line : ReadLines("gameanalytics")) {
            // A line without an "id" yields an empty string, which fails the prefix test below
            // instead of throwing.
            const std::string id = line.value("id", "");
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (id.rfind("Notification:", 0) == 0) {
                ids.push_back(id);
            }
        }
        return ids;
    }
};

TEST_F(NotificationTest, DefaultsScheduleSixOneTimeRemindersWithTheirDelayAsId) {
    const auto& list = StartWith("exe=1;img=;open=;timespan=");
    // An empty timespan falls back to delays of 1, 3, 5, 15, 20 and 25 days, in seconds: 3 days is
    // 3 * 86400 = 259200.
    ASSERT_EQ(Ids(list), (std::vector<int>{86400, 259200, 432000, 1296000, 1728000, 2160000}));
    const NotificationManager& manager = *NotificationManager::Instance();
    for (const LocalNotification& n : list) {
        // The id doubles as the delay in seconds, so the reminder with id 86400 is due exactly one
        // day after kStart.
        EXPECT_EQ(n.fireTime, UnixOf(kStart) + n.id);
        EXPECT_EQ(n.repeatSeconds, 0);
        EXPECT_EQ(n.title, NotificationManager::APP_DISPLAY_NAME);
        // Which text a reminder gets is left open; it only has to be one of the manager's own.
        EXPECT_NE(std::find(manager.nofictionText.begin(), manager.nofictionText.end(), n.text),
                  manager.nofictionText.end());
        // Empty img and open options add no entry at all, rather than keys with empty values.
        EXPECT_TRUE(n.userData.empty());
    }
    EXPECT_TRUE(log.Contains("Init...NotificationManager Ready"));
    EXPECT_EQ(LocalNotifications::Instance().badge(), 0);
    EXPECT_EQ(NotificationEvents(), std::vector<std::string>{"Notification:NtfOn"});
}

TEST_F(NotificationTest, OneTimeDelaysSkipPartsThatAreNotIntegers) {
    // The parts are hours: 24 * 3600 = 86400 and 48 * 3600 = 172800. The bad part in the middle is
    // dropped without ending the list.
    EXPECT_EQ(Ids(StartWith("exe=1;timespan=24,abc,48")), (std::vector<int>{86400, 172800}));
}

// Zero and negative delays would fire at once, and hours past a year overflow the seconds.
TEST_F(NotificationTest, OutOfRangeDelaysAreLoggedAndSkipped) {
    // 600000 hours would be 2,160,000,000 seconds, above the 2,147,483,647 that a 32-bit int
    // holds. Only 24 is left.
    EXPECT_EQ(Ids(StartWith("exe=1;timespan=-5,0,600000,2147483647,24")), (std::vector<int>{86400}));
    EXPECT_TRUE(log.Contains("NotificationManager delay out of range, skipped: 600000"));
    EXPECT_TRUE(log.Contains("NotificationManager delay out of range, skipped: -5"));
}

// The package keeps its schedules between runs; each start replaces them.
TEST_F(NotificationTest, EveryStartReplacesTheRemindersOfTheLastOne) {
    const struct {
        const char* options;
        size_t kept;
    } cases[] = {{"exe=1;timespan=24,48", 2}, {"exe=2;timespan=9,21", 2}, {"exe=0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // Leaves two one-time reminders behind, so that each case has something to replace; with
        // exe=0 these two must disappear although nothing new is scheduled.
        StartWith("exe=1;timespan=24,48");
        for (int start = 0; start < 3; ++start) {
            // Both resets together act as a new process: memory is emptied while the package's
            // kept file stays. If starts added up, the first case would end with 2 + 3 * 2 = 8
            // reminders.
            data::Singletons::ResetForTests();
            LocalNotifications::Instance().ResetForTests();
            StartWith(c.options);
        }
        EXPECT_EQ(LocalNotifications::Instance().Scheduled().size(), c.kept);
    }
}

TEST_F(NotificationTest, TheShippedDefaultsScheduleTheSixReminders) {
    UseShippedAssets();
    remoteconfig::DefaultConfig shipped;
    shipped.Init();
    // The option string is read from the shipped defaults, so a change there that alters the
    // delays fails this test.
    EXPECT_EQ(Ids(StartWith(shipped.GetValue("notification"))),
              (std::vector<int>{86400, 259200, 432000, 1296000, 1728000, 2160000}));
}

TEST_F(NotificationTest, DailyRemindersStartTomorrowAtEachNewHour) {
    struct Case {
        std::string timespan;
        std::vector<int> hours;
    };
    // A part that is no number counts as 18, a repeated hour is used once, and 0, 25 and negative
    // hours give no reminder.
    const std::vector<Case> cases = {{"9,21", {9, 21}},      {"0,12", {12}}, {"x", {18}},   {"25", {}},
                                     {"9,9,21,21", {9, 21}}, {"", {}},       {"-5,9", {9}}, {"-100", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timespan);
        // The manager is called directly here, so the reminders of the previous case are removed
        // first to keep the counts apart.
        LocalNotifications::Instance().CancelAll();
        NotificationManager::Instance()->SetRepeatNotification(c.timespan, {});
        const auto& list = LocalNotifications::Instance().Scheduled();
        // An empty string gives one reminder exactly 24 hours from now, at 15:30 and not on a full
        // hour, so the hours column is not used for it.
        if (c.timespan.empty()) {
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0].fireTime, UnixOf(kStart) + 86400);
            continue;
        }
        ASSERT_EQ(list.size(), c.hours.size());
        for (size_t i = 0; i < list.size(); ++i) {
            // Daily reminders share the id 1 and the list keeps them side by side; only the fire
            // time tells them apart.
            EXPECT_EQ(list[i].id, 1);
            EXPECT_EQ(list[i].repeatSeconds, 86400);
            EXPECT_EQ(list[i].fireTime, UnixOf({2024, 6, 4, c.hours[i], 0, 0}));
        }
    }
}

TEST_F(NotificationTest, ModesAndUserData) {
    struct Case {
        std::string options;
        std::vector<int> ids;
        // Both numbers are in seconds and are not compared in the rows that expect no reminder.
        int64_t firstDelay;
        int64_t repeat;
        std::map<std::string, std::string> userData;
    };
    // exe selects the mode: 1 is one-time and 2 is daily, while 0 and 7 schedule nothing. 9001
    // gives four one-time reminders after 5 to 30 minutes, and 9002 repeats every 5 minutes.
    const std::vector<Case> cases = {
        {"exe=0;timespan=24", {}, 0, 0, {}},
        {"exe=7", {}, 0, 0, {}},
        {"exe=2;timespan=", {1}, 86400, 86400, {}},
        {"exe=9001", {300, 600, 1200, 1800}, 300, 0, {}},
        {"exe=9002", {1}, 300, 300, {}},
        {"exe=1;timespan=1;img=http://pic/a.png;open=", {3600}, 3600, 0, {{"image_url", "http://pic/a.png"}}},
        {"exe=1;timespan=1;img=p;open=o", {3600}, 3600, 0, {{"image_url", "p"}, {"open_url", "o"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        data::Singletons::ResetForTests();
        LocalNotifications::Instance().ResetForTests();
        // The reset empties only the memory, so reminders in the kept file have to be cancelled as
        // well before the next case.
        LocalNotifications::Instance().CancelAll();
        const auto& list = StartWith(c.options);
        ASSERT_EQ(Ids(list), c.ids);
        if (!list.empty()) {
            EXPECT_EQ(list[0].fireTime, UnixOf(kStart) + c.firstDelay);
            EXPECT_EQ(list[0].repeatSeconds, c.repeat);
            EXPECT_EQ(list[0].userData, c.userData);
        }
    }
}

TEST_F(NotificationTest, SettingOffSchedulesNothingAndReportsNtfOff) {
    EXPECT_TRUE(StartWith("exe=1", false).empty());
    EXPECT_EQ(NotificationEvents(), std::vector<std::string>{"Notification:NtfOff"});
}

TEST_F(NotificationTest, SwitchOffCancelsAndSwitchOnReschedules) {
    // The callback below captures this by reference, so each step changes it before calling
    // SetNotificationsEnabled to keep the setting and the call in agreement.
    bool on = true;
    StartAdConfig({{"notification", "exe=1;timespan=24,48"}});
    NotificationManager& manager = *NotificationManager::Instance();
    manager.Init([&on] { return VexaNotificationSetting{on, "Come back"}; });
    app->StepFrames(3);
    ASSERT_EQ(LocalNotifications::Instance().Scheduled().size(), 2u);
    // A text in the setting takes the place of the manager's own texts.
    EXPECT_EQ(LocalNotifications::Instance().Scheduled()[0].text, "Come back");

    on = false;
    manager.SetNotificationsEnabled(false);
    app->StepFrames(3);
    EXPECT_TRUE(LocalNotifications::Instance().Scheduled().empty());
    EXPECT_FALSE(LocalNotifications::Instance().enabled());

    on = true;
    manager.SetNotificationsEnabled(true);
    app->StepFrames(3);
    EXPECT_EQ(LocalNotifications::Instance().Scheduled().size(), 2u);
    // Init reports the first state and each switch adds one more event, in order.
    EXPECT_EQ(NotificationEvents(),
              (std::vector<std::string>{"Notification:NtfOn", "Notification:NtfOff", "Notification:NtfOn"}));
}

TEST_F(NotificationTest, PackageRefusalsScheduleNothing) {
    struct Case {
        std::string settings;
        bool ready;
        std::string logLine;
    };
    // A failed initialization leaves the manager not ready. Refused exact alarms leave it ready,
    // but it still schedules nothing.
    const std::vector<Case> cases = {
        {R"({"notifications": {"initialize_succeeds": false}})", false, "Init...NotificationManager Failed!"},
        {R"({"notifications": {"exact_alarms_allowed": false}})", true,
         "NotificationManager alarmState:False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        data::Singletons::ResetForTests();
        LocalNotifications::Instance().ResetForTests();
        StartAnalytics();
        // Has to be written before StartWith, since the refusal is expected during that start.
        WritePersistent("platform.json", c.settings);
        EXPECT_TRUE(StartWith("exe=1").empty());
        EXPECT_EQ(NotificationManager::Instance()->ready, c.ready);
        EXPECT_TRUE(log.Contains(c.logLine));
        // Switching notifications on by hand must not get past either refusal.
        NotificationManager::Instance()->SetNotificationsEnabled(true);
        app->StepFrames(3);
        EXPECT_TRUE(LocalNotifications::Instance().Scheduled().empty());
    }
    const std::vector<std::string> events = NotificationEvents();
    // The event is searched for among the others because this list is read once, after both cases
    // have run.
    EXPECT_NE(std::find(events.begin(), events.end(), "Notification:InitFailed"), events.end());
}

TEST_F(NotificationTest, WaitsForTheAdConfiguration) {
    // A null setting callback is accepted, and Init may come long before the ad configuration
    // starts. The reminder appears once the options arrive: 2 hours is 7200 seconds.
    NotificationManager::Instance()->Init(nullptr);
    app->RunFor(2);
    EXPECT_TRUE(LocalNotifications::Instance().Scheduled().empty());
    StartAdConfig({{"notification", "exe=1;timespan=2"}});
    app->StepFrames(10);
    EXPECT_EQ(Ids(LocalNotifications::Instance().Scheduled()), std::vector<int>{7200});
}

}  // namespace
