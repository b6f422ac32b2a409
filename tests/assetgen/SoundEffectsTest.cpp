/*
 * Checks the packaged sound effects one file at a time, each test body running once for every row
 * of a table of file names and allowed lengths. WAV files are parsed directly, so the checks see
 * the stored samples, while MP3 files go through the mixer's decoder. Format, length, loudness and
 * silent edges are checked on that data, and a last test decodes both kinds through the mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "assetgen/AudioFiles.h"

namespace assetgen_test {
namespace {

struct EffectCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

const EffectCase kEffects[] = {
    {"g_victory.wav", 1.5, 2.5},         {"se_achievement.wav", 0.4, 1.5}, {"se_btnclick.wav", 0.02, 0.05},
    {"se_drawcard1.wav", 0.08, 0.2},     {"se_drawcard3.wav", 0.15, 0.4},  {"se_errowcard.wav", 0.2, 0.5},
    {"se_newdeal.wav", 0.4, 1.0},        {"se_placecard.wav", 0.08, 0.25}, {"se_placewincard.wav", 0.3, 0.8},
    {"se_resetdeckcard.wav", 0.25, 0.6}, {"ui_getgift.mp3", 0.6, 2.0},
};

// GoogleTest finds this overload by argument type and prints the file name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const EffectCase& effect, std::ostream* out) {
    *out << effect.file;
}

// Below -46 dBFS: a start or stop there cannot be heard as a click.
constexpr float kSilentEdge = 0.005f;

bool isMp3(const std::string& file) {
    return file.ends_with(".mp3");
}

class SoundEffectTest : public MixerTest, public ::testing::WithParamInterface<EffectCase> {
protected:
    // The samples as the file holds them: read directly for WAV, through the mixer's decoder for MP3.
    static Audio load(const std::string& file) {
        if (isMp3(file)) {
            std::optional<Audio> audio = decodeWithMixer(soundPath(file));
            EXPECT_TRUE(audio) << Mix_GetError();
            return audio.value_or(Audio{});
        }
        // A failed read is reported here and yields an empty Audio, so callers must check for
        // channels before touching samples.
        std::optional<WavFile> wav = readWav(soundPath(file));
        EXPECT_TRUE(wav) << file << " is not a well-formed WAV file";
        return wav ? wav->audio : Audio{};
    }
};

TEST_P(SoundEffectTest, FileIsWellFormed) {
    const std::string file = GetParam().file;
    ASSERT_TRUE(std::filesystem::exists(soundPath(file))) << file;
    if (isMp3(file)) {
        Mp3Frames frames = walkMp3Frames(soundPath(file));
        EXPECT_TRUE(frames.valid) << frames.error;
        EXPECT_GT(frames.count, 1);
        EXPECT_TRUE(frames.hasInfoTag) << "without it decoders keep the encoder's leading silence";
        return;
    }
    std::optional<WavFile> wav = readWav(soundPath(file));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->bitsPerSample, 16);
    EXPECT_EQ(wav->audio.sampleRate, 44100);
    uint16_t channels = uint16_t(wav->audio.channels.size());
    ASSERT_GE(channels, 1);
    EXPECT_LE(channels, 2);
    // Two bytes per 16-bit sample: stereo gives a block of 4 bytes and 44100 * 4 = 176400 bytes
    // per second.
    EXPECT_EQ(wav->blockAlign, channels * 2);
    EXPECT_EQ(wav->byteRate, 44100u * channels * 2);
}

TEST_P(SoundEffectTest, IsShortCleanAndUnclipped) {
    const EffectCase& effect = GetParam();
    Audio audio = load(effect.file);
    ASSERT_FALSE(audio.channels.empty());
    ASSERT_FALSE(audio.channels[0].empty());
    EXPECT_GE(audio.seconds(), effect.minSeconds);
    EXPECT_LE(audio.seconds(), effect.maxSeconds);
    EXPECT_LT(peakDbfs(audio), -1.0);
    EXPECT_GT(peakDbfs(audio), -20.0) << "too quiet to hear next to the others";
    for (const auto& channel : audio.channels) {
        EXPECT_LT(std::fabs(channel.front()), kSilentEdge) << "click at the start";
        EXPECT_LT(std::fabs(channel.back()), kSilentEdge) << "click at the end";
    }
}

TEST_P(SoundEffectTest, GameMixerLoadsIt) {
    std::optional<Audio> audio = decodeWithMixer(soundPath(GetParam().file));
    ASSERT_TRUE(audio) << Mix_GetError();
    EXPECT_GE(audio->seconds(), GetParam().minSeconds);
}

// The text before the first dot becomes the test name, as in "se_btnclick", because GoogleTest
// allows no dots there. Two files differing only in extension would clash.
INSTANTIATE_TEST_SUITE_P(Effects, SoundEffectTest, ::testing::ValuesIn(kEffects), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

}  // namespace
}  // namespace assetgen_test
