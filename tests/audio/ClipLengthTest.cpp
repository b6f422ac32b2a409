/*
 * Checks the playing time computed from the raw bytes of a sound file. Small WAV and MP3 files
 * built in memory have an exactly known length, broken or foreign bytes must give no value, and
 * the generated effects, when present, must fall within a plausible range.
 */
#include "audio/ClipLength.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SoundFiles.h"
#include "audio/EffectTable.h"

namespace {

TEST(ClipLengthTest, PlayingTimeOfWavAndMp3) {
    struct Case {
        std::string name;
        std::string bytes;
        double seconds;
    };
    // The MP3 tag must not count as sound: 0.25 s is 4000 bytes at 128 kbit/s, and the 30 tag
    // bytes would add almost 0.002 s, far beyond the tolerance.
    const Case cases[] = {
        {"wav 0.5 s", sound_files::Wav(0.5), 0.5},
        {"wav 2 s", sound_files::Wav(2), 2},
        {"mp3 1 s", sound_files::Mp3(1), 1},
        {"mp3 0.25 s", sound_files::Mp3(0.25), 0.25},
    };
    for (const Case& c : cases) {
        const auto seconds = audio::ClipSeconds(c.bytes);
        ASSERT_TRUE(seconds.has_value()) << c.name;
        EXPECT_NEAR(*seconds, c.seconds, 1e-9) << c.name;
    }
}

TEST(ClipLengthTest, OtherBytesHaveNoLength) {
    const std::string wav = sound_files::Wav(0.5);
    // The 40-byte cut keeps the RIFF header, the format chunk and the name "LIST", so it ends
    // before any "data" chunk.
    const std::string cases[] = {
        "",
        "hello",
        "RIFF\x10\0\0\0WAVE",
        wav.substr(0, 40),
        std::string("\xff\xfb\xf0\x64", 4),
        std::string("ID3\x04\x00\x00\x00\x00\x7f\x7f", 10),
    };
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(audio::ClipSeconds(bytes).has_value()) << bytes.size() << " bytes";
    }
}

// The files the asset generator writes into the build's data folder, when they have been built.
TEST(ClipLengthTest, GeneratedEffectsHaveAShortPlayingTime) {
    const std::filesystem::path folder = std::filesystem::path(KLONDIKE_DATA_DIR) / "Sound";
    if (!std::filesystem::exists(folder / "ui_getgift.mp3")) {
        GTEST_SKIP() << "no generated sounds in " << folder;
    }
    for (const std::string& file : audio::EffectFiles()) {
        std::ifstream in(folder / file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const auto seconds = audio::ClipSeconds(bytes.str());
        ASSERT_TRUE(seconds.has_value()) << file;
        EXPECT_GT(*seconds, 0.02) << file;
        EXPECT_LT(*seconds, 6) << file;
    }
}

}  // namespace
