#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assetgen/AudioFiles.h"

namespace assetgen_test {
namespace {

const char* const kMusic = "bgm_main.mp3";

double rmsDbfs(const std::vector<float>& samples, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i)
        sum += double(samples[i]) * samples[i];
    return 10.0 * std::log10(std::max(sum / double(count), 1e-18));
}

class MusicLoopTest : public MixerTest {};

TEST_F(MusicLoopTest, EveryFrameIsValidAndCarriesTheGaplessTag) {
    Mp3Frames frames = walkMp3Frames(soundPath(kMusic));
    EXPECT_TRUE(frames.valid) << frames.error;
    EXPECT_TRUE(frames.hasInfoTag) << "without it decoders pad the loop with silence";
    EXPECT_NE(frames.channelMode, 3) << "stereo expected";
}

TEST_F(MusicLoopTest, LoopsForAtLeastHalfAMinuteWithoutAClickOrGap) {
    std::optional<Audio> music = decodeWithMixer(soundPath(kMusic));
    ASSERT_TRUE(music) << Mix_GetError();
    EXPECT_GE(music->seconds(), 30.0);
    EXPECT_LT(peakDbfs(*music), -1.0);
    const size_t edge = size_t(music->sampleRate / 100);
    for (const auto& channel : music->channels) {
        ASSERT_GT(channel.size(), 2 * edge);
        // The step from the last sample back to the first is no larger than the steps around it.
        float neighbourStep = 0.0f;
        for (size_t i = 1; i < 64; ++i) {
            neighbourStep = std::max(neighbourStep, std::fabs(channel[i] - channel[i - 1]));
            neighbourStep = std::max(
                neighbourStep, std::fabs(channel[channel.size() - i] - channel[channel.size() - i - 1]));
        }
        EXPECT_LE(std::fabs(channel.front() - channel.back()), 2.0f * neighbourStep + 1e-3f);
        // Sound runs right up to the seam on both sides: no silent padding around it.
        EXPECT_GT(rmsDbfs(channel, 0, edge), -45.0);
        EXPECT_GT(rmsDbfs(channel, channel.size() - edge, edge), -45.0);
    }
}

}  // namespace
}  // namespace assetgen_test
