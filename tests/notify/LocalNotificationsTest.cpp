#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>
#include "engine/Resources.h"
#include "platform/files/Files.h"

#include "platform/services/notifications/LocalNotifications.h"
#include "remoteconfig/ConfigTestEnv.h"

using platform::LocalNotification;
using platform::LocalNotifications;

namespace {

constexpr engine::LocalDateTime kStart{2024, 6, 3, 15, 30, 0};

class LocalNotificationsTest : public ConfigTestEnv {
protected:
    LocalNotificationsTest() {
        // kStart plus wallOffset seconds; a change of wallOffset is a move nobody announces.
        engine::SetNow([this] { return engine::FromLocal(kStart) + std::chrono::seconds(wallOffset); });
        Restart();
    }
    ~LocalNotificationsTest() override {
        package().ResetForTests();
        engine::SetNow({});
    }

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
    int wallOffset = 0;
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
    // Looking with nothing due leaves the reminders as they are.
    package().DeliverDue();
    ASSERT_EQ(package().Scheduled().size(), 2u);
    EXPECT_EQ(package().Scheduled()[0].title, "Title");
    EXPECT_EQ(package().Scheduled()[1].text, "Text 500");
}

TEST_F(LocalNotificationsTest, TheRoutineSleepsUntilTheEarliestDueTimeAndLooksAgainOnEveryChange) {
    // The wall clock runs with the loop's clock, as it does in a real run.
    const platform::VirtualWallClock clock(app->platform(), engine::FromLocal(kStart));
    ASSERT_TRUE(package().Initialize());
    package().ScheduleOneTime(600, Note(600));
    // Nothing asks for a frame before the reminder is due: a handful of frames, not one a second.
    EXPECT_LE(app->RunIdleAware(599), 3);
    EXPECT_TRUE(received.empty());
    app->RunIdleAware(1.5);
    EXPECT_EQ(received, std::vector<int>{600});

    // A reminder scheduled while the routine sleeps for good is still seen.
    received.clear();
    EXPECT_LE(app->RunIdleAware(1000), 2);
    package().ScheduleOneTime(30, Note(30));
    app->RunIdleAware(31);
    EXPECT_EQ(received, std::vector<int>{30});

    // A cancelled one is not delivered; one due while notifications are off comes when they are
    // switched back on.
    received.clear();
    package().ScheduleOneTime(10, Note(10));
    package().CancelAll();
    package().ScheduleOneTime(20, Note(20));
    package().SetEnabled(false);
    app->RunIdleAware(30);
    EXPECT_TRUE(received.empty());
    package().SetEnabled(true);
    app->StepFrames(2);
    EXPECT_EQ(received, std::vector<int>{20});
}

TEST_F(LocalNotificationsTest, TheAppComingBackToTheFrontLooksAgain) {
    ASSERT_TRUE(package().Initialize());
    package().ScheduleOneTime(60, Note(60));
    app->RunIdleAware(5);
    // The wall clock moved on while the loop's clock did not and nobody set it, as across a
    // sleep of the device.
    wallOffset = 100;
    app->RunIdleAware(5);
    EXPECT_TRUE(received.empty());
    app->platform().Queue({engine::InputKind::Pause});
    app->Step();
    app->platform().Queue({engine::InputKind::Resume});
    app->StepFrames(2);
    EXPECT_EQ(received, std::vector<int>{60});
}

TEST_F(LocalNotificationsTest, TheChangesOfAFrameAreWrittenOnceOnTheNextAndWhenTheLoopEnds) {
    ASSERT_TRUE(package().Initialize());
    app->Step();
    const auto kept = [] {
        const auto text = platform::ReadFile(LocalNotifications::FilePath());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    };
    package().SetBadge(2);
    for (const int id : {1, 2, 3}) {
        package().ScheduleOneTime(100 * id, Note(id));
    }
    EXPECT_TRUE(kept().is_null()) << "nothing is written within the frame";
    app->Step();
    EXPECT_EQ(kept()["badge"], 2);
    EXPECT_EQ(kept()["scheduled"].size(), 3u);

    // A change in the last frame of the run is written as the loop ends.
    package().SetBadge(5);
    app.reset();
    EXPECT_EQ(kept()["badge"], 5);
}

TEST_F(LocalNotificationsTest, StaleTemporaryFilesOfKilledWritesGoAtStart) {
    WritePersistent("notifications.json.tmp-Ab12Cd", "{\"sched");
    const std::string temp = engine::GetResources().PersistentPath("notifications.json.tmp-Ab12Cd");
    std::filesystem::last_write_time(temp,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    ASSERT_TRUE(package().Initialize());
    EXPECT_FALSE(std::filesystem::exists(temp));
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
