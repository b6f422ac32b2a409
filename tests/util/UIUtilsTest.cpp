/*
 * Checks that HTML colour text becomes the right colour without a log line, and that bad text
 * gives opaque black with one warning.
 */
#include "util/UIUtils.h"

#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {

class UIUtilsTest : public TestEnv {};

TEST_F(UIUtilsTest, HtmlColours) {
    struct Case {
        const char* text;
        engine::Color color;
    };
    // Hex 80 is 128, hence 128 / 255. Without a fourth pair alpha is 1, and letter case does not
    // matter in digits or names.
    const Case cases[] = {
        {"#FF8000", {1, 128 / 255.0f, 0, 1}},
        {"#ff800080", {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"Red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(util::UIUtils::ColorWithHtmlStr(c.text), c.color) << c.text;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UIUtilsTest, BadHtmlColourIsOpaqueBlackWithAWarning) {
    for (const char* text : {"#12345", "#GG0000", "FF0000", "", "#", "notacolour"}) {
        // Emptied in each round, so the count of one belongs to this text alone.
        log.lines.clear();
        EXPECT_EQ(util::UIUtils::ColorWithHtmlStr(text), engine::Color::Black()) << text;
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_EQ(log.lines[0].first, engine::LogLevel::Warning);
        EXPECT_TRUE(log.lines[0].second.ends_with("Parse html color str : " + std::string(text) + " error!"));
    }
}

}  // namespace
