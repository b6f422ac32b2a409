/*
 * Checks the ad core against the simulated ad network, which answers from a thread of its own. A
 * test sets fill rates and delays with Reset, starts the core, and then runs frames until the
 * expected events have been counted. Answers cross to the main thread through the core's action
 * queue, so nothing is visible until a frame has run. Checks that something does not happen first
 * pass simulated time or call Settle, as a missing event could otherwise just be late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

#include "ads/AdOpenManager.h"
#include "ads/AdTestEnv.h"
#include "ads/TestAdFullScreen.h"
#include "adtypes/AdPaidInfo.h"
#include "engine/template/Template.h"
#include "engine/widgets/Text.h"
#include "platform/adnet/BannerView.h"
#include "platform/services/consent/ConsentPackage.h"
#include "platform/services/consent/DefaultPreferences.h"

using ads::AdEvent;
using ads::AdSdk;
namespace adnet = platform::adnet;

namespace {

class AdNetworkTest : public AdTestEnv {
protected:
    // Runs frames, giving the network's thread real time, until `done` or the deadline.
    [[nodiscard]] bool Until(const std::function<bool()>& done) { return RunUntil(done); }

    // The cast is unchecked, so the core must be started and the name must belong to an item that
    // really is an AdAdmob.
    ads::AdAdmob& Admob(AdSdk& sdk, const std::string& name = "admob") {
        return static_cast<ads::AdAdmob&>(*sdk.FindItem(name));
    }

    // Before a check that nothing more arrives: every answer the network owes has arrived and
    // the ad core has handled it, until a frame leaves nothing queued here or there.
    void Settle() {
        adnet::AdNetWorker& worker = adnet::AdNetClient::Instance().worker();
        uint64_t posted = 0;
        do {
            ASSERT_TRUE(worker.WaitIdle(std::chrono::seconds(10))) << "the network still owes answers";
            // The count is read before the frame, so a request made during that frame changes it
            // and sends the loop round again. Reading it afterwards would hide such a request. The
            // queue check covers actions that the frame itself left behind.
            posted = worker.PostedCount();
            app->Step();
        } while (worker.PostedCount() != posted || AdSdk::HasQueuedActions());
    }

    void PassSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            app->Step(0.25);
        }
    }
};

TEST_F(AdNetworkTest, AnAnswerQueuedFromTheNetworksThreadWakesTheSleepingLoop) {
    AdSdk::Instance();
    // Running a frame before the counter is read keeps start-up work out of the comparison.
    app->Step();
    const int wakes = app->platform().wakes();
    bool ran = false;
    // Joining at once means the action is certainly queued when the checks run, while no frame has
    // yet had the chance to run it.
    std::thread([&ran] { AdSdk::RunOnMainLoop([&ran] { ran = true; }); }).join();
    EXPECT_EQ(app->platform().wakes(), wakes + 1) << "the loop would sleep on with the answer queued";
    EXPECT_FALSE(ran);
    app->Step();
    EXPECT_TRUE(ran);
}

// Two runs with the same settings must give the same pattern of filled and empty answers, with
// every callback made away from the main thread.
TEST_F(AdNetworkTest, ClientAnswersFromItsThreadWithTheSeededFillOfEachUnit) {
    adnet::AdNetSettings settings = NetSettings();
    settings.units["never"] = {0.0, -1};
    settings.fillRate[adnet::Format::Interstitial] = 0.5;
    const auto run = [&] {
        adnet::AdNetClient& client = adnet::AdNetClient::Instance();
        client.Reset(settings);
        // The callbacks run on another thread, so the counter and the flag are atomic. The vector
        // needs no lock: each callback writes its own element before raising the counter, and the
        // main thread reads the elements only after the counter has reached 20.
        std::atomic<int> answered = 0;
        std::atomic<bool> offMain = true;
        // Each element ends as 1 for an advert, 0 for no fill or 9 for any other outcome; -1 marks
        // a request not yet answered.
        std::vector<int> filled(20, -1);
        const auto mainThread = std::this_thread::get_id();
        for (int i = 0; i < 20; ++i) {
            client.LoadFullScreen(
                adnet::Format::Interstitial, i % 5 == 0 ? "never" : "half", adnet::AdRequest{},
                [&, i](std::shared_ptr<adnet::FullScreenAd> ad, std::optional<adnet::AdError> e) {
                    offMain = offMain && std::this_thread::get_id() != mainThread;
                    filled[static_cast<size_t>(i)] = ad ? 1 : (e && e->code == adnet::kErrorNoFill ? 0 : 9);
                    ++answered;
                });
        }
        // The callbacks hold references to locals of this lambda, so it must not return before the
        // last answer is in.
        while (answered < 20) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(offMain);
        return filled;
    };
    const std::vector<int> first = run();
    // Reset starts the random sequence again from the seed, so the second run repeats the first
    // answer for answer.
    EXPECT_EQ(first, run());
    for (size_t i = 0; i < first.size(); i += 5) {
        EXPECT_EQ(first[i], 0) << i;
    }
    // At least one request must be filled, or two runs of nothing but failures would also count as
    // equal.
    EXPECT_NE(std::count(first.begin(), first.end(), 1), 0);
}

TEST_F(AdNetworkTest, SettleWaitsForEveryAnswerStillOnItsWay) {
    adnet::AdNetSettings slow = NetSettings();
    // Both answers are held back, one a fill and one a failure, so the counts below hold only if
    // Settle waits for slow answers of either kind.
    slow.units["unit-f"] = {1.0, 0.3};
    slow.units["unit-v"] = {0.0, 0.3};
    adnet::AdNetClient::Instance().Reset(slow);
    StartCore(Params());
    Settle();
    EXPECT_EQ(Count(AdEvent::interstitial_loaded), 1);
    EXPECT_EQ(Count(AdEvent::rewardvideo_failed), 1);
}

TEST_F(AdNetworkTest, SettingsSectionIsWrittenWithDefaultsAndReadBack) {
    WritePersistent("platform.json", R"({"ad_network": {"seed": 5, "fill_rate": {"banner": 0.25},
        "ad_units": {"u": {"fill_rate": 0}}}})");
    const adnet::AdNetSettings s = adnet::AdNetSettings::Load();
    EXPECT_EQ(s.seed, 5u);
    // The unit's own rate beats the format's, and the format's beats the default. Unit x has no
    // entry, so it takes the banner rate of 0.25; unit u has 0 of its own; the file names no
    // rewarded rate, so the default 0.9 applies.
    EXPECT_DOUBLE_EQ(s.FillRate(adnet::Format::Banner, "x"), 0.25);
    EXPECT_DOUBLE_EQ(s.FillRate(adnet::Format::Banner, "u"), 0);
    EXPECT_DOUBLE_EQ(s.FillRate(adnet::Format::Rewarded, "x"), 0.9);
    // The file is read back only after a frame has run, by which time the missing defaults have
    // been added to it.
    app->Step();
    const auto text = platform::ReadFile(engine::GetResources().PersistentPath("platform.json"));
    ASSERT_TRUE(text);
    const auto file = nlohmann::json::parse(*text);
    EXPECT_EQ(file["ad_network"]["seed"], 5);
    EXPECT_TRUE(file["ad_network"].contains("countdown_seconds"));
}

TEST_F(AdNetworkTest, FailedLoadsRetryAtMostRetryTimes) {
    adnet::AdNetSettings settings = NetSettings();
    settings.units["unit-f"] = {0.0, -1};
    adnet::AdNetClient::Instance().Reset(settings);
    StartCore(Params());
    ASSERT_TRUE(Until([&] { return Count(AdEvent::interstitial_failed) == 1; }));
    // The two waits bracket the retry delay: after 4.5 seconds there is still one request, and by
    // 5.5 seconds the second has gone out.
    PassSeconds(4.5);
    EXPECT_EQ(Count(AdEvent::interstitial_request), 1);
    PassSeconds(1);
    ASSERT_TRUE(Until([&] { return Count(AdEvent::interstitial_failed) == 2; }));
    // Thirty more seconds, several times the retry delay, would bring out a third request if one
    // were planned.
    for (int i = 0; i < 6; ++i) {
        PassSeconds(5);
        Settle();
    }
    // The counter of failures in a row reaches retry_times (2) with the retry; then the format rests.
    EXPECT_EQ(Count(AdEvent::interstitial_failed), 2);
    EXPECT_EQ(Count(AdEvent::interstitial_request), 2);
    // The failures of one format leave the others alone: the video loaded at the first attempt.
    EXPECT_EQ(Count(AdEvent::rewardvideo_loaded), 1);
}

// One advert format for the retry test: the unit to leave without fill, the three events to count,
// and the method that asks for a new advert.
struct RetryCase {
    const char* unit;
    AdEvent request;
    AdEvent loaded;
    AdEvent failed;
    void (ads::AdBase::*requestAgain)();

    // Makes a failing case print its unit name instead of the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& out, const RetryCase& c) { return out << c.unit; }
};

class RetryCountTest : public AdNetworkTest, public testing::WithParamInterface<RetryCase> {};

// Four requests are traced: the first fails, its retry loads and clears the counter, the third
// fails and brings the counter to 1, and its retry fails and brings it to 2. Were the counter not
// cleared by the load, the third request would already reach the limit and the fourth would never
// be made.
TEST_P(RetryCountTest, ALoadedAdvertStartsTheFailureCountAgain) {
    const RetryCase& c = GetParam();
    adnet::AdNetSettings empty = NetSettings();
    empty.units[c.unit] = {0.0, -1};
    adnet::AdNetClient::Instance().Reset(empty);
    AdSdk& sdk = StartCore(Params());
    ASSERT_TRUE(Until([&] { return Count(c.failed) == 1; }));
    // The retry is filled.
    adnet::AdNetClient::Instance().Reset(NetSettings());
    // The fill has to be restored before this wait, because the retry goes out during it.
    PassSeconds(5.5);
    ASSERT_TRUE(Until([&] { return Count(c.loaded) == 1; }));
    // A later failure is retried again: retry_times (2) counts failures in a row.
    adnet::AdNetClient::Instance().Reset(empty);
    (Admob(sdk).*c.requestAgain)();
    ASSERT_TRUE(Until([&] { return Count(c.failed) == 2; }));
    PassSeconds(5.5);
    ASSERT_TRUE(Until([&] { return Count(c.failed) == 3; }));
    EXPECT_EQ(Count(c.request), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RetryCountTest,
    testing::Values(RetryCase{"unit-b", AdEvent::banner_request, AdEvent::banner_loaded,
                              AdEvent::banner_failed, &ads::AdBase::RequestBanner},
                    RetryCase{"unit-f", AdEvent::interstitial_request, AdEvent::interstitial_loaded,
                              AdEvent::interstitial_failed, &ads::AdBase::RequestInterstitial},
                    RetryCase{"unit-v", AdEvent::rewardvideo_request, AdEvent::rewardvideo_loaded,
                              AdEvent::rewardvideo_failed, &ads::AdBase::RequestVideo},
                    RetryCase{"unit-rf", AdEvent::rvinterstitial_request, AdEvent::rvinterstitial_loaded,
                              AdEvent::rvinterstitial_failed, &ads::AdBase::RequestRVInti}),
    [](const testing::TestParamInfo<RetryCase>& info) {
        // Test names may hold no hyphen and must be unique within the suite, so the prefix is cut
        // off: unit-rf becomes rf.
        std::string name = info.param.unit;
        name.erase(0, 5);
        return name;
    });

// Follows one interstitial from show to close: the overlay, the paid event, the block on resume
// adverts, the close callback and the load of a successor.
TEST_F(AdNetworkTest, InterstitialOverlayClosesAfterItsCountdownAndReloads) {
    AdSdk& sdk = StartCore(Params());
    ASSERT_TRUE(Until([&] { return sdk.IsInterstitialReady(); }));
    std::vector<ads::AdPaidInfo> paid;
    app->engine().bus().AddListener(ads::AdMessages::Msg_AdAdmob_OnPaidInfoEvent,
                                    std::function<void(ads::AdPaidInfo)>([&](ads::AdPaidInfo p) {
                                        // The banner's own paid event may still be on its way.
                                        if (p.adFormat != "banner") {
                                            paid.push_back(p);
                                        }
                                    }));
    int afterClose = 0;
    ASSERT_TRUE(sdk.ShowInterstitial({}, [&] { ++afterClose; }));
    app->Step();
    engine::Node* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(engine::BindComponent<engine::Text>(overlay, "textBadge")->text(), "Test advert");
    engine::Node* close = engine::Bind(overlay, "mBtnClose");
    EXPECT_FALSE(close->activeSelf());
    // The opened and paid events are awaited together, so the test does not depend on which comes
    // first.
    ASSERT_TRUE(Until([&] { return Count(AdEvent::interstitial_opened) == 1 && !paid.empty(); }));
    EXPECT_FALSE(sdk.canShowResumeAd);
    EXPECT_DOUBLE_EQ(paid[0].value, 0.032);
    EXPECT_EQ(paid[0].adFormat, "interstitial");
    EXPECT_EQ(paid[0].adUnit, "unit-f");
    EXPECT_FALSE(paid[0].adSource.empty());

    // At four seconds the button is still hidden and at five and a half it is there, so the
    // countdown ends between the two.
    PassSeconds(4);
    EXPECT_FALSE(close->activeSelf());
    PassSeconds(1.5);
    ASSERT_TRUE(close->activeSelf());
    TapNode(*close);
    ASSERT_TRUE(Until([&] { return Count(AdEvent::interstitial_closed) == 1; }));
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(afterClose, 1);
    EXPECT_TRUE(sdk.canShowResumeAd);
    // The second loaded event shows that closing an advert fetches the next one without a new call
    // from the game.
    EXPECT_TRUE(Until([&] { return Count(AdEvent::interstitial_loaded) == 2; }));
    // Every event reached the bus on the main thread, though the network answered on its own.
    for (const auto& id : eventThreads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST_F(AdNetworkTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    AdSdk& sdk = StartCore(Params());
    ASSERT_TRUE(Until([&] { return sdk.IsVideoReady(); }));

    // Skipped at once: false once, no finished event.
    std::vector<bool> answers;
    // Collecting the answers in a list shows both their values and how often the callback ran.
    sdk.ShowRewardedVideo([&](bool ok) { answers.push_back(ok); });
    app->Step();
    ASSERT_NE(Overlay(), nullptr);
    TapNode(*engine::Bind(Overlay(), "mBtnClose"));
    ASSERT_TRUE(Until([&] { return Count(AdEvent::rewardvideo_closed) == 1; }));
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(Count(AdEvent::rewardvideo_finished), 0);

    // Watched to the end: true once, the finished event before the closed one.
    ASSERT_TRUE(Until([&] { return sdk.IsVideoReady(); }));
    sdk.ShowRewardedVideo([&](bool ok) { answers.push_back(ok); });
    app->Step();
    PassSeconds(5.5);
    // The screen is read before the tap, because closing removes the overlay that holds the
    // component.
    auto* screen = Overlay()->GetComponent<ads::TestAdFullScreen>();
    EXPECT_TRUE(screen->rewardEarned());
    TapNode(*engine::Bind(Overlay(), "mBtnClose"));
    ASSERT_TRUE(Until([&] { return Count(AdEvent::rewardvideo_closed) == 2; }));
    app->StepFrames(3);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    size_t finished = 0, closed = 0;
    // Keeps the last index of each event. The close of the skipped video is thus overwritten by
    // the later one, and the comparison is about the second video alone.
    for (size_t i = 0; i < events.size(); ++i) {
        finished = events[i].second == AdEvent::rewardvideo_finished ? i : finished;
        closed = events[i].second == AdEvent::rewardvideo_closed ? i : closed;
    }
    EXPECT_LT(finished, closed);
}

TEST_F(AdNetworkTest, AFailedRewardedShowLoadsAnotherVideo) {
    AdSdk& sdk = StartCore(Params());
    ASSERT_TRUE(Until([&] { return sdk.IsVideoReady(); }));
    // With no presenter the network cannot put the loaded advert on screen, which turns the show
    // into a failure.
    adnet::AdNetClient::Instance().SetPresenter(nullptr);
    std::vector<bool> answers;
    sdk.ShowRewardedVideo([&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(Until([&] { return Count(AdEvent::rewardvideo_show_failed) == 1; }));
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // The failed advert is used up, so the second loaded event must come from a request made after
    // the failure.
    EXPECT_TRUE(Until([&] { return Count(AdEvent::rewardvideo_loaded) == 2; }));
    EXPECT_TRUE(sdk.IsVideoReady());
}

// Every request says whether it may be personalised: not after a refusal, nor while consent is
// required and not given.
TEST_F(AdNetworkTest, RequestsArePersonalisedOnlyWithConsent) {
    // Each row gives a stored consent state and the kind of request expected from it. With status
    // 3 the purposes decide: the same status allows personal adverts in one row and forbids them
    // in another.
    const struct {
        const char* name;
        int status;
        const char* purposes;
        bool personalised;
    } cases[] = {
        {"not required", 1, "", true},
        {"agreed", 3, platform::ConsentPackage::kAllPurposes, true},
        {"refused", 3, platform::ConsentPackage::kNoPurposes, false},
        {"required, not asked yet", 2, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WritePersistent("consent.json",
                        R"({"status": )" + std::to_string(c.status) + R"(, "answered": true})");
        platform::DefaultPreferences::SetString(platform::ConsentPackage::kPurposeConsents, c.purposes);
        // The singletons are dropped after the files are written, so the next start reads this
        // row's consent instead of keeping the last row's. The log is emptied too, as older
        // requests would be judged by the wrong expectation.
        data::Singletons::ResetForTests();
        log.lines.clear();
        AdSdk& sdk = StartCore(Params());
        ASSERT_TRUE(Until([&] { return sdk.IsVideoReady() && sdk.currentBanner != nullptr; }));
        int requests = 0;
        for (const auto& [level, line] : log.lines) {
            // Finding the text at position 0 makes this a test for lines that begin with it.
            if (line.rfind("AdNet: request ", 0) == 0) {
                ++requests;
                const bool npa = line.find(" non-personalised") != std::string::npos;
                EXPECT_EQ(npa, !c.personalised) << line;
            }
        }
        // Without a minimum, a run that logged no request at all would pass the loop above
        // unchecked.
        EXPECT_GE(requests, 3);
    }
}

TEST_F(AdNetworkTest, BannerIsDrawnAlongTheBottomOfTheScreen) {
    AdSdk& sdk = StartCore(Params());
    ASSERT_TRUE(Until([&] { return sdk.currentBanner != nullptr; }));
    app->Step();
    engine::Node* banner = canvas->Find("TestAdBanner(Clone)");
    ASSERT_NE(banner, nullptr);
    const engine::Rect rect = banner->LocalRect();
    // The lower edge of the banner is turned into screen coordinates, where y grows downwards, so
    // it must match the screen height to within a pixel.
    const engine::Vec2 bottom = platform::HeadlessApp::ScreenPoint(*banner, {0, rect.y});
    EXPECT_NEAR(bottom.y, app->platform().ScreenSize().y, 1);
    EXPECT_GT(Count(AdEvent::banner_show), 0);
    sdk.HideBanner();
    app->Step();
    // A hidden banner is taken off the canvas, not just switched off, though only once a frame has
    // run.
    EXPECT_EQ(canvas->Find("TestAdBanner(Clone)"), nullptr);
}

TEST_F(AdNetworkTest, MediationRequestsWaitForTheMediationItem) {
    auto values = Params({{"ad_opts", "full_on=1;mediation=1"},
                          {"adm_provider", "admobm=1"},
                          {"admobm_ids", "admobm_f=unit-mf"},
                          {"full_opts", "admobm_f=1"},
                          {"app_opts", "resume_ad=3"},
                          {"openad_id", "admob=unit-open;delay=1"}});
    // The app-open manager is set up before the core starts, so it is in place when the mediation
    // item becomes ready.
    ads::AdOpenManager::Instance()->Init();
    AdSdk& sdk = StartCore(values);
    // With mediation on, the list holds that one item and none of the waterfall's.
    EXPECT_EQ(sdk.adList.size(), 1u);
    ASSERT_TRUE(Until([&] { return Count(AdEvent::interstitial_loaded, "admobm") == 1; }));
    EXPECT_TRUE(sdk.isMediationInited);
    EXPECT_TRUE(Until([&] { return ads::AdOpenManager::Instance()->IsAdAvailable(); }));

    // A long absence shows the app-open advert behind the ad break, once.
    sdk.adBreakItemCallback = [this] { return canvas->CreateChild("AdBreak"); };
    const engine::WallTime back = engine::Now() + std::chrono::minutes(11);
    // The pause gets a frame of its own before the clock moves. Queued together with the resume,
    // both would see the same time and the absence would be zero instead of eleven minutes.
    app->platform().Queue({engine::InputKind::Pause});
    app->Step();
    engine::SetNow([back] { return back; });
    app->platform().Queue({engine::InputKind::Resume});
    app->StepFrames(2);
    EXPECT_TRUE(canvas->Find("AdBreak")->activeSelf());
    // The ad break covers the screen for about a second; five quarter-second frames are enough to
    // get past it to the advert.
    PassSeconds(1.25);
    EXPECT_FALSE(canvas->Find("AdBreak")->activeSelf());
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(sdk.canShowResumeAd);

    // A second return while the advert is on screen shows nothing more.
    const engine::WallTime later = back + std::chrono::minutes(11);
    app->platform().Queue({engine::InputKind::Pause});
    app->Step();
    engine::SetNow([later] { return later; });
    app->platform().Queue({engine::InputKind::Resume});
    app->StepFrames(2);
    PassSeconds(1.25);
    EXPECT_FALSE(canvas->Find("AdBreak")->activeSelf());
    // The overlay would look the same after a second show, so the log is counted to prove that
    // there was one.
    EXPECT_EQ(
        std::count_if(log.lines.begin(), log.lines.end(),
                      [](const auto& line) { return line.second.find("AdOpen-Show") != std::string::npos; }),
        1);
}

// The same resume setting as in the mediation test, but without mediation: no app-open advert is
// loaded, no callback is set, and a long absence leaves the screen empty.
TEST_F(AdNetworkTest, WaterfallStartNeverLoadsAnAppOpenAdvert) {
    ads::AdOpenManager::Instance()->Init();
    AdSdk& sdk = StartCore(Params({{"app_opts", "resume_ad=3"}, {"openad_id", "admob=unit-open;delay=1"}}));
    ASSERT_TRUE(Until([&] { return Count(AdEvent::interstitial_loaded) == 1; }));
    // Every outstanding answer must be in before absence is checked, or an advert still loading
    // would go unnoticed.
    Settle();
    EXPECT_FALSE(ads::AdOpenManager::Instance()->IsAdAvailable());
    EXPECT_FALSE(sdk.adOpenShowCallback);

    const engine::WallTime back = engine::Now() + std::chrono::minutes(11);
    app->platform().Queue({engine::InputKind::Pause});
    app->Step();
    engine::SetNow([back] { return back; });
    app->platform().Queue({engine::InputKind::Resume});
    app->StepFrames(2);
    PassSeconds(1.25);
    EXPECT_EQ(Overlay(), nullptr);
    // A resume that shows nothing must not leave resume adverts blocked.
    EXPECT_TRUE(sdk.canShowResumeAd);
}

}  // namespace
