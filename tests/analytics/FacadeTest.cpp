/*
 * Drives the analytics facade through direct calls and bus messages, then reads the records of
 * both back ends to see what each one kept. An event can end as a colon-joined design id on one
 * side and as a name with parameters on the other, or reach only one of them. Further tests cover
 * custom dimensions across a restart and play-time milestones. Events sent before the facade is
 * started leave no record.
 */
#include <gtest/gtest.h>

#include "adtypes/AdMessages.h"
#include "analytics/AnalyticsTestEnv.h"
#include "data/VexaPlayerPrefs.h"

using analytics::AnalyticsManager;
using Mode = AnalyticsManager::Mode;
using nlohmann::json;

namespace {

class FacadeTest : public AnalyticsTestEnv {};

TEST_F(FacadeTest, EventsReachTheBackEndsByTheirRules) {
    int inits = 0;
    app->engine().bus().AddListener(AnalyticsManager::MESSAGE_ANALYTICS_INIT,
                                    std::function<void()>([&inits] { ++inits; }));
    AnalyticsManager& facade = *AnalyticsManager::Instance();
    facade.OnEvent("BeforeInit");
    StartFacade();
    // The second start must neither send the init message again nor double the back ends, since
    // each event below is expected once.
    StartFacade();
    EXPECT_EQ(inits, 1);

    facade.OnEvent("Plain");
    // This name is kept whole as a design id but has no record on the Firebase side, where the
    // entry after Plain is Choice.
    facade.OnEvent("Name:With:Colons");
    facade.OnEvent("Choice", std::string("On"));
    // The design id takes the name plus four values, Five:1:3:4:5, so b and f are missing from it,
    // while Firebase still gets all six parameters.
    facade.OnEvent("Five", AnalyticsManager::Values{
                               {"a", "1"}, {"b", ""}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}});
    facade.OnEvent("Empty", AnalyticsManager::Values{});
    facade.OnEvent("Score", 2.5f);
    facade.OnEvent("FirebaseOnly", Mode::Firebase);
    facade.OnAdRecommendEvent("AD_RECOMMEND_ICON", "com.maker.game");

    EXPECT_EQ(DesignIds(), (std::vector<std::string>{"Plain", "Name:With:Colons", "Choice:On", "Five:1:3:4:5",
                                                     "Score", "AD_RECOMMEND_ICON:commakergame"}));
    const auto firebase = ReadLines("firebase");
    ASSERT_EQ(firebase.size(), 6u);
    EXPECT_EQ(firebase[0], (json{{"event", "Plain"}, {"params", json::object()}}));
    EXPECT_EQ(firebase[1], (json{{"event", "Choice"}, {"params", {{"Choice", "On"}}}}));
    EXPECT_EQ(firebase[2]["params"].size(), 6u);
    EXPECT_EQ(firebase[3], (json{{"event", "Score"}, {"params", {{"Score", 2.5}}}}));
    EXPECT_EQ(firebase[4]["event"], "FirebaseOnly");
    EXPECT_EQ(firebase[5],
              (json{{"event", "AD_RECOMMEND_ICON"}, {"params", {{"AD_RECOMMEND_ICON", "commakergame"}}}}));
    EXPECT_TRUE(log.Contains("OnEvent values is empty, eventName: Empty"));
}

TEST_F(FacadeTest, AdEventsAndErrorsFromTheBus) {
    StartFacade();
    auto& bus = app->engine().bus();
    bus.Broadcast(ads::AdMessages::MESSAGE_ADSDK_EVENT, std::string("admob"),
                  ads::AdEvent::interstitial_opened);
    bus.Broadcast(ads::AdMessages::MESSAGE_ADSDK_EVENT, std::string("admob2"), ads::AdEvent::banner_show);
    bus.Broadcast(ads::AdMessages::MESSAGE_ADSDK_EVENT, std::string("admob"),
                  ads::AdEvent::rewardvideo_finished);
    // Cleared so that the count below covers this one broadcast: closing is logged but adds no
    // event.
    log.lines.clear();
    bus.Broadcast(ads::AdMessages::MESSAGE_ADSDK_EVENT, std::string("admob"),
                  ads::AdEvent::interstitial_closed);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("OnAdEvent : interstitial_closed"));
    bus.Broadcast(ads::AdMessages::MESSAGE_ADSDK_ERROR_EVENT, ads::AdSdkError::fetch_remoteconfig_error);
    bus.Broadcast(ads::AdMessages::MESSAGE_ADSDK_ERROR_EVENT, ads::AdSdkError::rewardvideo_show_nofill);
    bus.Broadcast(ads::AdMessages::MESSAGE_ADSDK_ERROR_EVENT, ads::AdSdkError::rewardinti_show_nofill);

    EXPECT_EQ(DesignIds(),
              (std::vector<std::string>{"ADInterstitial:Open:admob", "ADBanner:Open:admob2",
                                        "ADRewardVideo:Finished:admob", "SdkError:Remoteconfig_Fetch",
                                        "SdkError:ShowRewardVideo_Nofill"}));
    const auto firebase = ReadLines("firebase");
    // Five design ids face three Firebase records here. In the first, the action becomes a
    // parameter key, so ADInterstitial:Open:admob turns into the event ADInterstitial with Open
    // set to admob.
    ASSERT_EQ(firebase.size(), 3u);
    EXPECT_EQ(firebase[0], (json{{"event", "ADInterstitial"}, {"params", {{"Open", "admob"}}}}));
}

TEST_F(FacadeTest, UnusableAppServicesSilenceTheFirebaseBackEnd) {
    // Set before the start, so the services are already unusable when the back ends come up; the
    // other back end must go on recording.
    remoteconfig::SetFirebaseReady(false);
    StartFacade();
    AnalyticsManager::Instance()->OnEvent("Plain");
    EXPECT_TRUE(ReadLines("firebase").empty());
    EXPECT_EQ(DesignIds(), std::vector<std::string>{"Plain"});
}

TEST_F(FacadeTest, CustomDimensionsAreStoredOnceAndRestoredAtTheNextStart) {
    StartFacade();
    AnalyticsManager& facade = *AnalyticsManager::Instance();
    facade.SetCustomDimension01("Game_Complete_5", true);
    facade.SetCustomDimension01("Game_Complete_5", true);
    // With false the value is not stored, so slot 2 is also absent after the restart. The repeated
    // slot 1 value is stored once.
    facade.SetCustomDimension02("transient", false);
    facade.SetCustomDimension03("third", true);
    const auto stored =
        data::VexaPlayerPrefs::LoadFromJson<analytics::GaCustomDimension>("Vexa_CustomDimension");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->customDimension01, std::vector<std::string>{"Game_Complete_5"});
    EXPECT_TRUE(stored->customDimension02.empty());
    EXPECT_EQ(stored->customDimension03, std::vector<std::string>{"third"});

    app.reset();
    data::Singletons::ResetForTests();
    ReopenStore();
    // Old records are removed so that the dimensions read below can only come from the new start.
    platform::RemoveFile(platform::AnalyticsLinesPath("gameanalytics"));
    app = std::make_unique<platform::HeadlessApp>();
    StartFacade();
    std::vector<json> dimensions;
    for (const auto& line : ReadLines("gameanalytics")) {
        if (line["type"] == "dimension") {
            dimensions.push_back(line);
        }
    }
    EXPECT_EQ(dimensions,
              (std::vector<json>{{{"type", "dimension"}, {"slot", 1}, {"value", "Game_Complete_5"}},
                                 {{"type", "dimension"}, {"slot", 3}, {"value", "third"}}}));
}

TEST_F(FacadeTest, PlayTimeMilestonesOncePerRun) {
    StartFacade();
    AnalyticsManager& facade = *AnalyticsManager::Instance();
    // 1199 seconds stay just under the 20 minute mark of 1200, and two more reach 1201.
    app->Step(1199);
    facade.LogGameTimeSpan();
    app->Step(2);
    facade.LogGameTimeSpan();
    facade.OnApplicationPause(true);
    facade.OnApplicationPause(false);
    facade.LogGameTimeSpan();
    // The total is now 2501 seconds, past both 1800 and 2400, so two milestones follow from one
    // jump. The first one must not be repeated after the pause.
    app->Step(1300);
    facade.LogGameTimeSpan();
    EXPECT_EQ(DesignIds(),
              (std::vector<std::string>{"GameTimeMore20Min", "GameTimeMore30Min", "GameTimeMore40Min"}));
}

}  // namespace
