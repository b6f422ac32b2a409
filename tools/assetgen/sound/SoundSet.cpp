/*
 * Renders the effects one by one, then the music, and writes each to the folder in the format its
 * extension selects. The music gets no edge fades, as they would leave a dip where the loop
 * repeats.
 */
#include "assetgen/sound/SoundSet.h"

#include "assetgen/sound/Mp3Writer.h"
#include "assetgen/sound/Music.h"
#include "assetgen/sound/SoundEffects.h"
#include "assetgen/sound/WavWriter.h"

namespace assetgen {

namespace {

constexpr const char* kMusicFile = "bgm_main.mp3";
constexpr double kMusicPeakDbfs = -4.0;
constexpr int kEffectKilobits = 128;
constexpr int kMusicKilobits = 128;

void writeByExtension(const std::filesystem::path& path, const std::vector<Samples>& channels, int kilobits) {
    if (path.extension() == ".mp3")
        writeMp3(path, channels, kilobits);
    else
        writeWav(path, channels);
}

}  // namespace

void writeSounds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const SoundEffect& effect : soundEffects()) {
        Samples samples = effect.make();
        scaleToPeak({&samples}, effect.peakDbfs);
        // Fading after scaling can only lower samples, so the peak stays within the chosen level.
        fadeEdges(samples, 0.0005, 0.005);
        writeByExtension(folder / effect.fileName, {samples}, kEffectKilobits);
    }
    std::vector<Samples> music = musicLoop();
    // Both channels share one gain, which keeps the stereo balance; musicLoop has to return at
    // least two channels.
    scaleToPeak({&music[0], &music[1]}, kMusicPeakDbfs);
    writeByExtension(folder / kMusicFile, music, kMusicKilobits);
}

}  // namespace assetgen
