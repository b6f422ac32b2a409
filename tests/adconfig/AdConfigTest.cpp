/*
 * Drives the ad configuration with a fake provider and simulated time, and checks what it parses,
 * when it turns ready and how often it announces that. A typical test prepares provider values,
 * calls Init on the AdConfig singleton, advances the app and then reads the public fields. The
 * fixture counts the ready messages on the engine's bus. Tests of the fallback first load the
 * shipped assets, which supply the local defaults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "adconfig/AdConfig.h"
#include "adconfig/RemoteConfigMode.h"
#include "adtypes/AdMessages.h"
#include "data/Singletons.h"
#include "remoteconfig/ConfigTestEnv.h"

using ads::AdConfig;
using remoteconfig::RemoteMode;

namespace {

// A provider whose values and readiness the test sets.
class FakeProvider : public remoteconfig::RemoteConfigProvider {
public:
    explicit FakeProvider(RemoteMode mode) : mode_(mode) {}
    void Init() override { ++inits; }
    bool Ready() override {
        // Counting the questions lets a test tell polling from waiting for the callback.
        ++asks;
        return ready;
    }
    bool CallWhenReady(std::function<void()> callback) override {
        // Without `tells` no callback is kept and the answer is false, which leaves the caller to
        // poll Ready().
        onReady = tells ? std::move(callback) : nullptr;
        return tells;
    }
    // Turns ready and says so, as a provider that tells does.
    void TurnReady() {
        ready = true;
        if (onReady) {
            // The member is emptied before the call, so the callback runs once, and one registered
            // during the call is not lost.
            std::exchange(onReady, nullptr)();
        }
    }
    std::string GetValue(const std::string& key) override {
        const auto found = values.find(key);
        // A missing key reads as empty text, which BoolValue turns into false.
        return found != values.end() ? found->second : "";
    }
    RemoteMode GetMode() const override { return mode_; }
    bool BoolValue(const std::string& key) override { return GetValue(key) == "true"; }

    std::map<std::string, std::string> values;
    bool ready = false;
    bool tells = false;
    std::function<void()> onReady;
    int inits = 0;
    int asks = 0;

private:
    RemoteMode mode_;
};

class AdConfigTest : public ConfigTestEnv {
protected:
    AdConfigTest() {
        // The mode is a global, so it is set here and again in the destructor; a test that selects
        // another mode does not affect the next one.
        ads::REMOTECONFIG_MODE = RemoteMode::Engine;
        // Listening starts before any Init, so an announcement on the first frame is counted too.
        app->engine().bus().AddListener(ads::AdMessages::MESSAGE_ADCONFIG_READY,
                                        std::function<void()>([this] { ++readyBroadcasts; }));
    }
    ~AdConfigTest() override { ads::REMOTECONFIG_MODE = RemoteMode::Engine; }

    // The configuration parsed from these parameters of a ready provider.
    AdConfig& ReadyWith(std::map<std::string, std::string> values) {
        auto provider = std::make_shared<FakeProvider>(RemoteMode::Engine);
        provider->values = std::move(values);
        provider->ready = true;
        AdConfig& config = *AdConfig::Instance();
        config.Init(std::vector<AdConfig::Provider>{provider});
        // One frame is enough when the provider is ready from the start.
        app->Step();
        EXPECT_TRUE(config.ready);
        return config;
    }

    int readyBroadcasts = 0;
};

TEST_F(AdConfigTest, OptionStrings) {
    struct Case {
        const char* text;
        std::vector<remoteconfig::OptionMap::Entry> entries;
    };
    // A repeated name takes the last value but keeps its first position. The first "=" alone
    // splits a piece, pieces without "=" or without a name are dropped, and blanks stay part of
    // names and values.
    const std::vector<Case> cases = {
        {"admob=1;own=0;admob=0", {{"admob", "0"}, {"own", "0"}}},
        {"redirect_url=http://x/?id=a=b;k=", {{"redirect_url", "http://x/?id=a=b"}, {"k", ""}}},
        {"noequals;=nameless;; a = b ", {{" a ", " b "}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(remoteconfig::ParseOptions(c.text).entries(), c.entries) << c.text;
    }
    // Blanks around a number are accepted, but the whole text must be a number of the type asked
    // for: "2.5" read as an integer, "1.5x" as a double and a value beyond 32 bits all give the
    // default.
    const auto opts = remoteconfig::ParseOptions("i= 7 ;neg=-3;word=true;big=99999999999;f=2.5;half=1.5x");
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "i", 0), 7);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "neg", 0), -3);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "word", 5), 5);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "big", 5), 5);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "f", 5), 5);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "absent", 4), 4);
    EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(opts, "f", 1), 2.5);
    EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(opts, "half", 1), 1);
    EXPECT_EQ(AdConfig::GetOptAsString(opts, "word", "d"), "true");
    EXPECT_EQ(AdConfig::GetOptAsString(opts, "absent", "d"), "d");
}

TEST_F(AdConfigTest, ParsesTheAdSwitches) {
    // The repeated admob3 ends at 0 and so drops out of the list, like own; admob2 stays in with
    // state 2.
    AdConfig& config = ReadyWith({
        {"ad_provider", "admob=1;own=0;admob2=2;admob3=1;admob3=0"},
        {"adm_provider", "admobm=1"},
        {"ad_break", "admob=1;own=0"},
        {"app_opts", "force_redirect=2;redirect_url=https://s/?id=p=q;ad_after_rate=1;resume_ad=3"},
        {"ad_opts", "banner_on=true;full_on=1;rewardedvideo_on=1;mediation2=1;retry_times=x;banner_type=2"},
        {"full_opts_extra", "video_menu=15;cd=30;full_mode=1"},
    });
    EXPECT_EQ(config.providers, (std::vector<std::string>{"admob", "admob2"}));
    EXPECT_EQ(config.mediation_providers, (std::vector<std::string>{"admobm"}));
    EXPECT_EQ(config.adBreaks, (std::vector<std::string>{"admob"}));
    EXPECT_EQ(config.force_redirect, 2);
    EXPECT_EQ(config.redirect_url, "https://s/?id=p=q");
    EXPECT_TRUE(config.adAfterRate);
    EXPECT_EQ(config.adResume, 3);
    // The switch wants a number: "true" leaves the banner off, while full_on=1 turns the
    // interstitial on.
    EXPECT_FALSE(config.showBanner);
    EXPECT_TRUE(config.showInterstitial);
    EXPECT_TRUE(config.showRewardedVideo);
    EXPECT_FALSE(config.showRVInti);
    EXPECT_EQ(config.retry_times, 0);
    EXPECT_EQ(config.bannerType, AdConfig::BANNER_TYPE_SMART);
    EXPECT_TRUE(config.IsMediationOpen());
    EXPECT_EQ(config.video_menu, 15);
    // The interval is 3 before parsing, as the fallback test checks, but parsing options that give
    // no interval leaves 0.
    EXPECT_EQ(config.show_interval, 0);
    EXPECT_EQ(config.show_cd, 30);
    EXPECT_EQ(config.full_mode, AdConfig::FULL_MODE_CD);
    EXPECT_TRUE(log.Contains("OnInit ad provider = admob2, state: 2"));
    EXPECT_EQ(readyBroadcasts, 1);
}

TEST_F(AdConfigTest, FallsBackToLocalDefaultsAtTheTenthPollAndBroadcastsOnce) {
    UseShippedAssets();
    auto wanted = std::make_shared<FakeProvider>(RemoteMode::Firebase);
    auto other = std::make_shared<FakeProvider>(RemoteMode::Engine);
    // Ready at once but of the wrong mode: if the mode were ignored, this provider would end the
    // wait early.
    other->ready = true;
    // The mode must be set before Init, which selects the provider by it; the init counts below
    // show which one was chosen.
    ads::REMOTECONFIG_MODE = RemoteMode::Firebase;
    AdConfig& config = *AdConfig::Instance();
    config.Init(std::vector<AdConfig::Provider>{other, wanted});
    app->Step();
    EXPECT_EQ(wanted->inits, 1);
    EXPECT_EQ(other->inits, 0);
    // Until the configuration is ready the fields hold their initial values, and GetOpts gives an
    // empty map.
    EXPECT_FALSE(config.showBanner);
    EXPECT_EQ(config.show_interval, 3);
    EXPECT_TRUE(config.GetOpts("ad_opts").empty());

    // With polls a second apart, the tenth is not yet due after 9.5 seconds; one second more takes
    // the time past it.
    app->RunFor(9.5);
    EXPECT_FALSE(config.ready);
    app->RunFor(1);
    ASSERT_TRUE(config.ready);
    EXPECT_TRUE(log.Contains("Init...AdConfig, local config ready."));
    EXPECT_TRUE(log.Contains("remoteConfig config ready. moed:Local"));

    // This comes too late: once the local defaults are in force, neither the provider turning
    // ready nor a second Init announces again. Its banner_on=0 has no effect either, since the
    // banner is still on below.
    wanted->ready = true;
    wanted->values["ad_opts"] = "banner_on=0";
    app->RunFor(5);
    EXPECT_EQ(readyBroadcasts, 1);
    config.Init();
    app->RunFor(2);
    EXPECT_EQ(readyBroadcasts, 1);

    // The shipped defaults: banner, interstitial every third game, rewarded video, resume advert
    // (an interstitial) after ten minutes, rating prompt on the third win.
    EXPECT_EQ(config.providers, (std::vector<std::string>{"admob", "own"}));
    EXPECT_TRUE(config.showBanner);
    EXPECT_TRUE(config.showInterstitial);
    EXPECT_TRUE(config.showRewardedVideo);
    EXPECT_EQ(config.full_mode, AdConfig::FULL_MODE_TIMES);
    EXPECT_EQ(config.show_interval, 3);
    EXPECT_EQ(config.adResume, 1);
    EXPECT_EQ(config.video_menu, 10);
    EXPECT_FALSE(config.IsMediationOpen());
    EXPECT_EQ(AdConfig::GetOptAsInt(config.GetOpts("app_opts"), "rate_pop", 0), 3);
    EXPECT_EQ(AdConfig::GetOptAsString(config.GetOpts("admob_ids"), "admob_f", ""), "local-interstitial");
}

TEST_F(AdConfigTest, TypedReadsOnLocalDefaultsAnswerTheProvidersEmptyValues) {
    UseShippedAssets();
    AdConfig& config = *AdConfig::Instance();
    // Before the configuration is ready, typed reads return the caller's default.
    EXPECT_TRUE(config.BoolValue("show_cmp", true));
    EXPECT_EQ(config.IntVal("missing", 7), 7);
    config.Init();
    app->Step();
    ASSERT_TRUE(config.ready);
    EXPECT_TRUE(log.Contains("Init...AdConfig, remoteConfig is empty, set local config."));
    EXPECT_EQ(readyBroadcasts, 1);
    // Once ready, the caller's default no longer counts: typed reads give false, 0 or empty text.
    // The local defaults are loaded all the same, as GetOpts shows below with 10.
    EXPECT_FALSE(config.BoolValue("show_cmp", true));
    EXPECT_FALSE(config.BoolValue("track_ad_imp", true));
    EXPECT_EQ(config.DoubleValue("game_opts", 4), 0);
    EXPECT_EQ(config.IntVal("game_opts", 4), 0);
    EXPECT_EQ(config.StringValue("game_opts", "x"), "");
    EXPECT_EQ(AdConfig::GetOptAsInt(config.GetOpts("win_rate_opts"), "play_times", 0), 10);
}

TEST_F(AdConfigTest, AProviderThatTellsIsNotPolledAndTheFallbackIsOneTimer) {
    struct Case {
        bool turnsReady;  // within the ten seconds, else the local defaults take over
        const char* mode;
    };
    for (const Case c : {Case{true, "moed:Engine"}, Case{false, "moed:Local"}}) {
        SCOPED_TRACE(c.mode);
        // The second round needs a new AdConfig, because the one from the first round is already
        // ready.
        data::Singletons::ResetForTests();
        UseShippedAssets();
        readyBroadcasts = 0;
        auto wanted = std::make_shared<FakeProvider>(RemoteMode::Engine);
        wanted->tells = true;
        // This is the opposite of the shipped default, so showBanner tells which source was used.
        wanted->values["ad_opts"] = "banner_on=0";
        AdConfig& config = *AdConfig::Instance();
        config.Init(std::vector<AdConfig::Provider>{wanted});
        // The loop sleeps: a frame or two in four seconds, and the provider asked once or twice.
        EXPECT_LE(app->RunIdleAware(4), 2);
        EXPECT_LE(wanted->asks, 2);
        EXPECT_FALSE(config.ready);
        if (c.turnsReady) {
            wanted->TurnReady();
            app->Step();
            EXPECT_TRUE(config.ready);
            EXPECT_FALSE(config.showBanner);
        } else {
            // 4 + 5.9 = 9.9 seconds is just short of the fallback. Another 0.2 reaches 10.1, and
            // the limit of two frames shows that a timer woke the loop, not repeated polling.
            app->RunIdleAware(5.9);
            EXPECT_FALSE(config.ready);
            EXPECT_LE(app->RunIdleAware(0.2), 2);
            EXPECT_TRUE(config.ready);
            EXPECT_TRUE(config.showBanner) << "the shipped defaults show the banner";
        }
        EXPECT_TRUE(config.readySignal().IsSet());
        EXPECT_TRUE(log.Contains(std::string("remoteConfig config ready. ") + c.mode));
        EXPECT_EQ(readyBroadcasts, 1);
    }
}

TEST_F(AdConfigTest, WithoutAnyDefaultsItKeepsPollingAndNeverGetsReady) {
    auto wanted = std::make_shared<FakeProvider>(RemoteMode::Engine);
    AdConfig& config = *AdConfig::Instance();
    config.Init(std::vector<AdConfig::Provider>{wanted});
    // Three times the fallback delay passes, but no shipped assets were loaded, so there are no
    // local defaults to take over.
    app->RunFor(30);
    EXPECT_FALSE(config.ready);
    EXPECT_FALSE(config.showInterstitial);
    EXPECT_EQ(readyBroadcasts, 0);
    wanted->ready = true;
    wanted->values["ad_opts"] = "full_on=1";
    // Slightly more than one second covers a full poll interval, wherever in it the provider
    // turned ready. Values set after Init still count, because nothing has been parsed yet.
    app->RunFor(1.1);
    EXPECT_TRUE(config.ready);
    EXPECT_TRUE(config.showInterstitial);
    EXPECT_EQ(readyBroadcasts, 1);
}

}  // namespace
