/*
 * Builds a whole WAV file in memory, a 44-byte header followed by interleaved samples, and writes
 * it in one go. The first channel's length sets the frame count for all channels.
 */
#include "assetgen/sound/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// Shifting takes the lowest byte first whatever the host's byte order: 44100 in two bytes becomes
// 0x44, 0xAC.
void putLittleEndian(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
}

void putTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Full scale maps to +-32767, and louder input is clamped rather than wrapped: 1.2 gives 39320,
// stored as 32767.
int16_t toPcm16(float sample) {
    long value = std::lround(static_cast<double>(sample) * 32767.0);
    return static_cast<int16_t>(std::clamp(value, -32768L, 32767L));
}

}  // namespace

void writeWav(const std::filesystem::path& path, const std::vector<Samples>& channels) {
    if (channels.empty())
        throw std::runtime_error("no channels for " + path.string());
    const uint32_t channelCount = static_cast<uint32_t>(channels.size());
    const uint32_t frames = static_cast<uint32_t>(channels.front().size());
    const uint32_t blockAlign = channelCount * 2;
    const uint32_t dataBytes = frames * blockAlign;

    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out the 8 bytes of its own tag and size field, hence 36 instead of 44.
    putLittleEndian(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // integer PCM
    putLittleEndian(out, channelCount, 2);
    putLittleEndian(out, kSampleRate, 4);
    putLittleEndian(out, kSampleRate * blockAlign, 4);
    putLittleEndian(out, blockAlign, 2);
    putLittleEndian(out, 16, 2);
    putTag(out, "data");
    putLittleEndian(out, dataBytes, 4);
    // A channel shorter than the first makes at() throw std::out_of_range before the file is
    // opened, so an existing file is not truncated; extra samples in a longer one are ignored.
    for (uint32_t i = 0; i < frames; ++i)
        for (const Samples& channel : channels)
            putLittleEndian(out, static_cast<uint16_t>(toPcm16(channel.at(i))), 2);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state through write, so this one test covers it
    // too.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assetgen
