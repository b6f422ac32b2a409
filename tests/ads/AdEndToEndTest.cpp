/*
 * Plays one session through the ad core, the ad network and two analytics back ends, then checks
 * the event files those clients wrote. The analytics must be running before the core starts, since
 * the first expected events come from ad start-up. From there the test waits for the loads, shows
 * an interstitial and a rewarded video, closes each after its countdown, and only then reads the
 * reports.
 */
#include <gtest/gtest.h>

#include "ads/AdTestEnv.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/FirebaseAnalytics.h"
#include "analytics/GaAnalytics.h"
#include "analytics/HalberdManager.h"
#include "engine/template/Template.h"

using ads::AdEvent;
using ads::AdSdk;

namespace {

class AdEndToEndTest : public AdTestEnv {
protected:
    // Quarter-second steps add up without rounding error, and a length between two steps is
    // rounded up: 5.5 seconds make 22 frames.
    void PassSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            app->Step(0.25);
        }
    }

    // The names of the events a client wrote, oldest first.
    static std::vector<std::string> Names(const std::string& client, const char* key) {
        std::vector<std::string> names;
        for (const auto& line : ReadLines(client)) {
            if (line.contains(key)) {
                names.push_back(line[key].get<std::string>());
            }
        }
        return names;
    }

    static bool Has(const std::vector<std::string>& names, const std::string& part) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& n) { return n.find(part) != std::string::npos; });
    }
};

TEST_F(AdEndToEndTest, ThirdGameInterstitialAndAWatchedVideoReachTheReports) {
    analytics::HalberdManager::Instance()->Init();
    std::vector<std::unique_ptr<analytics::AnalyticsAbstract>> backEnds;
    backEnds.push_back(std::make_unique<analytics::GaAnalytics>());
    backEnds.push_back(std::make_unique<analytics::FirebaseAnalytics>());
    analytics::AnalyticsManager::Instance()->Init(std::move(backEnds));
    AdSdk& sdk = StartCore(Params());
    ASSERT_TRUE(RunUntil([&] { return sdk.IsInterstitialReady() && sdk.IsVideoReady(); }));

    // Games one and two show nothing; the third shows the test advert.
    for (int game = 1; game <= 3; ++game) {
        EXPECT_EQ(sdk.ShowSmartInterstitial(game, {}), game == 3) << game;
        app->Step();
    }
    ASSERT_NE(Overlay(), nullptr);
    // The close button stays hidden until the countdown ends, so the tap has to come after it.
    PassSeconds(5.5);
    TapNode(*engine::Bind(Overlay(), "mBtnClose"));
    ASSERT_TRUE(RunUntil([&] { return Count(AdEvent::interstitial_closed) == 1; }));

    int rewards = 0;
    bool reward = false;
    sdk.ShowRewardedVideo([&](bool ok) {
        ++rewards;
        reward = ok;
    });
    app->Step();
    PassSeconds(5.5);
    TapNode(*engine::Bind(Overlay(), "mBtnClose"));
    ASSERT_TRUE(RunUntil([&] { return rewards > 0; }));
    // The extra frames leave room for a second answer, which would break the count of exactly one.
    app->StepFrames(5);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(reward);

    const auto funnel = Names("firebase", "event");
    // A step passes when it is part of any recorded name, so neither order nor repeats are
    // checked.
    for (const char* step :
         {"admob_sdk_init_start", "admob_sdk_init_complete", "admob_ad_request", "admob_ad_load",
          "admob_ad_show", "admob_ad_close", "admob_reward_earn", "ad_impression_revenue"}) {
        EXPECT_TRUE(Has(funnel, step)) << step;
    }
    const auto design = Names("gameanalytics", "id");
    EXPECT_TRUE(Has(design, "admob")) << design.size();
}

}  // namespace
