/*
 * Checks when the ad core shows an advert and which item it picks, without the network deciding
 * anything. The core is started as usual, then its items are swapped for fakes whose load state
 * and priorities the test sets. A fake counts the shows asked of it but sends no events, so the
 * test plays the network's part by reporting finished, closed or failed itself. Time is set by
 * hand wherever a cool-down or an absence matters, and frames must run before queued work takes
 * effect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>

#include "ads/AdChoice.h"
#include "ads/AdTestEnv.h"
#include "engine/Random.h"

using ads::AdEvent;
using ads::AdSdk;
using ads::AdSdkError;

namespace {

// An item whose load state the test sets; it counts the shows asked of it.
class FakeItem : public ads::AdBase {
public:
    explicit FakeItem(std::string name) : name_(std::move(name)) {}
    std::string ToString() const override { return name_; }
    bool IsInterstitalLoaded() const override { return interstitial; }
    bool IsVideoLoaded() const override { return video; }
    bool IsBannerLoaded() const override { return banner; }
    bool IsRVInterstitalLoaded() const override { return rvInterstitial; }
    // A show only raises a counter. No opened or closed event follows, so whatever the core does
    // on those events waits until the test reports them.
    void ShowInterstitial() override { ++interstitialShows; }
    void ShowRewardedVideo() override { ++videoShows; }
    void ShowBanner() override { ++bannerShows; }
    void ShowRewardedInterstitial() override { ++rvInterstitialShows; }

    // Everything counts as loaded from the start; a test clears a flag to make that format run
    // empty.
    bool interstitial = true;
    bool video = true;
    bool banner = true;
    bool rvInterstitial = true;
    int interstitialShows = 0;
    int videoShows = 0;
    int bannerShows = 0;
    int rvInterstitialShows = 0;

private:
    std::string name_;
};

// Builds a core on fake items and feeds it events as if they came from those items.
class AdPacingTest : public AdTestEnv {
protected:
    // A started core with fake items in place of the network's.
    AdSdk& CoreWith(std::vector<std::shared_ptr<FakeItem>> items,
                    std::map<std::string, std::string> overrides = {}) {
        AdSdk& sdk = StartCore(Params(overrides));
        // The real items exist once the core has started, so the list is emptied after StartCore
        // and not before.
        sdk.adList.clear();
        for (auto& item : items) {
            item->Init(canvas, [&sdk](ads::AdBase* from, AdEvent e) { sdk.OnAdEvent(from, e); });
            // The core and the test share each item, so priorities and flags changed later by the
            // test apply to the core's next choice.
            sdk.adList.emplace_back(item->ToString(), item);
        }
        return sdk;
    }

    void Report(AdSdk& sdk, FakeItem& item, AdEvent event) {
        // The frame after the event lets the core finish its handling, so callbacks and counts can
        // be checked straight after the call.
        sdk.OnAdEvent(&item, event);
        app->Step();
    }
};

TEST(AdChoice, RunningTotalBoundaries) {
    struct Case {
        std::vector<int> totals;
        int r;
        int chosen;
    };
    // Priorities 3 and 1, then 1 and 3, as running totals: each item is chosen for as many r as
    // its priority.
    const std::vector<Case> cases = {
        {{3, 4}, 0, 0}, {{3, 4}, 2, 0}, {{3, 4}, 3, 1}, {{1, 4}, 0, 0},
        {{1, 4}, 1, 1}, {{1, 4}, 3, 1}, {{0}, 0, -1},   {{}, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ads::ChooseByRunningTotal(c.totals, c.r), c.chosen)
            << "r=" << c.r << " first total=" << (c.totals.empty() ? -1 : c.totals[0]);
    }
}

TEST_F(AdPacingTest, EveryFormatShowsEachItemForItsShareOfThePriorities) {
    const std::vector<std::shared_ptr<FakeItem>> items = {std::make_shared<FakeItem>("admob"),
                                                          std::make_shared<FakeItem>("admob2"),
                                                          std::make_shared<FakeItem>("admob3")};
    AdSdk& sdk = CoreWith(items);
    // The priorities add up to 6, so 6000 draws should give about 3000, 1000 and 2000 shows, each
    // within 120.
    const int priorities[] = {3, 1, 2};
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->priorityInterstitial = items[i]->priorityVideo = items[i]->priorityRVInti = priorities[i];
    }
    const struct {
        const char* name;
        std::function<std::shared_ptr<ads::AdBase>()> choose;
    } formats[] = {
        {"interstitial", [&sdk] { return sdk.GetShowInterstitialItem({}); }},
        {"rewarded video", [&sdk] { return sdk.GetShowRewardVideo(); }},
        {"rewarded interstitial", [&sdk] { return sdk.GetShowRewardInterstitial(); }},
    };
    constexpr int kDraws = 6000;
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        // Each format starts from the same seed, so the result is repeatable and does not depend
        // on the formats drawn before it.
        engine::GetRandom().Seed(11);
        std::map<std::shared_ptr<ads::AdBase>, int> shows;
        for (int draw = 0; draw < kDraws; ++draw) {
            ++shows[format.choose()];
        }
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_NEAR(shows[items[i]], kDraws * priorities[i] / 6, kDraws / 50) << items[i]->ToString();
        }
    }
}

TEST_F(AdPacingTest, TimesModeShowsEveryThirdGameAndZeroIntervalNever) {
    auto item = std::make_shared<FakeItem>("admob");
    AdSdk& sdk = CoreWith({item});
    std::vector<int> shownAt;
    // With an interval of 3, games 0, 3 and 6 show an advert. Game 0 counts as well, being a
    // multiple of the interval.
    for (int times = 0; times <= 6; ++times) {
        if (sdk.ShowSmartInterstitial(times, {})) {
            shownAt.push_back(times);
        }
        app->StepFrames(2);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(item->interstitialShows, 3);

    // Game 3 was accepted a moment ago, so the refusal here comes from the zero interval alone.
    ads::AdConfig::Instance()->show_interval = 0;
    EXPECT_FALSE(sdk.ShowSmartInterstitial(3, {}));
    ads::AdConfig::Instance()->showInterstitial = false;
    // The interval is put back so that the next refusal can only come from the switch.
    ads::AdConfig::Instance()->show_interval = 3;
    EXPECT_FALSE(sdk.ShowSmartInterstitial(3, {}));
}

TEST_F(AdPacingTest, CoolDownCountsFromTheShowNotTheRequest) {
    engine::SetNowForTests({2024, 5, 1, 9, 0, 0});
    const engine::WallTime start = engine::Now();
    auto item = std::make_shared<FakeItem>("admob");
    // The ad break delays the show by a frame and a second after the request.
    AdSdk& sdk = CoreWith({item}, {{"full_opts_extra", "full_mode=1;cd=60"}, {"ad_break", "admob=1"}});
    sdk.adBreakItemCallback = [this] { return canvas->CreateChild("AdBreak"); };

    EXPECT_TRUE(sdk.ShowSmartInterstitial(1, {}));
    // The request is accepted, yet the item has not been asked to show anything: the ad break
    // comes first.
    EXPECT_EQ(item->interstitialShows, 0);
    // Clock and frame time advance together by 25 ms. The loop stops at the show, or after 80
    // rounds, so the show is stamped less than two seconds after the start.
    for (int i = 0; i < 80 && item->interstitialShows == 0; ++i) {
        engine::SetNow([t = start + std::chrono::milliseconds(25 * i)] { return t; });
        app->Step(0.025);
    }
    ASSERT_EQ(item->interstitialShows, 1);
    EXPECT_FALSE(canvas->Find("AdBreak")->activeSelf());

    engine::SetNow([t = start + std::chrono::seconds(30)] { return t; });
    EXPECT_FALSE(sdk.ShowSmartInterstitial(2, {}));
    // Sixty seconds after the request, but not yet after the show.
    engine::SetNow([t = start + std::chrono::seconds(60)] { return t; });
    EXPECT_FALSE(sdk.ShowSmartInterstitial(3, {}));
    // The cool-down is over at exactly sixty seconds after the show.
    engine::SetNow([t = sdk.latelyShowIntiDT + std::chrono::seconds(60)] { return t; });
    EXPECT_TRUE(sdk.ShowSmartInterstitial(4, {}));
    // The show was stamped at 1.975 seconds at the latest, so 62 seconds is past the cool-down. No
    // frame has run since the previous request, whose show is still waiting; had that request
    // restarted the cool-down, this one would be refused.
    engine::SetNow([t = start + std::chrono::seconds(62)] { return t; });
    EXPECT_TRUE(sdk.ShowSmartInterstitial(4, {}));

    // A cool-down of zero switches the waiting off, even right after other requests.
    ads::AdConfig::Instance()->show_cd = 0;
    EXPECT_TRUE(sdk.ShowSmartInterstitial(5, {}));
}

TEST_F(AdPacingTest, NoFillBroadcastsAndRewardedCallbacks) {
    auto item = std::make_shared<FakeItem>("admob");
    item->interstitial = false;
    item->video = false;
    item->rvInterstitial = false;
    AdSdk& sdk = CoreWith({item});
    // Makes sure the core is asking for adverts, so that the errors below are about missing fill.
    ASSERT_TRUE(sdk.isRequestAd);

    int afterClose = 0;
    EXPECT_FALSE(sdk.ShowInterstitial({}, [&] { ++afterClose; }));
    int videoAnswers = 0;
    sdk.ShowRewardedVideo([&](bool) { ++videoAnswers; });
    std::vector<bool> rvAnswers;
    sdk.ShowRewardInterstitial([&](bool ok) { rvAnswers.push_back(ok); });
    EXPECT_EQ(Count(AdSdkError::interstitial_show_nofill), 1);
    EXPECT_EQ(Count(AdSdkError::rewardvideo_show_nofill), 1);
    EXPECT_EQ(Count(AdSdkError::rewardinti_show_nofill), 1);
    // The two rewarded formats differ when empty: the video callback is not called, while the
    // rewarded interstitial answers false at once.
    EXPECT_EQ(videoAnswers, 0);
    EXPECT_EQ(rvAnswers, (std::vector<bool>{false}));
    // The close callback waits for a later interstitial.
    item->interstitial = true;
    Report(sdk, *item, AdEvent::interstitial_closed);
    EXPECT_EQ(afterClose, 1);

    // Rewarded video with the reward: true once; without: false once.
    item->video = true;
    std::vector<bool> answers;
    sdk.ShowRewardedVideo([&](bool ok) { answers.push_back(ok); });
    // The finished event brings the reward and the closed event ends the show; together they must
    // produce a single answer.
    Report(sdk, *item, AdEvent::rewardvideo_finished);
    Report(sdk, *item, AdEvent::rewardvideo_closed);
    sdk.ShowRewardedVideo([&](bool ok) { answers.push_back(ok); });
    Report(sdk, *item, AdEvent::rewardvideo_closed);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(item->videoShows, 2);
}

TEST_F(AdPacingTest, InterstitialChoiceSkipsExcludedAndZeroPriorityItems) {
    auto unpaid = std::make_shared<FakeItem>("admob");
    auto paid = std::make_shared<FakeItem>("admob2");
    AdSdk& sdk = CoreWith({unpaid, paid});
    // Both items are loaded, so only the zero priority keeps the first one out, here over five
    // draws.
    unpaid->priorityInterstitial = 0;
    paid->priorityInterstitial = 2;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sdk.GetShowInterstitialItem({}), paid);
    }
    EXPECT_TRUE(sdk.IsInterstitialReady());
    // The exclusion goes by item name. With the second item excluded, only the one without
    // priority is left, and the choice is null instead of falling back on it.
    EXPECT_EQ(sdk.GetShowInterstitialItem({"admob2"}), nullptr);
    EXPECT_FALSE(sdk.ShowInterstitial({"admob2"}, nullptr));
    EXPECT_EQ(Count(AdSdkError::interstitial_show_nofill), 1);
    app->StepFrames(3);
    EXPECT_EQ(unpaid->interstitialShows + paid->interstitialShows, 0);
}

TEST_F(AdPacingTest, RewardedInterstitialAnswersOnceAndGivesResumeAdvertsBack) {
    auto item = std::make_shared<FakeItem>("admob");
    AdSdk& sdk = CoreWith({item});
    // If the format were off or had no priority, the callback would get false for the wrong
    // reason, so both are checked first.
    ASSERT_TRUE(ads::AdConfig::Instance()->showRVInti);
    ASSERT_GT(item->priorityRVInti, 0);
    std::vector<bool> answers;
    const auto record = [&answers](bool ok) { answers.push_back(ok); };

    // Watched to the end: true once; the close that follows adds nothing.
    sdk.ShowRewardInterstitial(record);
    EXPECT_EQ(item->rvInterstitialShows, 1);
    EXPECT_FALSE(sdk.canShowResumeAd);
    Report(sdk, *item, AdEvent::rvinterstitial_finished);
    // The reward alone does not release resume adverts; the advert is still on screen until it is
    // closed.
    EXPECT_FALSE(sdk.canShowResumeAd);
    Report(sdk, *item, AdEvent::rvinterstitial_closed);
    Report(sdk, *item, AdEvent::rvinterstitial_finished);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_TRUE(sdk.canShowResumeAd);

    // Failed to show: false once, and resume adverts are allowed again.
    answers.clear();
    sdk.ShowRewardInterstitial(record);
    Report(sdk, *item, AdEvent::rvinterstitial_show_failed);
    // The repeated failure finds no callback waiting any more, so the list still holds one answer.
    Report(sdk, *item, AdEvent::rvinterstitial_show_failed);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_TRUE(sdk.canShowResumeAd);

    // Switched off: false at once, nothing shown.
    answers.clear();
    ads::AdConfig::Instance()->showRVInti = false;
    sdk.ShowRewardInterstitial(record);
    Report(sdk, *item, AdEvent::rvinterstitial_finished);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // The two shows are those of the first two rounds; the switched-off request did not reach the
    // item.
    EXPECT_EQ(item->rvInterstitialShows, 2);
}

TEST_F(AdPacingTest, ResumeActionFollowsTheRemoteSwitch) {
    struct Case {
        int adResume;
        bool videoLoaded;
        int interstitials;
        int videos;
        int appOpens;
    };
    // Mode 1 shows an interstitial, 2 a rewarded video or, if none is loaded, an interstitial, and
    // 3 calls the app-open callback. The values 0, -1 and 4 show nothing.
    const Case cases[] = {
        {0, true, 0, 0, 0},  {-1, true, 0, 0, 0}, {1, true, 1, 0, 0}, {2, true, 0, 1, 0},
        {2, false, 1, 0, 0}, {3, true, 0, 0, 1},  {4, true, 0, 0, 0},
    };
    engine::SetNowForTests({2024, 5, 1, 9, 0, 0});
    auto item = std::make_shared<FakeItem>("admob");
    AdSdk& sdk = CoreWith({item});
    int appOpens = 0;
    sdk.adOpenShowCallback = [&appOpens] { ++appOpens; };
    for (const Case& c : cases) {
        ads::AdConfig::Instance()->adResume = c.adResume;
        item->video = c.videoLoaded;
        item->interstitialShows = item->videoShows = appOpens = 0;
        // No closed event is reported between rows, so the block left by the previous row's advert
        // has to be lifted here.
        sdk.SetShowResumeAdState(true);
        // The pause is handled at the old time and the resume ten minutes later, which is just
        // long enough for a resume advert.
        app->platform().Queue({engine::InputKind::Pause});
        app->Step();
        const engine::WallTime back = engine::Now() + std::chrono::minutes(10);
        engine::SetNow([back] { return back; });
        app->platform().Queue({engine::InputKind::Resume});
        app->StepFrames(3);
        EXPECT_EQ(item->interstitialShows, c.interstitials) << "resume_ad=" << c.adResume;
        EXPECT_EQ(item->videoShows, c.videos) << "resume_ad=" << c.adResume;
        EXPECT_EQ(appOpens, c.appOpens) << "resume_ad=" << c.adResume;
    }
    // The callback refers to a local counter, and the core can outlive this function, so it is
    // removed before the counter goes away.
    sdk.adOpenShowCallback = nullptr;
}

TEST_F(AdPacingTest, ResumeAdvertAfterTheAbsenceButNotOnReturnFromAnAdvert) {
    engine::SetNowForTests({2024, 5, 1, 9, 0, 0});
    auto item = std::make_shared<FakeItem>("admob");
    AdSdk& sdk = CoreWith({item}, {{"app_opts", "resume_ad=1"}});
    // Leaves the app for the given time; the first frame fixes the moment of leaving before the
    // clock is moved on.
    const auto awayFor = [&](std::chrono::seconds away) {
        app->platform().Queue({engine::InputKind::Pause});
        app->Step();
        const engine::WallTime back = engine::Now() + away;
        engine::SetNow([back] { return back; });
        app->platform().Queue({engine::InputKind::Resume});
        app->StepFrames(2);
    };
    awayFor(std::chrono::minutes(9));
    EXPECT_EQ(item->interstitialShows, 0);
    // Nine minutes were too short and exactly ten are enough, so the limit itself counts as a long
    // absence.
    awayFor(std::chrono::minutes(10));
    EXPECT_EQ(item->interstitialShows, 1);
    EXPECT_FALSE(sdk.canShowResumeAd);

    // The advert itself sends the app to the background; coming back from it shows nothing.
    awayFor(std::chrono::minutes(11));
    EXPECT_EQ(item->interstitialShows, 1);
    // Closing the advert ends the block, and the next long absence may show one again.
    Report(sdk, *item, AdEvent::interstitial_closed);
    EXPECT_TRUE(sdk.canShowResumeAd);
    awayFor(std::chrono::minutes(10));
    EXPECT_EQ(item->interstitialShows, 2);
}

TEST_F(AdPacingTest, BannerGoesToTheHighestPriorityAndTheFirstOnATie) {
    auto first = std::make_shared<FakeItem>("admob");
    auto second = std::make_shared<FakeItem>("admob2");
    AdSdk& sdk = CoreWith({first, second});
    first->priorityBanner = 5;
    second->priorityBanner = 5;
    sdk.ShowBanner();
    // At equal priority the item that stands first in the list keeps the banner.
    EXPECT_EQ(sdk.currentBanner, first);
    second->priorityBanner = 6;
    // The loaded event makes the core choose again, and the raised priority now wins.
    Report(sdk, *second, AdEvent::banner_loaded);
    EXPECT_EQ(sdk.currentBanner, second);
    EXPECT_EQ(second->bannerShows, 1);
    EXPECT_EQ(Count(AdEvent::banner_show, "admob2"), 1);
}

TEST_F(AdPacingTest, SkippedVersionCreatesNoItemsAndReportsNoFill) {
    AdSdk& sdk =
        StartCore(Params({{"ad_opts", "full_on=1;rewardedvideo_on=1;skip_version=" + AdSdk::APP_VERSION}}));
    app->StepFrames(3);
    EXPECT_TRUE(sdk.adList.empty());
    EXPECT_FALSE(sdk.ShowInterstitial(std::set<std::string>(), AdSdk::Callback()));
    EXPECT_FALSE(sdk.ShowSmartInterstitial(3, {}));
    // The refusal is visible only in the return value; no error is broadcast, unlike when a core
    // with items has nothing loaded.
    EXPECT_TRUE(errors.empty());
}

TEST_F(AdPacingTest, ConfigurationNotReadyAfterTwentySecondsIsReportedOnce) {
    // Init is called directly, without the prepared parameters that StartCore passes in the other
    // tests, so the configuration does not become ready.
    ads::AdSdk::Instance()->Init(canvas, &AdTestEnv::MakeItem, true);
    app->RunFor(19.5);
    EXPECT_EQ(Count(AdSdkError::fetch_remoteconfig_error), 0);
    // In total 39.5 seconds have passed, almost twice the limit, and the error must still have
    // been sent a single time.
    app->RunFor(20);
    EXPECT_EQ(Count(AdSdkError::fetch_remoteconfig_error), 1);
}

}  // namespace
