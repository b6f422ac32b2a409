/*
 * Checks how sections of platform.json are read, filled with defaults, cached and written back.
 * The fixture points the engine's resources at a temporary folder, Write puts a settings text
 * there, and PlatformSection or AdNetSettings::Load then reads it. Cached reads are told from
 * fresh ones by PlatformSettingsParses, a running count of which the tests compare differences,
 * not absolute values.
 */
#include "platform/services/PlatformSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "engine/Resources.h"
#include "platform/adnet/AdNetSettings.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/LogCapture.h"

namespace {

// platform.json in a folder of its own, as the persistent folder.
class PlatformSettingsTest : public testing::Test {
protected:
    // All the resource paths lead to the same folder, which is already created here because
    // members are constructed before this body runs.
    PlatformSettingsTest() {
        engine::SetResources(engine::Resources(folder.Path(), folder.Path(), folder.Path()));
    }
    // The resources are global, so they are pointed away from the folder before it is deleted:
    // folder is destroyed only after this body ends.
    ~PlatformSettingsTest() override { engine::SetResources(engine::Resources(".", ".", ".")); }

    // A failed ASSERT_TRUE here returns from Write alone; the calling test is marked as failed but
    // runs on.
    void Write(const std::string& text) {
        ASSERT_TRUE(platform::WriteFileAtomic(platform::PlatformSettingsPath(), text));
    }

    TempFolder folder;
};

TEST_F(PlatformSettingsTest, ValuesOfTheWrongTypeAnswerWithTheDefaultAndStayInTheFile) {
    // "flag" and "name" clash with the kinds of their defaults, while "count" puts a fraction over
    // an integer default and "rate" an integer over a fractional one.
    Write(R"({"s": {"flag": "yes", "name": 5, "count": 2.5, "rate": 3}})");
    const nlohmann::json section =
        platform::PlatformSection("s", {{"flag", true}, {"name", "x"}, {"count", 1}, {"rate", 0.5}});
    EXPECT_EQ(section["flag"], true);
    EXPECT_EQ(section["name"], "x");
    // Numbers of either kind are kept.
    EXPECT_EQ(section["count"], 2.5);
    EXPECT_EQ(section["rate"], 3);
    // What the developer wrote is left for them to correct.
    EXPECT_EQ(nlohmann::json::parse(*platform::ReadFile(platform::PlatformSettingsPath()))["s"]["flag"],
              "yes");
}

TEST_F(PlatformSettingsTest, AdNetworkNumbersOutOfRangeKeepTheirDefaults) {
    // The expected fallback is read from a default-constructed object, so the test still holds if
    // the default seed changes.
    const uint64_t seed = platform::adnet::AdNetSettings().seed;
    // 18446744073709551615 is 2^64 - 1, the largest uint64_t, so it must come through exactly and
    // not by way of a double. 42.0 is written as a fraction but has a whole value, so it counts as
    // 42.
    const struct {
        std::string text;
        uint64_t seed;
    } cases[] = {
        {R"({"ad_network": {"seed": 1e300}})", seed},
        {R"({"ad_network": {"seed": -1}})", seed},
        {R"({"ad_network": {"seed": -1.5}})", seed},
        {R"({"ad_network": {"seed": 18446744073709551615}})", 18446744073709551615u},
        {R"({"ad_network": {"seed": 42.0}})", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case replaces the file that the previous one had loaded, so Load must also notice
        // the new text.
        Write(c.text);
        EXPECT_EQ(platform::adnet::AdNetSettings::Load().seed, c.seed);
    }
}

TEST_F(PlatformSettingsTest, TheFileIsParsedOnceForAllItsSections) {
    const std::string text = R"({"a": {"x": 1}, "b": {"y": 2}})";
    Write(text);
    // Taken after the write but before the first read, so the parse that this read causes is
    // counted in the later before + 1.
    const int before = platform::PlatformSettingsParses();
    // A section that gains no key leaves the file as it was written.
    platform::PlatformSection("a", {{"x", 0}});
    EXPECT_EQ(*platform::ReadFile(platform::PlatformSettingsPath()), text);
    // "a" and "b" are in the file, "c" and "d" are not; the second "a" and "b" come on either side
    // of the adding of "c", so the cache has to survive that write.
    for (const char* name : {"a", "b", "a", "c", "b", "d"}) {
        platform::PlatformSection(name, {{"x", 0}});
    }
    // Sections "c" and "d" were added and written back without a new parse.
    EXPECT_EQ(platform::PlatformSettingsParses(), before + 1);
    EXPECT_EQ(platform::PlatformSection("a", {{"x", 0}})["x"], 1);
    // This changes the file behind the cache, which costs exactly one more parse: before + 2 in
    // all.
    Write(R"({"a": {"x": 7}})");
    EXPECT_EQ(platform::PlatformSection("a", {{"x", 0}})["x"], 7);
    EXPECT_EQ(platform::PlatformSettingsParses(), before + 2);
}

TEST_F(PlatformSettingsTest, SectionsFirstReadInOneFrameAreWrittenTogetherAtItsEnd) {
    // While the app exists, sections that are new to the file wait for Step before they are
    // written; the test above has no app and sees them stored without one.
    platform::HeadlessApp app;
    Write(R"({"a": {"x": 1}})");
    const std::string before = *platform::ReadFile(platform::PlatformSettingsPath());
    for (const char* name : {"b", "c", "a"}) {
        // "a" answers 1 from the file; "b" and "c" are missing and answer with their default 0
        // even though the file does not hold them yet.
        EXPECT_EQ(platform::PlatformSection(name, {{"x", 0}})["x"], name[0] == 'a' ? 1 : 0);
    }
    EXPECT_EQ(*platform::ReadFile(platform::PlatformSettingsPath()), before)
        << "nothing written during the frame";
    // Read after the sections are loaded and before Step, so a parse caused by the app's own write
    // would show as a difference.
    const int parses = platform::PlatformSettingsParses();
    app.Step();
    const auto file = nlohmann::json::parse(*platform::ReadFile(platform::PlatformSettingsPath()));
    EXPECT_EQ(file, nlohmann::json::parse(R"({"a": {"x": 1}, "b": {"x": 0}, "c": {"x": 0}})"));
    // Its own write is not taken for a developer's edit.
    EXPECT_EQ(platform::PlatformSection("c", {{"x", 0}})["x"], 0);
    EXPECT_EQ(platform::PlatformSettingsParses(), parses);

    Write(R"({"a": {"x": 2}})");
    EXPECT_EQ(platform::PlatformSection("a", {{"x", 0}})["x"], 2) << "an edit is read again";
}

TEST_F(PlatformSettingsTest, EveryReplacedValueIsLogged) {
    LogCapture log;
    // "s" is an array where an object is needed, so the whole section is replaced; "t" is an
    // object and loses just its one bad value.
    Write(R"({"s": [1, 2], "t": {"n": "x"}})");
    EXPECT_EQ(platform::PlatformSection("s", {{"n", 3}})["n"], 3);
    EXPECT_EQ(platform::PlatformSection("t", {{"n", 3}})["n"], 3);
    EXPECT_TRUE(log.Contains("platform.json: 's' is not an object; replaced by its defaults"));
    EXPECT_TRUE(log.Contains("platform.json: 't.n' has the wrong type; using 3"));
}

TEST_F(PlatformSettingsTest, AFileNestedTooDeepIsRefusedWithOneWarning) {
    LogCapture log;
    // The brackets balance, so the text is well-formed JSON and only its depth, far above the
    // limit of 64, can be the reason to refuse it.
    const std::string deep = R"({"s": {"n": )" + std::string(50000, '[') + std::string(50000, ']') + "}}";
    Write(deep);
    EXPECT_EQ(platform::PlatformSection("s", {{"n", 3}})["n"], 3);
    EXPECT_TRUE(log.Contains("platform.json refused: JSON nested deeper than 64 levels"));
    // Although the section answered with its defaults, the refused file must not be overwritten
    // with them.
    EXPECT_EQ(*platform::ReadFile(platform::PlatformSettingsPath()), deep);
}

}  // namespace
