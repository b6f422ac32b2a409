/*
 * Checks how installed packages are looked up, first by the app's own id alone and then through a
 * counting probe, and that a shared preference read on the desktop falls back to the given
 * default.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/TestEnv.h"
#include "util/PackageInstalledUtils.h"
#include "util/VexaAndroidUtils.h"

namespace {

class PlatformUtilsTest : public TestEnv {};

class InstalledProbe : public util::PlatformUtilsAbstract {
public:
    // Counts each question, so a test can tell a remembered answer from a fresh one.
    bool IsPackageInstalled(const std::string& packageName) override {
        ++asked;
        return packageName == "com.other.game" && installed;
    }
    int asked = 0;
    bool installed = true;
};

TEST_F(PlatformUtilsTest, OnlyThisAppCountsAsInstalledWithoutAProbe) {
    util::PackageInstalledUtils::SetAppPackageId("com.vexa.klondike");
    EXPECT_TRUE(util::PackageInstalledUtils::IsInstalled("com.vexa.klondike"));
    EXPECT_FALSE(util::PackageInstalledUtils::IsInstalled("com.other.game"));
    EXPECT_FALSE(util::PackageInstalledUtils::IsInstalled(""));
    EXPECT_TRUE(log.Contains("Is Installed : com.vexa.klondike"));
    EXPECT_TRUE(log.Contains("Not Installed : com.other.game"));
}

TEST_F(PlatformUtilsTest, AProbeAnswerOfInstalledIsRemembered) {
    auto probe = std::make_shared<InstalledProbe>();
    util::PackageInstalledUtils::SetProbe(probe);
    EXPECT_TRUE(util::PackageInstalledUtils::IsInstalled("com.other.game"));
    // The probe would now say no, so the next true can come only from the remembered answer, and
    // asked stays at 1.
    probe->installed = false;
    EXPECT_TRUE(util::PackageInstalledUtils::IsInstalled("com.other.game"));
    EXPECT_EQ(probe->asked, 1);
    EXPECT_FALSE(util::PackageInstalledUtils::IsInstalled("com.third.app"));
    EXPECT_FALSE(util::PackageInstalledUtils::IsInstalled("com.third.app"));
    // A negative answer is not remembered: the two questions about the third package both reach
    // the probe, which makes 1 + 2 = 3.
    EXPECT_EQ(probe->asked, 3);
}

TEST_F(PlatformUtilsTest, SharedPreferencesOnTheDesktopGiveTheDefault) {
    EXPECT_EQ(util::VexaAndroidUtils::GetSharedPreferencesString("IABTCF_TCString", "none"), "none");
}

}  // namespace
