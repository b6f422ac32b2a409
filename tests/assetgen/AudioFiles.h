/*
 * Gives tests two views of a sound file: its raw structure, parsed from the bytes by readWav and
 * walkMp3Frames, and its samples, decoded through SDL_mixer. readWav and decodeWithMixer both end
 * in Audio, so length and peak are measured the same way for either; the MP3 walk collects frame
 * facts and no samples. The parsers need no SDL set-up, while decodeWithMixer relies on the mixer
 * that MixerTest opens for a suite.
 */
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace assetgen_test {

inline std::filesystem::path soundPath(const std::string& file) {
    return std::filesystem::path(KLONDIKE_DATA_DIR) / "Sound" / file;
}

// A file that cannot be opened gives an empty vector, which readWav then refuses as too short.
inline std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes from the highest byte down, so bytes 44 AC 00 00 give 0xAC44, or 44100. The result holds at
// most four bytes, and at() throws when a read passes the end.
inline uint32_t littleEndian(const std::vector<unsigned char>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes.at(at + static_cast<size_t>(i));
    return value;
}

// Decoded audio, one vector per channel, full scale at +-1.
struct Audio {
    int sampleRate = 0;
    std::vector<std::vector<float>> channels;

    // Each channel holds one sample per moment, so one channel is enough: 22050 samples at 44100
    // Hz last 0.5 s. The empty case also avoids dividing by a rate of 0.
    double seconds() const { return channels.empty() ? 0.0 : double(channels[0].size()) / sampleRate; }
};

struct WavFile {
    uint16_t format = 0;
    uint16_t bitsPerSample = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    Audio audio;
};

// Reads a 16-bit PCM RIFF file chunk by chunk; nullopt when the structure is broken.
inline std::optional<WavFile> readWav(const std::filesystem::path& path) {
    std::vector<unsigned char> bytes = readBytes(path);
    auto tagAt = [&](size_t at) {
        return std::string(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
    };
    // The RIFF size leaves out the tag and the size field itself, so a 1044-byte file must state
    // 1036. Cut-off files and files with extra bytes at the end both fail here.
    if (bytes.size() < 12 || tagAt(0) != "RIFF" || tagAt(8) != "WAVE" ||
        littleEndian(bytes, 4, 4) != bytes.size() - 8)
        return std::nullopt;
    WavFile wav;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string tag = tagAt(at);
        size_t size = littleEndian(bytes, at + 4, 4);
        size_t body = at + 8;
        if (body + size > bytes.size())
            return std::nullopt;
        if (tag == "fmt ") {
            wav.format = uint16_t(littleEndian(bytes, body, 2));
            size_t channelCount = littleEndian(bytes, body + 2, 2);
            wav.audio.sampleRate = int(littleEndian(bytes, body + 4, 4));
            wav.byteRate = littleEndian(bytes, body + 8, 4);
            wav.blockAlign = uint16_t(littleEndian(bytes, body + 12, 2));
            wav.bitsPerSample = uint16_t(littleEndian(bytes, body + 14, 2));
            wav.audio.channels.assign(channelCount, {});
            haveFormat = true;
        } else if (tag == "data") {
            // Samples can be dealt out only once the channel count is known, so the format chunk
            // has to come before the data.
            if (!haveFormat || wav.bitsPerSample != 16 || wav.audio.channels.empty())
                return std::nullopt;
            size_t channelCount = wav.audio.channels.size();
            for (size_t i = 0; i + 2 <= size; i += 2) {
                // The cast brings back the sign: 0x8000 becomes -32768 and then -1.0, while 0x7FFF
                // stays just under 1.
                auto sample = int16_t(littleEndian(bytes, body + i, 2));
                // Samples are interleaved: in stereo, bytes 0-1 go to channel 0, bytes 2-3 to
                // channel 1 and bytes 4-5 to channel 0 again.
                wav.audio.channels[(i / 2) % channelCount].push_back(float(sample) / 32768.0f);
            }
            return wav;
        }
        // RIFF chunks start on even offsets and the pad byte is not counted in the size, so a
        // 5-byte body takes up 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

struct Mp3Frames {
    bool valid = false;
    int count = 0;
    int firstBitrateKbps = 0;
    int channelMode = 0;
    bool hasInfoTag = false;
    std::string error;
};

// Walks every MPEG-1 Layer III frame at 44.1 kHz from the first byte to the last.
inline Mp3Frames walkMp3Frames(const std::filesystem::path& path) {
    // Indexed by the header's four bitrate bits, so 9 means 128 kbps. The zeros stand for the free
    // and forbidden values, which are refused below.
    constexpr int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    std::vector<unsigned char> bytes = readBytes(path);
    Mp3Frames frames;
    size_t at = 0;
    while (at < bytes.size()) {
        // An ID3v1 tag is exactly the last 128 bytes and is no frame, so the walk stops in front
        // of it.
        if (bytes.size() - at == 128 && bytes[at] == 'T' && bytes[at + 1] == 'A' && bytes[at + 2] == 'G')
            break;
        if (bytes.size() - at < 4 || bytes[at] != 0xFF || (bytes[at + 1] & 0xE0) != 0xE0) {
            frames.error = "no frame sync at byte " + std::to_string(at);
            return frames;
        }
        int version = (bytes[at + 1] >> 3) & 3;
        int layer = (bytes[at + 1] >> 1) & 3;
        int bitrate = kBitrates[bytes[at + 2] >> 4];
        int rateIndex = (bytes[at + 2] >> 2) & 3;
        int padding = (bytes[at + 2] >> 1) & 1;
        // In the header bits, version 3 is MPEG-1, layer 1 is Layer III and rate index 0 is 44.1
        // kHz. The frame length below holds for this combination only.
        if (version != 3 || layer != 1 || bitrate == 0 || rateIndex != 0) {
            frames.error = "bad frame header at byte " + std::to_string(at);
            return frames;
        }
        if (frames.count == 0) {
            frames.firstBitrateKbps = bitrate;
            frames.channelMode = bytes[at + 3] >> 6;
            // The Info or Xing tag follows the 4-byte header and the side information, which is 17
            // bytes in mono (mode 3) and 32 otherwise. In stereo it therefore starts at byte 36 of
            // the frame.
            size_t sideInfo = frames.channelMode == 3 ? 17 : 32;
            std::string tag(bytes.begin() + long(at + 4 + sideInfo), bytes.begin() + long(at + 8 + sideInfo));
            frames.hasInfoTag = tag == "Info" || tag == "Xing";
        }
        // The division must round down: 128 kbps gives 417 bytes, or 418 with padding. One byte
        // off and the next sync check fails.
        at += size_t(144000 * bitrate / 44100 + padding);
        ++frames.count;
    }
    // The walk must end exactly at the end of the file or at the tag. If the last frame
    // overshoots, the unsigned difference wraps to a huge number and cannot equal 128.
    frames.valid = at == bytes.size() || bytes.size() - at == 128;
    if (!frames.valid)
        frames.error = "last frame runs past the end";
    return frames;
}

// Decodes any file through the same mixer the game uses; needs Mix_OpenAudio done.
inline std::optional<Audio> decodeWithMixer(const std::filesystem::path& path) {
    int rate = 0;
    Uint16 format = 0;
    int channelCount = 0;
    // Asks for the format the mixer really opened with, since the buffer is read as 16-bit samples
    // below. Mix_LoadWAV converts to that format, so the rate and channels in the result are the
    // mixer's, not the file's.
    if (Mix_QuerySpec(&rate, &format, &channelCount) == 0 || format != AUDIO_S16SYS)
        return std::nullopt;
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (chunk == nullptr)
        return std::nullopt;
    Audio audio;
    audio.sampleRate = rate;
    audio.channels.assign(size_t(channelCount), {});
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen counts bytes, hence half as many samples.
    for (size_t i = 0; i < chunk->alen / 2; ++i)
        audio.channels[i % size_t(channelCount)].push_back(float(samples[i]) / 32768.0f);
    Mix_FreeChunk(chunk);
    return audio;
}

inline double peakDbfs(const Audio& audio) {
    float peak = 0.0f;
    for (const auto& channel : audio.channels)
        for (float s : channel)
            peak = std::max(peak, std::fabs(s));
    // Full scale gives 0 dB and a peak of 0.5 about -6. The floor turns silence into -180 instead
    // of minus infinity.
    return 20.0 * std::log10(std::max(peak, 1e-9f));
}

// Mixer opened once per suite on the dummy driver, so no sound device is needed. A failure to open
// fails every test instead of skipping it.
class MixerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before SDL_Init, which is where the audio driver is chosen.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_AUDIO) != 0) {
            openError() = SDL_GetError();
            return;
        }
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
            openError() = Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    // The suite's set-up only records its error; asserting here makes each test report it.
    void SetUp() override { ASSERT_TRUE(openError().empty()) << "cannot open the mixer: " << openError(); }

private:
    static std::string& openError() {
        static std::string error;
        return error;
    }
};

}  // namespace assetgen_test
