/*
 * Checks strict integer parsing, the file address of streaming assets and the bounded random
 * number, which has a plain suite without the TestEnv fixture.
 */
#include "util/Utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "support/TestEnv.h"

namespace {

namespace Utils = util::Utils;

class UtilsTest : public TestEnv {};

TEST_F(UtilsTest, ParserIntAcceptsOnlyWholeIntegers) {
    struct Case {
        const char* text;
        int value;
    };
    // White space around the number is allowed, but not inside it. 2147483647 is the largest int,
    // so one more gives the fallback -1 instead of wrapping.
    const Case cases[] = {
        {"42", 42},  {" -7 ", -7},       {"+15", 15}, {"\t3\n", 3}, {"2147483647", 2147483647},
        {"", -1},    {"   ", -1},        {"1.5", -1}, {"12ab", -1}, {"1 2", -1},
        {"+-3", -1}, {"2147483648", -1}, {"+", -1},   {"0x10", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::ParserInt(c.text, -1), c.value) << '"' << c.text << '"';
    }
}

TEST_F(UtilsTest, StreamingAssetsAddressIsAFileUriInTheDataFolder) {
    // The resources are global, so they are saved here and put back at the end for the tests that
    // follow.
    const engine::Resources saved = engine::GetResources();
    engine::SetResources(engine::Resources("/opt/k/assets", "/opt/k/data", "/var/k"));
    // The folder path begins with a slash of its own, which makes the third one after "file:".
    EXPECT_EQ(Utils::UriForStreamingAssets("sd"), "file:///opt/k/data/sd");
    EXPECT_EQ(Utils::UriForStreamingAssets("Sound/click.wav"), "file:///opt/k/data/Sound/click.wav");
    engine::SetResources(saved);
}

}  // namespace

namespace {

TEST(RandomIntTest, StaysInRangeAndRepeatsForASeed) {
    engine::GetRandom().Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        const int v = util::Utils::GetRandomInt(5);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 5);
        first.push_back(v);
    }
    // Seeding again with the same number must replay the same 200 values.
    engine::GetRandom().Seed(7);
    for (int v : first) {
        EXPECT_EQ(util::Utils::GetRandomInt(5), v);
    }
    // A bound of zero or less leaves no range to draw from, and the answer is 0.
    EXPECT_EQ(util::Utils::GetRandomInt(0), 0);
    EXPECT_EQ(util::Utils::GetRandomInt(-3), 0);
}

}  // namespace
