/*
 * Checks the ad funnel events as exact text, from SDK start to reward, and the attribution records
 * kept apart from them. The fixture fixes the clock and fills one ad response, which the first
 * test passes to the message functions and changes between calls. Those functions reach the
 * Firebase records without the facade being started. Events that lack a loaded adapter, or come
 * while the services are not ready, must leave nothing behind.
 */
#include <gtest/gtest.h>

#include "adtypes/AdMessages.h"
#include "analytics/AnalyticsTestEnv.h"
#include "analytics/HalberdManager.h"
#include "analytics/HalberdMsg.h"
#include "analytics/VexaAppsFlyer.h"
#include "util/TimerUtils.h"

namespace msg = analytics::HalberdMsg;
using nlohmann::ordered_json;

namespace {

class FunnelTest : public AnalyticsTestEnv {
protected:
    FunnelTest() {
        engine::SetNowForTests({2024, 6, 1, 12, 0, 0});
        analytics::HalberdManager::Instance()->Init();
        info.responseId = "resp-1";
        info.loadedAdapter =
            ads::AdapterResponseInfo{"Local Network", "local-instance", "LocalAdapter", 120, {}};
    }

    // The logged events as "name params" texts, parameters in their order.
    static std::vector<std::string> Logged() {
        std::vector<std::string> lines;
        std::istringstream in(platform::ReadFile(platform::AnalyticsLinesPath("firebase")).value_or(""));
        for (std::string line; std::getline(in, line);) {
            // Plain nlohmann json sorts its keys, which would hide the parameter order;
            // ordered_json keeps it as written, so the comparison covers the order too.
            const ordered_json event = ordered_json::parse(line);
            lines.push_back(event["event"].get<std::string>() + " " + event["params"].dump());
        }
        return lines;
    }

    ads::AdResponseInfo info;
};

TEST_F(FunnelTest, ParameterListsOfEveryStep) {
    // The amount is in millionths: 1500000 is reported as ad_value 1.5.
    const ads::AdValue paid{1500000, "USD"};
    msg::SendSdkInitStart();
    msg::SendAdReqMsg(msg::AdFormat_Inti);
    msg::SendIntiAdLoadMsg("unit-f", &info, nullptr);
    // The error code is passed as text and adds an error_code parameter; the next call, without
    // it, leaves the key out altogether.
    msg::SendAdShowMsg("unit-f", msg::AdFormat_Inti, "3");
    msg::SendAdShowMsg("unit-f", msg::AdFormat_Inti);
    msg::SendAdClickMsg("unit-f", msg::AdFormat_Inti, &info, &paid);
    // A start time 12 before now gives ad_duration 12. The next call passes 0 as the start and
    // must report 0, not the whole time stamp.
    msg::SendAdCloseMsg("unit-f", msg::AdFormat_Inti, &info, util::TimerUtils::GetTimeStamp() - 12);
    msg::SendAdCloseMsg("unit-f", msg::AdFormat_Inti, &info, 0);
    msg::SendAdRewardedMsg("unit-v", msg::AdFormat_Rewarded, &info, &paid);
    msg::SendAdImpressionRevenueMsg("unit-v", msg::AdFormat_Rewarded, &info, 1.5, "USD");
    // From here on the shared response differs: the group name adds mediation_group at the end of
    // the revenue event, and the adapter's code 7 turns up in the failed load below.
    info.extras["mediation_group_name"] = "group-a";
    info.loadedAdapter->errorCode = 7;
    info.loadedAdapter->adSourceName = "";
    msg::SendAdImpressionRevenueMsg("unit-b", msg::AdFormat_Banner, &info, 0.25, "EUR");
    // With neither response nor error there is nothing to report, so this call adds no line.
    msg::SendBannerAdLoadMsg("unit-b", nullptr, nullptr);
    // The failed load reports 7, the code of the adapter inside the response, not the 3 of the
    // error itself.
    const ads::AdError error{3, "no fill", info};
    msg::SendBannerAdLoadMsg("unit-b", nullptr, &error);
    analytics::HalberdManager::Instance()->AdEnterScreen("game_start", "interstitial");
    analytics::HalberdManager::Instance()->AdRewardedCancelWatch();

    EXPECT_EQ(
        Logged(),
        (std::vector<std::string>{
            R"(admob_sdk_init_start {"flow_seq":"01"})",
            R"(admob_ad_request {"flow_seq":"03","ad_format":"interstitial"})",
            R"(admob_ad_load {"flow_seq":"04","ad_format":"interstitial","ad_unit":"unit-f","ad_source":"Local Network","ad_response_id":"resp-1","latency":120})",
            R"(admob_ad_show {"flow_seq":"10","ad_format":"interstitial","ad_unit":"unit-f","error_code":"3"})",
            R"(admob_ad_show {"flow_seq":"10","ad_format":"interstitial","ad_unit":"unit-f"})",
            R"(admob_ad_click {"flow_seq":"11","ad_source":"Local Network","ad_response_id":"resp-1","ad_format":"interstitial","ad_unit":"unit-f","ad_value":1.5})",
            R"(admob_ad_close {"flow_seq":"12","ad_source":"Local Network","ad_response_id":"resp-1","ad_format":"interstitial","ad_unit":"unit-f","ad_duration":12})",
            R"(admob_ad_close {"flow_seq":"12","ad_source":"Local Network","ad_response_id":"resp-1","ad_format":"interstitial","ad_unit":"unit-f","ad_duration":0})",
            R"(admob_reward_earn {"flow_seq":"13","ad_source":"Local Network","ad_response_id":"resp-1","ad_format":"reward_video","ad_unit":"unit-v","ad_value":1.5,"currency":"USD"})",
            R"(ad_impression_revenue {"ad_network":"local-instance","ad_source_instance":"local-instance","ad_format":"reward_video","ad_unit":"unit-v","value":1.5,"currency":"USD"})",
            R"(ad_impression_revenue {"ad_network":"local-instance","ad_source_instance":"local-instance","ad_format":"banner","ad_unit":"unit-b","value":0.25,"currency":"EUR","mediation_group":"group-a"})",
            R"(admob_ad_load {"flow_seq":"04","ad_format":"banner","ad_unit":"unit-b","error_code":7})",
            R"(admob_reach_ad_page {"flow_seq":"06","ad_page":"game_start","ad_format":"interstitial"})",
            R"(admob_cancel_watch {"flow_seq":"09"})",
        }));
}

TEST_F(FunnelTest, EventsNeedingResponseInfoOrUsableServicesAreDropped) {
    // A response without a loaded adapter drops an event just as a missing response does.
    ads::AdResponseInfo noAdapter;
    msg::SendAdLoadMsg("unit", msg::AdFormat_Banner, nullptr);
    msg::SendAdClickMsg("unit", msg::AdFormat_Banner, &noAdapter, nullptr);
    msg::SendAdImpressionRevenueMsg("unit", msg::AdFormat_Banner, &noAdapter, 1, "USD");
    // Checked before the services go down, so that the two causes of a dropped event are tested
    // apart.
    EXPECT_TRUE(Logged().empty());
    remoteconfig::SetFirebaseReady(false);
    msg::SendSdkInitComplete();
    analytics::HalberdManager::Instance()->AdRewardedEnterScreen();
    EXPECT_TRUE(Logged().empty());
}

TEST_F(FunnelTest, AttributionViewsOnlyForImpressionsOfThePrimaryNetwork) {
    // Settings and fields are in place before the frame step: the log switch shows up as the debug
    // record and the package id in the init record.
    WriteAsset("VexaSdk/Settings.json", R"({"isLogEnable": true})");
    auto* appsFlyer =
        app->engine().scene().CreateChild("appsflyer")->AddComponent<analytics::VexaAppsFlyer>();
    appsFlyer->AppsFlyerKey = "secret-key";
    appsFlyer->packageId = "com.vexa.klondike";
    app->Step();
    ASSERT_EQ(analytics::VexaAppsFlyer::Instance(), appsFlyer);
    auto& bus = app->engine().bus();
    // Of the three broadcasts only the last yields a view record: the first comes from another
    // network, and the second is a close, not an opening.
    bus.Broadcast(ads::AdMessages::MESSAGE_ADSDK_EVENT, std::string("own"),
                  ads::AdEvent::interstitial_opened);
    bus.Broadcast(ads::AdMessages::MESSAGE_ADSDK_EVENT, std::string("admob2"),
                  ads::AdEvent::interstitial_closed);
    bus.Broadcast(ads::AdMessages::MESSAGE_ADSDK_EVENT, std::string("admob2"),
                  ads::AdEvent::rewardvideo_opened);
    appsFlyer->SetEvent(analytics::VexaAppsFlyer::First_Game_Start);

    const auto lines = ReadLines("appsflyer");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"type", "init"}, {"app_id", "com.vexa.klondike"}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"type", "debug"}, {"on", true}}));
    EXPECT_EQ(lines[3],
              (nlohmann::json{
                  {"type", "event"}, {"event", "af_admob_ad_view"}, {"values", {{"af_ad_view", "admob2"}}}}));
    EXPECT_EQ(lines[4],
              (nlohmann::json{
                  {"type", "event"}, {"event", "first_game_start"}, {"values", nlohmann::json::object()}}));
    EXPECT_TRUE(log.Contains("AppsFlyer Atts: [af_ad_view, admob2]"));
    // The key must stay out of both the log and the records.
    EXPECT_FALSE(log.Contains("secret-key"));
    EXPECT_FALSE(platform::ReadFile(platform::AnalyticsLinesPath("appsflyer"))->find("secret-key") !=
                 std::string::npos);
}

}  // namespace
