/*
 * Feeds argument lists to ParseOptions and checks the options it fills, or that it returns an
 * error text for a list it refuses. Values may follow a flag as the next argument or after an
 * equals sign.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

using app::ParseOptions;

TEST(AppOptions, ReadsEveryFlagInBothForms) {
    const auto parsed = ParseOptions({"--headless", "--frames", "60", "--seconds=2.5", "--screenshot",
                                      "out.png", "--size", "360x640", "--safe-area=0,40,360,560", "--lang",
                                      "ru", "--data-dir", "/d", "--persistent-dir=/p", "--seed", "42"});
    ASSERT_EQ(parsed.error, "");
    const app::AppOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.size, (engine::Vec2{360, 640}));
    ASSERT_TRUE(o.safeArea);
    EXPECT_EQ(*o.safeArea, (engine::Rect{0, 40, 360, 560}));
    EXPECT_EQ(o.lang, "ru");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.persistentDir, "/p");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FALSE(o.help);
}

TEST(AppOptions, DefaultsAndHelp) {
    const auto none = ParseOptions({});
    EXPECT_EQ(none.error, "");
    EXPECT_FALSE(none.options.headless);
    EXPECT_EQ(none.options.size, (engine::Vec2{540, 960}));
    // Without their flags, frames and the safe area hold no value at all rather than a zero.
    EXPECT_FALSE(none.options.frames);
    EXPECT_FALSE(none.options.safeArea);
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

TEST(AppOptions, RefusesWhatItCannotRead) {
    // Several entries are near misses: 5x has text after a number, nan is a floating-point value
    // but no usable time, and a seed of -3 must not wrap to a large unsigned one. A side of 4097
    // is refused too, language codes depend on case, and --headless takes no value.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"headless"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "x"},
        {"--frames", "5x"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--size", "540"},
        {"--size", "540x"},
        {"--size", "0x960"},
        {"--size", "54.5x960"},
        {"--safe-area", "0,0,10"},
        {"--safe-area", "0,0,10,0"},
        {"--safe-area", "0,0,10,10,"},
        {"--seed", "-3"},
        {"--lang", "xx"},
        {"--lang", "EN"},
        {"--size", "4097x960"},
        {"--size", "540x4097"},
        {"--size", "16384x16384"},
        {"--screenshot="},
        {"--headless=yes"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseOptions(args).error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}

}  // namespace
