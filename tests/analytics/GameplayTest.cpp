/*
 * Plays games through the gameplay analytics and checks level keys, milestones, return days, the
 * win-rate report and paid impressions. A run begins with Start, games are won with Win, and the
 * recorded ids are filtered afterwards. Runs within one test share the store and the records, so a
 * list read late covers earlier runs as well. Stored statistics and the faked clock decide which
 * milestones are due, so they are set before the calls that depend on them.
 */
#include <gtest/gtest.h>

#include "adtypes/AdMessages.h"
#include "analytics/AnalyticsTestEnv.h"
#include "analytics/SolitaireAnalyics.h"
#include "analytics/VexaAppsFlyer.h"
#include "analytics/VexaGameAnalytics.h"
#include "data/DataStatistics.h"
#include "data/VexaPlayerPrefs.h"

using analytics::SolitaireAnalyics;

namespace {

class GameplayTest : public AnalyticsTestEnv {
protected:
    GameplayTest() { engine::SetNowForTests({2024, 6, 1, 10, 0, 0}); }

    // A new run of the app: fresh holders on the same store, the facade started.
    SolitaireAnalyics& Start() {
        // The old app goes before the singletons are reset, and the next one is built on fresh
        // ones. A reference from an earlier call belongs to the former run, so callers take the
        // returned one or ask Instance again.
        app.reset();
        data::Singletons::ResetForTests();
        app = std::make_unique<platform::HeadlessApp>();
        SolitaireAnalyics& gameplay = *SolitaireAnalyics::Instance();
        gameplay.Init();
        StartFacade();
        return gameplay;
    }

    // Plays and wins one draw-one game.
    void Win(SolitaireAnalyics& gameplay) {
        gameplay.LevelStart();
        data::DataStatistics::Instance()->WinBattle(false, 100, 80, 200);
        gameplay.LevelComplete(100);
    }

    static std::vector<std::string> Milestones() {
        std::vector<std::string> found;
        for (const std::string& id : DesignIds()) {
            if (id.rfind("Game_Complete", 0) == 0 || id.rfind("First_Game", 0) == 0 ||
                id.find("_login") != std::string::npos) {
                found.push_back(id);
            }
        }
        return found;
    }
};

TEST_F(GameplayTest, LevelKeys) {
    struct Case {
        int level;
        int difficulty;
        bool daily;
        bool easy;
        const char* group;
    };
    // The daily and easy flags pick the word in front, and the difficulty is the number after it.
    for (const Case& c : {Case{500, 2, false, false, "Main_2_01"}, Case{501, 2, false, false, "Main_2_02"},
                          Case{1000, 2, false, false, "Main_2_03"}, Case{731, 2, true, false, "Daily_2_02"},
                          Case{3, 1, false, true, "Easy_1_01"}}) {
        EXPECT_EQ(SolitaireAnalyics::LevelGroupKey(c.level, c.difficulty, c.daily, c.easy), c.group)
            << c.level;
    }
    // The index is padded to five digits: 7 becomes L00007 and 731 becomes L00731.
    EXPECT_EQ(SolitaireAnalyics::LevelIndexKey(7), "L00007");

    SolitaireAnalyics& gameplay = Start();
    gameplay.SetLevelInfo(731, false, 2);
    gameplay.UseMagicWand();
    gameplay.LevelReplay();
    EXPECT_EQ(DesignIds().front(), "RSMagicWand:SinkGame:Main_2_02:L00731");
    // Read right after the replay, while its record is still the last: a replay closes the level
    // as failed.
    const auto progression = ReadLines("gameanalytics").back();
    EXPECT_EQ(progression, (nlohmann::json{{"type", "progression"},
                                           {"status", "fail"},
                                           {"progression01", "Main_2_02"},
                                           {"progression02", "L00731"}}));
    gameplay.LevelStart();
    gameplay.LevelComplete(100);
    std::vector<std::string> levelEvents;
    for (const std::string& id : DesignIds()) {
        if (id.rfind("Level_", 0) == 0) {
            levelEvents.push_back(id);
        }
    }
    EXPECT_EQ(levelEvents, (std::vector<std::string>{"Level_Replay", "Level_Start", "Level_Complete"}));
    EXPECT_EQ(Start().levelCode, 731);
}

TEST_F(GameplayTest, GameMilestonesOncePerInstallation) {
    SolitaireAnalyics& gameplay = Start();
    app->engine().scene().CreateChild("af")->AddComponent<analytics::VexaAppsFlyer>();
    app->Step();
    for (int game = 1; game <= 4; ++game) {
        Win(gameplay);
    }
    SolitaireAnalyics& again = Start();
    // Four wins before the restart and one after it make five, so Game_Complete_5 shows that the
    // count is kept between runs. The fourth win has no milestone.
    Win(again);
    EXPECT_EQ(Milestones(),
              (std::vector<std::string>{"First_Game_Start", "First_Game_Complete", "Game_Complete_2",
                                        "Game_Complete_3", "Game_Complete_5"}));
    EXPECT_EQ(data::VexaPlayerPrefs::LoadFromJson<analytics::GaCustomDimension>("Vexa_CustomDimension")
                  ->customDimension01,
              std::vector<std::string>{"Game_Complete_5"});
    std::vector<std::string> attributed;
    for (const auto& line : ReadLines("appsflyer")) {
        if (line["type"] == "event") {
            attributed.push_back(line["event"]);
        }
    }
    EXPECT_EQ(attributed, (std::vector<std::string>{"first_game_start", "first_game_complete"}));
}

TEST_F(GameplayTest, PlayerWithEarlierGamesSendsNoFirstGameMilestones) {
    // The loss is entered before Start resets the singletons, so the new run can know of it only
    // through the store. After it, even a second win sends no Game_Complete_2.
    data::DataStatistics::Instance()->LoseBattle(false);
    SolitaireAnalyics& gameplay = Start();
    EXPECT_FALSE(gameplay.isFirstPlayer);
    Win(gameplay);
    Win(gameplay);
    EXPECT_TRUE(Milestones().empty());
}

TEST_F(GameplayTest, AStoredFirstGameTimeNoClockCanHoldCountsFromNow) {
    engine::SetNowForTests({2024, 6, 4, 9, 0, 0});
    for (const char* stored : {"99999999999999", "-99999999999999", "9300000000"}) {
        data::VexaPlayerPrefs::SaveString("FirstGameLogin", stored);
        // The field is filled during construction, so the text has to be stored first. Read as
        // seconds, 9300000000 would be 9.3e18 nanoseconds, just above the signed 64-bit limit of
        // about 9.22e18.
        EXPECT_EQ(analytics::VexaGameAnalytics().firstGameLogin, engine::Now()) << stored;
    }
}

TEST_F(GameplayTest, ReturnDaysAndDailyActivity) {
    SolitaireAnalyics& gameplay = Start();
    // Eleven starts in a day send Daily_NewGame_More10 just once, and the run on a later day
    // begins from 0 again.
    for (int game = 0; game < 11; ++game) {
        gameplay.LevelStart();
    }
    engine::SetNowForTests({2024, 6, 4, 9, 0, 0});
    // The first run was on June 1 at 10:00 and this is June 4 at 9:00: only 71 hours have passed,
    // but calendar days count, so this is day 4.
    gameplay.OnApplicationPause(false);
    engine::SetNowForTests({2024, 6, 9, 9, 0, 0});
    // June 9 is day 9 and still earns day7_login, with the real day as its value; the resume that
    // evening must not send it again.
    Start();
    engine::SetNowForTests({2024, 6, 9, 20, 0, 0});
    SolitaireAnalyics::Instance()->OnApplicationPause(false);

    std::vector<nlohmann::json> days;
    for (const auto& line : ReadLines("gameanalytics")) {
        if (line["type"] == "design" && line["id"].get<std::string>().find("_login") != std::string::npos) {
            days.push_back(line);
        }
    }
    EXPECT_EQ(days,
              (std::vector<nlohmann::json>{{{"type", "design"}, {"id", "day4_login"}, {"value", 4.0}},
                                           {{"type", "design"}, {"id", "day7_login"}, {"value", 9.0}}}));
    const auto ids = DesignIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "Daily_NewGame_More10"), 1);
    EXPECT_EQ(SolitaireAnalyics::Instance()->dailyNewGame, 0);
}

TEST_F(GameplayTest, WinRateReportFollowsItsOptions) {
    SolitaireAnalyics& gameplay = Start();
    gameplay.SetWinRateConfig(remoteconfig::ParseOptions("rate=60;on=1;play_times=10"));
    for (int game = 1; game <= 30; ++game) {
        Win(gameplay);
        const auto ids = DesignIds();
        // Each tenth game reports, except the first: the formula gives 1 - 1 = 0 at game 10, 2 - 1
        // = 1 at game 20 and 3 - 1 = 2 at game 30.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "HitWinRate"), game / 10 - (game >= 10 ? 1 : 0)) << game;
    }
    // Options without the on key leave the report switched on, and the win that follows must run
    // through with play_times at 0.
    gameplay.SetWinRateConfig(remoteconfig::ParseOptions("play_times=0"));
    EXPECT_TRUE(gameplay.sentWinRateOn);
    Win(gameplay);
    gameplay.SetWinRateConfig(remoteconfig::ParseOptions("on=0"));
    EXPECT_FALSE(gameplay.sentWinRateOn);
}

TEST_F(GameplayTest, PaidImpressionsOnlyWhenSwitchedOn) {
    SolitaireAnalyics& gameplay = Start();
    ads::AdPaidInfo paid{0.002, "USD", "", "", "banner", "unit-b"};
    // Sent while tracking is off, so the single record expected below comes from the second
    // broadcast.
    app->engine().bus().Broadcast(ads::AdMessages::Msg_AdAdmob_OnPaidInfoEvent, paid);
    gameplay.SetTrackAdImpEvent(true);
    app->engine().bus().Broadcast(ads::AdMessages::Msg_AdAdmob_OnPaidInfoEvent, paid);
    const auto lines = ReadLines("firebase");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"event", "ad_impression"},
                                        {"params",
                                         {{"ad_platform", "Admob"},
                                          {"ad_source", "No Ad Source"},
                                          {"ad_format", "banner"},
                                          {"ad_unit_name", "unit-b"},
                                          {"currency", "USD"},
                                          {"value", 0.002}}}}));
}

}  // namespace
