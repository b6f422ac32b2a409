/*
 * Runs FirebaseRemoteConfig against a local HTTP server and checks what it serves after good, bad
 * and absent answers. The fixture installs a real curl client as the engine's HTTP service and
 * writes packaged defaults; a test then sets a route, builds a provider on that address and lets
 * InitAndSettle step the headless app until the log shows an outcome. Since the log is what ends
 * the wait, a second fetch in one test needs the log cleared first.
 */
#include <gtest/gtest.h>

#include "engine/Services.h"
#include "platform/http/CurlHttpClient.h"
#include "remoteconfig/ConfigTestEnv.h"
#include "remoteconfig/FirebaseRemoteConfig.h"
#include "support/HttpTestServer.h"

using remoteconfig::FirebaseRemoteConfig;

namespace {

class FirebaseFetchTest : public ConfigTestEnv {
protected:
    FirebaseFetchTest() {
        engine::GetServices().http = &http;
        WriteAsset("Text/default", "key,note,value\nad_opts,x,banner_on=0\nlocal_only,x,kept\n");
    }
    // The service pointer refers to the http member, which is destroyed before the base class lets
    // go of the app, so it is taken back first.
    ~FirebaseFetchTest() override { engine::GetServices().http = nullptr; }

    std::unique_ptr<FirebaseRemoteConfig> Provider(const std::string& address) {
        return std::make_unique<FirebaseRemoteConfig>(
            std::make_unique<platform::RemoteConfigClient>(address));
    }

    // Starts the provider and runs until its fetch has been answered.
    void InitAndSettle(FirebaseRemoteConfig& provider) {
        provider.Init();
        // The answer's outcome line, not the "Fetching ..." line written when the request goes out.
        ASSERT_TRUE(RunUntil([&] {
            return log.Contains(" Fetch completed") || log.Contains(" Fetch encountered") ||
                   log.Contains(" Fetch canceled");
        }));
        // The outcome line can come before the provider turns ready, so a few more frames run
        // before a test looks at it.
        app->StepFrames(3);
    }

    platform::CurlHttpClient http;
    HttpTestServer server;
};

TEST_F(FirebaseFetchTest, SuccessfulFetchIsReadyWithFetchedValues) {
    server.Route("/config", 200,
                 R"({"ad_opts": "banner_on=1;full_on=1", "track_ad_imp": true, "ratio": 0.5})",
                 "application/json");
    auto provider = Provider(server.Url("/config"));
    InitAndSettle(*provider);
    ASSERT_TRUE(provider->Ready());
    EXPECT_EQ(provider->GetValue("ad_opts"), "banner_on=1;full_on=1");
    // The answer has no local_only, so its text comes from the packaged defaults, while ad_opts
    // above shows a fetched value replacing the packaged banner_on=0.
    EXPECT_EQ(provider->GetValue("local_only"), "kept");
    EXPECT_TRUE(provider->BoolValue("track_ad_imp"));
    EXPECT_DOUBLE_EQ(provider->DoubleValue("ratio"), 0.5);
    EXPECT_FALSE(provider->BoolValue("local_only"));
    EXPECT_LT(LogIndex("FirebaseRemoteConfig Fetch Complete"), LogIndex(" Remote data loaded and ready"));
    EXPECT_TRUE(log.Contains("Fetching emoteConfig data... fetchDataCache = 01:00:00"));

    // Within the cache lifetime a new client answers from the kept values, without the network.
    const int requests = server.RequestCount();
    // RunUntil asks its condition before it steps, so the first fetch's outcome line would end the
    // second wait at once.
    log.lines.clear();
    auto again = Provider(server.Url("/config"));
    InitAndSettle(*again);
    EXPECT_TRUE(again->Ready());
    EXPECT_EQ(again->GetValue("ad_opts"), "banner_on=1;full_on=1");
    EXPECT_EQ(server.RequestCount(), requests);
}

// One HTTP answer that must count as a failed fetch. The body is a bare pointer, so its text has
// to outlive the tests, as literals and the namespace-scope strings below do.
struct FailureCase {
    const char* name;
    int status;
    const char* body;
};

// 70,000 levels of arrays, and an answer just over a megabyte.
const std::string kDeepAnswer = R"({"k":)" + std::string(70000, '[') + std::string(70000, ']') + "}";
// The value alone is 2^20 + 1 = 1,048,577 characters. kDeepAnswer comes to about 140,000 bytes, so
// of the two only this one exceeds a megabyte.
const std::string kLargeAnswer = R"({"k":")" + std::string((1 << 20) + 1, 'x') + R"("})";

class FirebaseFetchFailure : public FirebaseFetchTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FirebaseFetchFailure, LeavesTheProviderNotReady) {
    server.Route("/config", GetParam().status, GetParam().body);
    auto provider = Provider(server.Url("/config"));
    InitAndSettle(*provider);
    EXPECT_FALSE(provider->Ready());
    // Not even the packaged banner_on=0 is served while the provider is not ready.
    EXPECT_EQ(provider->GetValue("ad_opts"), "");
    EXPECT_FALSE(provider->BoolValue("track_ad_imp"));
    EXPECT_TRUE(log.Contains(" Fetch encountered an error."));
    EXPECT_TRUE(log.Contains(" Fetch failed for unknown reason"));
}

INSTANTIATE_TEST_SUITE_P(Answers, FirebaseFetchFailure,
                         testing::Values(FailureCase{"ServerError", 500, R"({"ad_opts": "banner_on=1"})"},
                                         FailureCase{"NotJson", 200, "<html>busy</html>"},
                                         FailureCase{"JsonButNotAnObject", 200, R"(["ad_opts"])"},
                                         FailureCase{"NestedTooDeep", 200, kDeepAnswer.c_str()},
                                         FailureCase{"OverOneMegabyte", 200, kLargeAnswer.c_str()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirebaseFetchTest, UnreachableOrEmptyAddressLeavesTheProviderNotReady) {
    for (const std::string& address : {std::string("http://127.0.0.1:1/config"), std::string()}) {
        log.lines.clear();
        auto provider = Provider(address);
        InitAndSettle(*provider);
        EXPECT_FALSE(provider->Ready()) << address;
        // An empty address also ends with an outcome line, without which InitAndSettle would run
        // into its ten-second limit.
        EXPECT_TRUE(log.Contains(" Fetch failed for unknown reason")) << address;
    }
}

TEST_F(FirebaseFetchTest, UnusableAppServicesMakeInitDoNothing) {
    remoteconfig::SetFirebaseReady(false);
    server.Route("/config", 200, R"({"ad_opts": "banner_on=1"})");
    auto provider = Provider(server.Url("/config"));
    // Init is called directly because no outcome line will come for InitAndSettle to wait for; ten
    // frames give a wrongly started request time to show.
    provider->Init();
    app->StepFrames(10);
    EXPECT_FALSE(provider->Ready());
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_FALSE(log.Contains("FirebaseRemoteConfig Init."));
}

}  // namespace
