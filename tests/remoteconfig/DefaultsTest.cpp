/*
 * Checks how the packaged defaults in Text/default are read by two readers whose rules differ:
 * DefaultConfig, which is initialised and then asked key by key, and
 * FirebaseRemoteConfig::LoadDefaults, which returns a map. The resource has to be in place before
 * Init or LoadDefaults runs, so a test first writes a small file or switches to the shipped one.
 * Results are judged by the values and by the lines left in the log.
 */
#include <gtest/gtest.h>

#include "remoteconfig/ConfigTestEnv.h"
#include "remoteconfig/DefaultConfig.h"
#include "remoteconfig/EngineRemoteConfig.h"
#include "remoteconfig/FirebaseRemoteConfig.h"

using remoteconfig::DefaultConfig;
using remoteconfig::FirebaseRemoteConfig;

namespace {

class DefaultsTest : public ConfigTestEnv {};

TEST_F(DefaultsTest, LineRulesOfBothReaders) {
    WriteAsset("Text/default",
               "first,is,header\n"
               "a,b,c,d\n"
               "twice,x,one\n"
               "\n"
               "twice,x,two\n"
               "k,x,\n"
               "short,line\n"
               "crlf,x,value\r\n"
               "opts,x,admob=1;redirect_url=http://h/?id=a=b\n");
    DefaultConfig local;
    local.Init();
    ASSERT_TRUE(local.Ready());
    EXPECT_EQ(local.GetValue("first"), "");
    EXPECT_EQ(local.GetValue("a"), "c");
    EXPECT_EQ(local.GetValue("twice"), "two");
    EXPECT_EQ(local.GetValue("k"), "");
    EXPECT_EQ(local.GetValue("short"), "");
    EXPECT_EQ(local.GetValue("crlf"), "value");
    EXPECT_EQ(local.GetValue("opts"), "admob=1;redirect_url=http://h/?id=a=b");
    EXPECT_TRUE(log.Contains("default line : 3 is empty!"));
    EXPECT_TRUE(log.Contains("defaults line 6 has fewer than three fields"));

    // The same text read by the other rules: the first of two equal keys wins here, the last one
    // above, and a key with an empty third field is left out of the map.
    const auto defaults = FirebaseRemoteConfig::LoadDefaults();
    EXPECT_EQ(defaults.at("twice"), "one");
    EXPECT_EQ(defaults.count("k"), 0u);
    EXPECT_EQ(defaults.count("first"), 0u);
    EXPECT_EQ(defaults.at("a"), "c");
    EXPECT_TRUE(log.Contains("LoadDefaults default line : 3 is empty!"));
}

TEST_F(DefaultsTest, TypedReadsAndHasKeyIgnoreLocalValues) {
    WriteAsset("Text/default", "key,note,value\nshow_cmp,x,true\nnumber,x,42\n");
    DefaultConfig local;
    local.Init();
    // The typed reads give false, 0 and an empty string although the file holds both keys;
    // GetValue alone returns the packaged text.
    EXPECT_FALSE(local.BoolValue("show_cmp"));
    EXPECT_EQ(local.DoubleValue("number"), 0);
    EXPECT_EQ(local.StringValue("number"), "");
    EXPECT_EQ(local.GetValue("number"), "42");
    EXPECT_FALSE(local.HasKey("number"));
    remoteconfig::EngineRemoteConfig engineConfig;
    EXPECT_FALSE(engineConfig.HasKey("number"));
}

TEST_F(DefaultsTest, MissingResourceNeverReady) {
    DefaultConfig local;
    local.Init();
    EXPECT_FALSE(local.Ready());
    EXPECT_TRUE(FirebaseRemoteConfig::LoadDefaults().empty());
}

TEST_F(DefaultsTest, ShippedDefaultsHoldEveryParameterTheGameReads) {
    UseShippedAssets();
    DefaultConfig local;
    local.Init();
    ASSERT_TRUE(local.Ready());
    for (const char* key :
         {"ad_provider", "adm_provider",  "ad_break",     "app_opts",      "ad_opts",     "full_opts_extra",
          "admob_ids",   "admob2_ids",    "admob3_ids",   "admobm_ids",    "banner_opts", "full_opts",
          "video_opts",  "rect_opts",     "rfull_opts",   "recommend_ads", "own_opts",    "openad_id",
          "game_opts",   "win_rate_opts", "notification", "track_ad_imp",  "show_cmp",    "cmp_reset"}) {
        // GetValue gives an empty string for an absent key as well as for an empty value, so this
        // catches both.
        EXPECT_FALSE(local.GetValue(key).empty()) << key;
    }
    EXPECT_FALSE(log.Contains("fewer than three fields"));
    EXPECT_FALSE(log.Contains("is empty!"));
}

}  // namespace
