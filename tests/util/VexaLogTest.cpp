/*
 * Checks the text of a log line and the level mask that decides which lines get out. The lines are
 * read back from the log list of TestEnv, and since SetLogType writes lines too, a test that
 * counts messages after changing the mask has to clear the list first.
 */
#include "util/VexaLog.h"

#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {

namespace VexaLog = util::VexaLog;

class VexaLogTest : public TestEnv {};

TEST_F(VexaLogTest, LineCarriesLocalTimeTagAndText) {
    // The clock is fixed so that the whole line, time included, can be compared.
    engine::SetNowForTests({2024, 5, 1, 9, 30, 0});
    VexaLog::IntegrationLog("Init...AdConfig...");
    VexaLog::Info("plain");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].second, "2024-05-01 09:30:00 [Vexa.Integration] Init...AdConfig...");
    EXPECT_EQ(log.lines[1].second, "2024-05-01 09:30:00 [Vexa] plain");
}

TEST_F(VexaLogTest, MaskDropsLevelsThatAreOff) {
    VexaLog::SetLogType(VexaLog::Enable_Info | VexaLog::Enable_Warning);
    log.lines.clear();
    VexaLog::Debug("[Vexa.AdSdk]", "d");
    VexaLog::Info("[Vexa.AdSdk]", "i");
    VexaLog::Warning("[Vexa.AdSdk]", "w");
    VexaLog::Error("[Vexa.AdSdk]", "e");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Info);
    EXPECT_TRUE(log.lines[0].second.ends_with(" [Vexa.AdSdk] i"));
    EXPECT_EQ(log.lines[1].first, engine::LogLevel::Warning);
    EXPECT_TRUE(log.lines[1].second.ends_with(" [Vexa.AdSdk] w"));

    // A combined mask passes only when each of its bits is on: 6 passes, while 7 adds the bit 1,
    // which is off, and is refused.
    EXPECT_TRUE(VexaLog::IsAllow(6));
    EXPECT_TRUE(VexaLog::IsAllow(VexaLog::Enable_Info));
    EXPECT_FALSE(VexaLog::IsAllow(7));
    EXPECT_FALSE(VexaLog::IsAllow(VexaLog::Enable_Error));
}

TEST_F(VexaLogTest, ErrorsGoOutAsEngineErrors) {
    VexaLog::Error("broken");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Error);
}

TEST_F(VexaLogTest, SetLogTypeReportsEachLevel) {
    VexaLog::SetLogType(VexaLog::Enable_Debug | VexaLog::Enable_Error);
    // One line comes out for each of the four levels, without time or tag, and a level that is off
    // is reported as well.
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0].second, "IsAllow Enable_DebugTrue");
    EXPECT_EQ(log.lines[1].second, "IsAllow Enable_InfoFalse");
    EXPECT_EQ(log.lines[2].second, "IsAllow Enable_WarningFalse");
    EXPECT_EQ(log.lines[3].second, "IsAllow Enable_ErrorTrue");
}

TEST_F(VexaLogTest, MaskZeroSwitchesTheEngineLogOff) {
    VexaLog::SetLogType(VexaLog::Enable_None);
    EXPECT_FALSE(engine::IsLogEnabled());
    engine::Log("game line");
    // The list was not cleared after SetLogType, so this also shows that the level reports
    // themselves stay silent under this mask.
    EXPECT_TRUE(log.lines.empty());

    // A mask with a level in it switches the engine log on again.
    VexaLog::SetLogType(VexaLog::Enable_Debug);
    EXPECT_TRUE(engine::IsLogEnabled());
}

}  // namespace
