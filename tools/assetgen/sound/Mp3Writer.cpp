/*
 * Encodes float channels to MP3 in memory and then writes the bytes out in one go. The order
 * matters: settings first, then the samples in chunks, then the flush, and only after that the tag
 * frame, which replaces the placeholder at the start. Failures surface as exceptions, and the
 * encoder handle is released on every way out.
 */
#include "assetgen/sound/Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace assetgen {

namespace {

// Lets unique_ptr close the encoder, also when a later step throws.
struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

using Lame = std::unique_ptr<lame_global_flags, LameCloser>;

Lame openEncoder(int channelCount, int kilobitsPerSecond) {
    Lame lame(lame_init());
    if (!lame)
        throw std::runtime_error("lame_init failed");
    // Equal input and output rates keep LAME from resampling, which would change the sample count.
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), channelCount);
    lame_set_mode(lame.get(), channelCount == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kilobitsPerSecond);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1);
    // An automatic ID3v2 tag would sit ahead of the first audio frame, yet encodeMp3 overwrites
    // the very start of the output.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    // Must follow all the setters, since it checks them and derives the encoder's working state.
    if (lame_init_params(lame.get()) < 0)
        throw std::runtime_error("lame_init_params rejected the settings");
    return lame;
}

}  // namespace

std::vector<unsigned char> encodeMp3(const std::vector<Samples>& channels, int kilobitsPerSecond) {
    if (channels.empty() || channels.size() > 2)
        throw std::runtime_error("MP3 takes one or two channels");
    Lame lame = openEncoder(static_cast<int>(channels.size()), kilobitsPerSecond);
    const Samples& left = channels.front();
    // With one channel, front and back are the same buffer. With two, right must be at least as
    // long as left, whose length drives the loop.
    const Samples& right = channels.back();

    constexpr size_t kChunk = 8192;
    // LAME's stated worst case is 1.25 times the samples plus 7200 bytes, here 17440.
    std::vector<unsigned char> chunkOut(kChunk + kChunk / 4 + 7200);
    std::vector<unsigned char> out;
    for (size_t start = 0; start < left.size(); start += kChunk) {
        // The last chunk may be short: 20000 samples go in as 8192, 8192 and 3616.
        size_t count = std::min(kChunk, left.size() - start);
        int written = lame_encode_buffer_ieee_float(lame.get(), left.data() + start, right.data() + start,
                                                    static_cast<int>(count), chunkOut.data(),
                                                    static_cast<int>(chunkOut.size()));
        if (written < 0)
            throw std::runtime_error("lame_encode_buffer_ieee_float failed");
        out.insert(out.end(), chunkOut.begin(), chunkOut.begin() + written);
    }
    // The encoder holds samples back between calls; without the flush the end of the sound would
    // be lost.
    int flushed = lame_encode_flush(lame.get(), chunkOut.data(), static_cast<int>(chunkOut.size()));
    if (flushed < 0)
        throw std::runtime_error("lame_encode_flush failed");
    out.insert(out.end(), chunkOut.begin(), chunkOut.begin() + flushed);

    // The encoder left room for the Info tag in the first frame; fill it in now that the totals are known.
    std::vector<unsigned char> tag(8192);
    size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize == 0 || tagSize > out.size())
        throw std::runtime_error("lame_get_lametag_frame failed");
    // Overwriting in place keeps the length and all later frames where they are.
    std::copy_n(tag.begin(), tagSize, out.begin());
    return out;
}

void writeMp3(const std::filesystem::path& path, const std::vector<Samples>& channels,
              int kilobitsPerSecond) {
    // Encoding finishes before the file is opened, so a failed encode leaves an existing file
    // untouched.
    std::vector<unsigned char> bytes = encodeMp3(channels, kilobitsPerSecond);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One check covers both a failed open and a failed write, as the stream keeps its error state.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assetgen
