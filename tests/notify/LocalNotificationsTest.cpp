#include <gtest/gtest.h>

#include "platform/services/notifications/LocalNotifications.h"
#include "remoteconfig/ConfigTestEnv.h"

using platform::LocalNotification;
using platform::LocalNotifications;

namespace {

constexpr engine::LocalDateTime kStart{2024, 6, 3, 15, 30, 0};

class LocalNotificationsTest : public ConfigTestEnv {
protected:
    LocalNotificationsTest() {
        engine::SetNowForTests(kStart);
        Restart();
    }
    ~LocalNotificationsTest() override { package().ResetForTests(); }

    // A new process: nothing in memory, the kept file stays.
    void Restart() {
        package().ResetForTests();
        package().onReceived = [this](const LocalNotifications::Notifications& due) {
            for (const LocalNotification& n : due) {
                received.push_back(n.id);
            }
        };
    }

    static LocalNotifications& package() { return LocalNotifications::Instance(); }
    static LocalNotification Note(int id) {
        return {id, "Title", "Text " + std::to_string(id), 0, 0, {{"k", "v"}}};
    }
    static void SetClock(int secondsAfterStart) {
        engine::SetNow([secondsAfterStart] {
            return engine::FromLocal(kStart) + std::chrono::seconds(secondsAfterStart);
        });
    }

    std::vector<int> received;
};

TEST_F(LocalNotificationsTest, DueRemindersAreDeliveredWhileTheGameRuns) {
    ASSERT_TRUE(package().Initialize());
    package().ScheduleOneTime(60, Note(60));
    package().ScheduleRepeating(engine::FromLocal(kStart) + std::chrono::seconds(30), 100, Note(1));
    package().ScheduleOneTime(500, Note(500));

    SetClock(130);
    app->RunFor(1.5);
    EXPECT_EQ(received, (std::vector<int>{60, 1}));
    ASSERT_EQ(package().Scheduled().size(), 2u);
    // The repeating one moved on by whole intervals past now.
    const int64_t start =
        std::chrono::duration_cast<std::chrono::seconds>(engine::FromLocal(kStart).time_since_epoch())
            .count();
    EXPECT_EQ(package().Scheduled()[0].fireTime, start + 230);
    EXPECT_EQ(package().Scheduled()[1].id, 500);
    EXPECT_TRUE(log.Contains("Local notification #60: Title - Text 60"));

    received.clear();
    app->RunFor(1.5);
    EXPECT_TRUE(received.empty());
}

TEST_F(LocalNotificationsTest, SchedulesOutliveTheRunAndNothingIsDeliveredWhileOff) {
    package().ScheduleOneTime(60, Note(60));
    package().SetEnabled(false);
    Restart();
    ASSERT_TRUE(package().Initialize());
    ASSERT_EQ(package().Scheduled().size(), 1u);
    EXPECT_EQ(package().Scheduled()[0].userData.at("k"), "v");
    EXPECT_FALSE(package().enabled());

    SetClock(100);
    package().DeliverDue();
    EXPECT_TRUE(received.empty());
    package().SetEnabled(true);
    package().DeliverDue();
    EXPECT_EQ(received, std::vector<int>{60});
}

TEST_F(LocalNotificationsTest, UnreadableFileStartsEmpty) {
    for (const std::string text : {"not json", R"({"scheduled": [{"id": "x", "fire_time": 5}, 7]})"}) {
        Restart();
        WritePersistent("notifications.json", text);
        ASSERT_TRUE(package().Initialize());
        EXPECT_TRUE(package().Scheduled().empty()) << text;
    }
}

}  // namespace
