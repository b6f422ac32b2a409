/*
 * Drives SdlAudioPlayer through SDL's dummy driver, so that real mixing runs without sound
 * hardware, and through a driver and a mixer library that cannot be found. The fixture writes a
 * short WAV file and points the global resources at its folder, where sound names are then looked
 * up. A DriverForTest has to be set up before the player makes its first sound, because the player
 * opens the device only then; declared before the player, it also outlives it. Log lines are
 * captured to count the reports.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Resources.h"
#include "platform/sdl/SdlAudioPlayer.h"
#include "support/LogCapture.h"

namespace {

// Chooses SDL's audio driver for the lifetime of the object.
class DriverForTest {
public:
    explicit DriverForTest(const char* name) {
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        had_ = previous != nullptr;
        // Copied at once, because a later setenv may invalidate the pointer getenv gave.
        previous_ = previous ? previous : "";
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~DriverForTest() {
        if (had_) {
            ::setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    // Tells an unset variable from one set to an empty value, which previous_ alone cannot do.
    bool had_ = false;
    std::string previous_;
};

// A data folder with one short WAV effect, Sound/se_tap.wav, set as the app's resources.
class AudioTest : public testing::Test {
protected:
    AudioTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-audio-XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real name
        // afterwards.
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directories(folder_ + "/Sound");
        WriteSilence(folder_ + "/Sound/se_tap.wav");
        engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, folder_, folder_));
    }
    ~AudioTest() override {
        // The global resources go back to the usual folders before this one is deleted.
        engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, KLONDIKE_DATA_DIR, "."));
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // 0.1 s of 16-bit mono silence at 22050 Hz.
    static void WriteSilence(const std::string& path) {
        const uint32_t rate = 22050;
        // 2205 samples of two bytes each, 4410 bytes.
        const uint32_t bytes = rate / 10 * 2;
        std::ofstream out(path, std::ios::binary);
        const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        // The RIFF size leaves out its own eight-byte start: 36 header bytes and 4410 of samples
        // make 4446 in a file of 4454.
        out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
        // The format chunk: 16 bytes long, PCM, one channel, 22050 samples and 44100 bytes a
        // second, two bytes a sample, 16 bits.
        u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        out.write("data", 4), u32(bytes);
        out << std::string(bytes, '\0');
    }

    std::string folder_;
};

TEST_F(AudioTest, SoundNamesFindTheirFilesByExtension) {
    EXPECT_EQ(platform::FindSoundFile("Sound/se_tap"), folder_ + "/Sound/se_tap.wav");
    EXPECT_EQ(platform::FindSoundFile("Sound/se_tap.wav"), folder_ + "/Sound/se_tap.wav");
    // A name with an extension is taken as it stands; the .wav beside it is no substitute.
    EXPECT_EQ(platform::FindSoundFile("Sound/se_tap.mp3"), "");
    EXPECT_EQ(platform::FindSoundFile("Sound/none"), "");
}

TEST_F(AudioTest, EffectsPlayAndAMissingOneIsReportedOnce) {
    DriverForTest driver("dummy");
    LogCapture log;
    platform::SdlAudioPlayer audio;
    EXPECT_FALSE(audio.deviceOpen()) << "the device waits for the first sound";
    audio.PlayEffect("Sound/se_tap", 0.5f);
    ASSERT_TRUE(audio.deviceOpen());
    // Channel -1 asks for the number of channels playing.
    EXPECT_GT(Mix_Playing(-1), 0);
    audio.PlayEffect("Sound/se_missing", 1);
    audio.PlayEffect("Sound/se_missing", 1);
    int reports = 0;
    for (const auto& [level, text] : log.lines) {
        reports += text.find("Sound/se_missing") != std::string::npos;
    }
    EXPECT_EQ(reports, 1);
    audio.PlayMusic("Sound/se_tap", true, 0.3f);
    EXPECT_TRUE(audio.MusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
}

TEST_F(AudioTest, TheDeviceClosesWhenQuietAndOpensAgainForTheNextSound) {
    DriverForTest driver("dummy");
    platform::SdlAudioPlayer audio;
    audio.PlayEffect("Sound/se_tap", 1);
    ASSERT_TRUE(audio.deviceOpen());
    const auto played = std::chrono::steady_clock::now();
    // The 0.1 s effect plays out on the dummy device's clock.
    const auto deadline = played + std::chrono::seconds(3);
    while (Mix_Playing(-1) > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(Mix_Playing(-1), 0);
    const auto after = [&](int seconds) { return played + std::chrono::seconds(seconds); };
    // The time is passed in, so the test need not wait for the quiet period. The margins of 2 s
    // and 1 s leave room for the 0.1 s effect, as the time is counted from its start.
    EXPECT_FALSE(audio.CloseIfQuiet(after(platform::SdlAudioPlayer::kQuietSeconds - 2)));
    EXPECT_TRUE(audio.deviceOpen());
    EXPECT_TRUE(audio.CloseIfQuiet(after(platform::SdlAudioPlayer::kQuietSeconds + 1)));
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_FALSE(audio.MusicPlaying());

    // The next sound opens it again; music playing keeps it open however long it plays.
    audio.PlayEffect("Sound/se_tap", 1);
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_GT(Mix_Playing(-1), 0);
    audio.PlayMusic("Sound/se_tap", true, 1);
    EXPECT_FALSE(audio.CloseIfQuiet(after(3600)));
    EXPECT_TRUE(audio.MusicPlaying());
}

TEST_F(AudioTest, WithoutADeviceOrMixerNothingPlaysAndItIsSaidOnce) {
    struct Case {
        const char* driver;
        const char* mixerFile;
        const char* logged;
    };
    for (const Case& c : {Case{"no-such-driver", platform::kMixerFile, "no audio device"},
                          Case{"dummy", "libklondike-no-such-mixer.so", "no mixer library"}}) {
        DriverForTest driver(c.driver);
        LogCapture log;
        {
            platform::SdlAudioPlayer audio(c.mixerFile);
            audio.PlayEffect("Sound/se_tap", 1);
            audio.PlayEffect("Sound/se_tap", 1);
            EXPECT_FALSE(audio.deviceOpen()) << c.logged;
            audio.PlayMusic("Sound/se_tap", true, 1);
            audio.SetMusicVolume(0.5f);
            EXPECT_TRUE(audio.MusicPlaying()) << "the request stands for the music";
        }
        // Three requests for sound, yet one line in the log.
        EXPECT_EQ(log.lines.size(), 1u) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

}  // namespace
