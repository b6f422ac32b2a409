/*
 * Checks how the shared font set divides text among its faces, and that the measured size of a
 * text equals the size of the surface it renders to.
 */
#include <gtest/gtest.h>

#include "platform/sdl/Fonts.h"

namespace {

using platform::TextSegment;
// Face numbers as Split gives them in its segments; the first one also takes what no face has.
constexpr int kDejaVu = 0;
constexpr int kDroid = 1;
constexpr int kNanum = 2;

TEST(Fonts, EachCharacterGoesToTheFaceThatHasIt) {
    platform::FontSet& fonts = platform::SharedFonts();
    ASSERT_TRUE(fonts.Available());
    // Neighbouring characters of one face form one segment, so the space after the Russian word
    // stays with the text before it, while one between two Asian scripts is a segment of its own.
    const struct {
        std::string text;
        std::vector<TextSegment> segments;
    } cases[] = {
        {"Hello Привет 你好 こんにちは 안녕하세요",
         {{"Hello Привет ", kDejaVu},
          {"你好", kDroid},
          {" ", kDejaVu},
          {"こんにちは", kDroid},
          {" ", kDejaVu},
          {"안녕하세요", kNanum}}},
        {"Ελληνικά Español Türkçe", {{"Ελληνικά Español Türkçe", kDejaVu}}},
        {"", {}},
        // A stray continuation byte, a cut-off sequence and a character no face has stay with
        // the first face.
        {"a\x80z\xE4\xBD", {{"a\x80z\xE4\xBD", kDejaVu}}},
        {"\xEF\xBF\xBF", {{"\xEF\xBF\xBF", kDejaVu}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fonts.Split(c.text), c.segments) << c.text;
    }
}

TEST(Fonts, MeasuredWidthIsTheDrawnWidthAndLineHeightIsSharedByAllScripts) {
    platform::FontSet& fonts = platform::SharedFonts();
    platform::TtfTextMeasurer measurer(fonts);
    for (const std::string text : {"Hello", "你好 world", "안녕하세요"}) {
        SDL_Surface* line = fonts.Render(text, 24);
        ASSERT_NE(line, nullptr) << text;
        EXPECT_EQ(static_cast<float>(line->w), measurer.Width(text, 24)) << text;
        EXPECT_EQ(static_cast<float>(line->h), measurer.LineHeight(24)) << text;
        SDL_FreeSurface(line);
    }
    // Twice the size need not give exactly twice the width, as hinting and rounding can change
    // glyph widths.
    EXPECT_GT(measurer.Width("Hello", 48), 1.8f * measurer.Width("Hello", 24));
    EXPECT_EQ(fonts.Render("", 24), nullptr);
}

}  // namespace
