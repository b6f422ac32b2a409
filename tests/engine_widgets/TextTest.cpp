#include <gtest/gtest.h>

#include "WidgetTestApp.h"
#include "engine/widgets/Text.h"

namespace {

using engine::DrawCommand;
using engine::HorizontalAlign;
using engine::Vec2;
using engine::VerticalAlign;

// The headless measurer: every character 0.55 em wide, lines 1.2 em high.
class TextTest : public ::testing::Test {
protected:
    engine::Text* Label(const std::string& s, float size, Vec2 box) {
        engine::Node* n = w.Box(w.layer, "label", {0, 0}, box);
        auto* t = n->AddComponent<engine::Text>();
        t->SetText(s);
        t->SetFontSize(size);
        return t;
    }
    // Runs a frame first, so changes made just before the call are included. The commands are
    // copied out, which lets a test compare them with those of a later frame.
    std::vector<DrawCommand> TextCommands() {
        w.app.Step();
        std::vector<DrawCommand> out;
        for (const auto& c : w.app.engine().lastDrawList().commands) {
            if (c.kind == DrawCommand::Kind::Text) {
                out.push_back(c);
            }
        }
        return out;
    }
    // Joins the runs of each line, so the wrapping cases compare plain strings and ignore where
    // the style changes.
    static std::vector<std::string> LineTexts(const std::vector<engine::TextLine>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines) {
            std::string s;
            for (const auto& run : line.runs) {
                s += run.text;
            }
            out.push_back(s);
        }
        return out;
    }
    WidgetTestApp w;
    engine::FixedTextMeasurer m;
};

TEST_F(TextTest, PreferredWidthIsTheWidestLineWithMarkupSizes) {
    EXPECT_FLOAT_EQ(Label("abcd", 20, {10, 10})->PreferredWidth(), 4 * 11);
    // The two larger characters are 40 x 0.55 = 22 wide each, so the sum is 22 + 44 = 66.
    EXPECT_FLOAT_EQ(Label("ab<size=40>cd</size>", 20, {10, 10})->PreferredWidth(), 2 * 11 + 2 * 22);
    EXPECT_FLOAT_EQ(Label("<color=#FF0000>ab</color>\nabcdef", 20, {10, 10})->PreferredWidth(), 6 * 11);
    EXPECT_FLOAT_EQ(Label("", 20, {10, 10})->PreferredWidth(), 0);
    // Multi-byte characters count once each.
    EXPECT_FLOAT_EQ(Label("Привет", 20, {10, 10})->PreferredWidth(), 6 * 11);
}

TEST_F(TextTest, WrapsAtSpacesBetweenIdeographsAndInsideOverlongWords) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // At size 20 a character is 11 units wide.
    const Case cases[] = {
        {"aa bb cc", 60, {"aa bb", "cc"}},
        {"aa bb cc", 55, {"aa bb", "cc"}},
        {"aa bb cc", 54, {"aa", "bb", "cc"}},
        {"abcdefgh", 33, {"abc", "def", "gh"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"你好世界", 22, {"你好", "世界"}},
        // A stop or a closing bracket never begins a line, an opening one never ends it.
        {"今日は。明日", 33, {"今日", "は。明", "日"}},
        {"今日「明日」", 33, {"今日", "「明", "日」"}},
        {"デイリー", 33, {"デイ", "リー"}},
        {"ab<color=#FF0000>cd</color> ef", 44, {"abcd", "ef"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Text* t = Label(c.text, 20, {c.width, 100});
        EXPECT_EQ(LineTexts(t->Lines(m)), c.lines);
        // Removes the label before the next case, so the labels do not pile up on the layer.
        t->node()->Destroy();
    }
    engine::Text* unwrapped = Label("aa bb cc", 20, {10, 100});
    unwrapped->SetWrap(false);
    EXPECT_EQ(LineTexts(unwrapped->Lines(m)), std::vector<std::string>{"aa bb cc"});
}

TEST_F(TextTest, DrawsRunsAlignedInsideTheRect) {
    // A 200x100 box centred on the layer: screen x 260..460, y 590..690.
    engine::Text* t = Label("ab <color=#FF0000>cd</color>", 20, {200, 100});
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        Vec2 firstTopLeft;
    };
    // The line is 5 x 11 = 55 wide and 24 high; centring takes off half of each, 27.5 and 12, and
    // the far edges take off the whole.
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, {260, 590}},
        {HorizontalAlign::Center, VerticalAlign::Middle, {360 - 27.5f, 640 - 12}},
        {HorizontalAlign::Right, VerticalAlign::Bottom, {460 - 55, 690 - 24}},
    };
    for (const Case& c : cases) {
        t->SetAlignment(c.h, c.v);
        const auto cmds = TextCommands();
        ASSERT_EQ(cmds.size(), 2u);
        EXPECT_EQ(cmds[0].text, "ab ");
        EXPECT_EQ(cmds[1].text, "cd");
        EXPECT_EQ(cmds[1].color, (engine::Color{1, 0, 0, 1}));
        EXPECT_FLOAT_EQ(cmds[0].fontPixels, 20);
        EXPECT_NEAR(cmds[0].corners[0].x, c.firstTopLeft.x, 1e-3);
        EXPECT_NEAR(cmds[0].corners[0].y, c.firstTopLeft.y, 1e-3);
        // The second run starts after "ab ", whose space counts: 3 x 11 = 33.
        EXPECT_NEAR(cmds[1].corners[0].x, c.firstTopLeft.x + 33, 1e-3);
    }
}

TEST_F(TextTest, SmallerRunsShareTheLineBottom) {
    engine::Text* t = Label("A<size=10>b</size>", 20, {200, 100});
    t->SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
    const auto cmds = TextCommands();
    ASSERT_EQ(cmds.size(), 2u);
    // Corner 3 is at the bottom of a run. The runs are 24 and 12 high, so their tops differ while
    // their bottoms must match.
    EXPECT_FLOAT_EQ(cmds[0].corners[3].y, cmds[1].corners[3].y);
    EXPECT_FLOAT_EQ(cmds[1].fontPixels, 10);
}

TEST_F(TextTest, ShrinksToTheLargestWholeSizeThatFitsOnlyWhenAllowed) {
    struct Case {
        const char* text;
        float size;
        float minSize;
        Vec2 box;
        float fitted;
        bool fits;
    };
    // A minimum of 0 turns shrinking off, so the size stays at 40 and the text does not fit. A
    // minimum of 38 stops the search there, and 10 x 0.55 x 38 = 209 is still wider than 200.
    const Case cases[] = {
        // 0.55 em a character: ten characters at 36 are 198 wide; at 37 the word would be cut.
        {"abcdefghij", 40, 20, {200, 60}, 36, true},
        {"abcdefghij", 40, 0, {200, 60}, 40, false},
        {"abcdefghij", 40, 38, {200, 60}, 38, false},
        // Mark-up sizes shrink with the text: 3.3 em wide, so 24 fits 80.
        {"ab<size=60>cd</size>", 30, 10, {80, 100}, 24, true},
        // Too high: two lines, 1.2 em apart and the last 1 em high, must fit 44, so 20.
        {"ab cd", 30, 10, {40, 44}, 20, true},
        // One line needs only its letters' height.
        {"ab", 30, 0, {100, 30}, 30, true},
        {"ab", 30, 0, {100, 29}, 30, false},
        {"ab", 30, 10, {100, 100}, 30, true},
    };
    for (const Case& c : cases) {
        engine::Text* t = Label(c.text, c.size, c.box);
        t->SetMinFontSize(c.minSize);
        EXPECT_FLOAT_EQ(t->FittedFontSize(m), c.fitted) << c.text << " min " << c.minSize;
        EXPECT_EQ(t->Fits(m), c.fits) << c.text << " min " << c.minSize;
    }
}

TEST_F(TextTest, DrawsAShrunkTextAtItsFittedSize) {
    engine::Text* t = Label("ab<size=60>cd</size>", 30, {80, 100});
    t->SetMinFontSize(10);
    const auto cmds = TextCommands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FLOAT_EQ(cmds[0].fontPixels, 24);
    // The tagged size shrinks by the same factor as the base: 60 x 24 / 30 = 48.
    EXPECT_FLOAT_EQ(cmds[1].fontPixels, 48);
}

// Counts what the text asks its measurer.
class CountingMeasurer : public engine::FixedTextMeasurer {
public:
    // Counts the call and then forwards it, so the layout is the same as with the plain measurer.
    float Width(const std::string& utf8, float fontPixels) override {
        ++calls;
        return FixedTextMeasurer::Width(utf8, fontPixels);
    }
    float LineHeight(float fontPixels) override {
        ++calls;
        return FixedTextMeasurer::LineHeight(fontPixels);
    }
    int calls = 0;
};

TEST_F(TextTest, IsLaidOutOncePerChangeOfTextOrBox) {
    auto owned = std::make_unique<CountingMeasurer>();
    // Taken before the pointer is moved away. Moving a unique_ptr leaves the object where it is,
    // so the counter can still be read through this reference.
    CountingMeasurer& counting = *owned;
    w.app.platform().SetTextMeasurer(std::move(owned));
    engine::Text* t = Label("aa bb cc", 20, {60, 100});
    EXPECT_EQ(TextCommands().size(), 2u);
    EXPECT_GT(counting.calls, 0);

    counting.calls = 0;
    // Asks for a real redraw; without it a frame that drew nothing new could also leave the count
    // at zero.
    engine::MarkSceneDirty();
    EXPECT_EQ(TextCommands().size(), 2u);
    EXPECT_EQ(counting.calls, 0) << "a redraw of an unchanged text measures nothing";

    // 54 is one unit less than "aa bb" needs, so the old layout cannot be reused by chance.
    t->node()->SetSizeDelta({54, 100});
    EXPECT_EQ(TextCommands().size(), 3u) << "a narrower box wraps again";
    counting.calls = 0;
    t->SetText("aa");
    EXPECT_EQ(TextCommands().size(), 1u);
    EXPECT_GT(counting.calls, 0);
}

TEST_F(TextTest, AScaledNodeScalesItsRunsInsteadOfChangingTheFontSize) {
    engine::Text* t = Label("aa bb", 20, {200, 100});
    const auto upright = TextCommands();
    ASSERT_EQ(upright.size(), 1u);
    t->node()->SetScale({0.5f, 0.5f});
    const auto scaled = TextCommands();
    ASSERT_EQ(scaled.size(), 1u);
    // The font size stays at 20 and the scale travels beside it, while the quad itself is halved
    // from 55 to 27.5.
    EXPECT_FLOAT_EQ(scaled[0].fontPixels, 20);
    EXPECT_FLOAT_EQ(scaled[0].textScale, 0.5f);
    EXPECT_NEAR(scaled[0].corners[1].x - scaled[0].corners[0].x,
                (upright[0].corners[1].x - upright[0].corners[0].x) / 2, 1e-3);
}

}  // namespace
