/*
 * Checks how marked-up text becomes runs that each carry a text, a size and a colour. Both tests
 * feed a table of strings to the parser with size 30 and white as the base style, and compare the
 * whole list of runs. The first table holds tags that take effect, the second tags that must
 * survive as literal characters.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Markup.h"

namespace {

using engine::Color;
using engine::ParseMarkup;
using engine::TextRun;

constexpr Color kWhite = Color::White();
constexpr Color kRed{1, 0, 0, 1};
// Colour bytes are divided by 255, so 0x80 is about 0.502 and not exactly a half; the expected
// value uses the same division.
constexpr Color kGreenHalf{0, 1, 0, 0x80 / 255.0f};

TEST(MarkupTest, SplitsTextIntoStyledRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Each tag changes its own property and its closing tag brings back the value outside it. In
    // the nested case z is 20 but still red, and w is white again at 40.
    const Case cases[] = {
        {"plain", {{"plain", 30, kWhite}}},
        {"a<size=50>b</size>c", {{"a", 30, kWhite}, {"b", 50, kWhite}, {"c", 30, kWhite}}},
        {"<color=#FF0000>red</color>", {{"red", 30, kRed}}},
        {"<color=#00ff0080>g</color>", {{"g", 30, kGreenHalf}}},
        {"<size=40>x<color=#FF0000>y<size=20>z</size></color>w</size>",
         {{"x", 40, kWhite}, {"y", 40, kRed}, {"z", 20, kRed}, {"w", 40, kWhite}}},
        {"<size=12.5>s</size>", {{"s", 12.5f, kWhite}}},
        // Same style on both sides of an empty pair: one run.
        {"a<size=30></size>b", {{"ab", 30, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseMarkup(c.text, 30, kWhite), c.runs);
    }
}

TEST(MarkupTest, TagsWithoutPartnersOrWithBadValuesStayText) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A value that is refused turns the closing tag into text as well, so the string comes back in
    // one run. A surplus closing tag does not undo the pair before it: a keeps size 40.
    const Case cases[] = {
        {"<size=40>open", {{"<size=40>open", 30, kWhite}}},
        {"stray</color> close", {{"stray</color> close", 30, kWhite}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", 30, kWhite}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", 30, kWhite}}},
        {"<size=-3>x</size>", {{"<size=-3>x</size>", 30, kWhite}}},
        {"<b>bold</b> a<b", {{"<b>bold</b> a<b", 30, kWhite}}},
        // An opening tag left open inside a closed pair stays text; the pair still works.
        {"<color=#FF0000><size=9>x</color>", {{"<size=9>x", 30, kRed}}},
        {"<size=40>a</size></size>", {{"a", 40, kWhite}, {"</size>", 30, kWhite}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", 30, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseMarkup(c.text, 30, kWhite), c.runs);
    }
}

}  // namespace
