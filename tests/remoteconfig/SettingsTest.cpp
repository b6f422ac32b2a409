/*
 * Checks the two sources of settings that do not come from Firebase: VexaSdkSettings, parsed from
 * a packaged JSON resource, and EngineRemoteConfig, which answers from the platform's persistent
 * settings file. In both cases the file must be written before the call that loads it, Instance()
 * for the first and Load() for the second.
 */
#include <gtest/gtest.h>

#include "remoteconfig/ConfigTestEnv.h"
#include "remoteconfig/EngineRemoteConfig.h"
#include "remoteconfig/VexaSdkSettings.h"

using remoteconfig::RemoteMode;
using remoteconfig::VexaSdkSettings;

namespace {

class SettingsTest : public ConfigTestEnv {};

TEST_F(SettingsTest, ShippedSettingsLoad) {
    UseShippedAssets();
    const VexaSdkSettings* settings = VexaSdkSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->remoteConfigMode, RemoteMode::Firebase);
    settings->LogInfo();
    EXPECT_TRUE(
        log.Contains("Setting, isDebugLogEnable : True , isInfoLogEnable : True , isWarringLogEnable : "
                     "True , isExceptionLogEnable : True , remoteConfigMode : Firebase , "
                     "isAdmobOpenbidding : False"));
}

TEST_F(SettingsTest, FieldsOfTheWrongKindKeepTheirDefaults) {
    WriteAsset(
        "VexaSdk/Settings.json",
        R"({"isDebugLogEnable": false, "isLogEnable": "yes", "remoteConfigMode": 7, "isInfoLogEnable": 1})");
    // A wrong kind spoils its own field, not the whole file: isDebugLogEnable is read, while the
    // string, the 7 and the 1 leave false, Engine and true in place.
    const VexaSdkSettings* settings = VexaSdkSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->isDebugLogEnable);
    EXPECT_FALSE(settings->isLogEnable);
    EXPECT_TRUE(settings->isInfoLogEnable);
    EXPECT_EQ(settings->remoteConfigMode, RemoteMode::Engine);
}

TEST_F(SettingsTest, UnparsableOrMissingResourceGivesNoSettings) {
    EXPECT_EQ(VexaSdkSettings::Instance(), nullptr);
    // Clears what the first call may have left behind, so that the next one looks at the file
    // written below.
    VexaSdkSettings::ResetForTests();
    WriteAsset("VexaSdk/Settings.json", "{ not json");
    EXPECT_EQ(VexaSdkSettings::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Error getting Settings: "));
}

TEST_F(SettingsTest, EngineConfigAnswersOnlyAfterReady) {
    WritePersistent("engine_remote_settings.json",
                    R"({"ad_opts": "banner_on=1", "rate": 2.5, "flag": true})");
    platform::EngineRemoteSettings::Instance().Load();
    remoteconfig::EngineRemoteConfig config;
    config.Init();
    EXPECT_EQ(config.StringValue("ad_opts"), "");
    // Only this call lies between the empty answer above and the real values below, so Ready()
    // itself opens the values and must be called before reading.
    ASSERT_TRUE(config.Ready());
    EXPECT_EQ(config.GetValue("ad_opts"), "banner_on=1");
    EXPECT_DOUBLE_EQ(config.DoubleValue("rate"), 2.5);
    EXPECT_TRUE(config.BoolValue("flag"));
    platform::EngineRemoteSettings::Instance().Load();
    EXPECT_TRUE(log.Contains("settings count: 3"));

    // Valid JSON that is not an object drops the values loaded earlier, and Ready() goes back to
    // false instead of staying true.
    WritePersistent("engine_remote_settings.json", "[1, 2]");
    platform::EngineRemoteSettings::Instance().Load();
    EXPECT_FALSE(config.Ready());
    EXPECT_EQ(config.StringValue("ad_opts"), "");
}

}  // namespace
