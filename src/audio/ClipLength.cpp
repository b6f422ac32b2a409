/*
 * Works out a clip's playing time from its headers, without decoding any sound. ClipSeconds looks
 * at the first twelve bytes: RIFF with WAVE goes to the chunk walk, everything else is tried as
 * MP3. Either path gives nothing when the fields it needs are missing.
 */
#include "audio/ClipLength.h"

#include <cstdint>

namespace audio {
namespace {

// Built byte by byte, so alignment and the machine's byte order don't matter; the uint8_t casts
// keep bytes from 0x80 up from being sign-extended. The caller makes sure that four bytes are
// there.
uint32_t Le32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint8_t Byte(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]);
}

// RIFF chunks: the byte rate from "fmt ", the sound from the size of "data".
std::optional<double> WavSeconds(std::string_view b) {
    uint32_t byteRate = 0;
    // The first chunk follows the 12 bytes of "RIFF", size and "WAVE".
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = Le32(b, at + 4);
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= b.size()) {
            byteRate = Le32(b, at + 8 + 8);
        } else if (id == "data") {
            // "fmt " has to come before "data"; without its rate there is nothing to divide by.
            if (byteRate == 0) {
                return std::nullopt;
            }
            // A size larger than the rest of the file is cut to the bytes present: 88200 bytes at
            // 176400 a second last 0.5 s.
            const uint64_t available = b.size() - (at + 8);
            return static_cast<double>(size < available ? size : available) / byteRate;
        }
        // Chunks start at even offsets, so a body of 5 bytes has a pad byte and the step is 8 + 5
        // + 1 = 14.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return std::nullopt;
}

// An ID3v2 tag, then frames whose first header gives the bitrate (constant throughout).
std::optional<double> Mp3Seconds(std::string_view b) {
    size_t at = 0;
    if (b.size() >= 10 && b.substr(0, 3) == "ID3") {
        // The tag size holds seven bits a byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the frames
        // start at 267.
        at = 10 + (static_cast<size_t>(Byte(b, 6) & 0x7f) << 21 |
                   static_cast<size_t>(Byte(b, 7) & 0x7f) << 14 |
                   static_cast<size_t>(Byte(b, 8) & 0x7f) << 7 | static_cast<size_t>(Byte(b, 9) & 0x7f));
    }
    // A frame header begins with eleven set bits.
    if (at + 4 > b.size() || Byte(b, at) != 0xff || (Byte(b, at + 1) & 0xe0) != 0xe0) {
        return std::nullopt;
    }
    const int version = (Byte(b, at + 1) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int layer = (Byte(b, at + 1) >> 1) & 3;    // 1 Layer III
    const int bitrateIndex = Byte(b, at + 2) >> 4;
    // Version 1 is reserved, and bitrate indexes 0 (free format) and 15 (invalid) name no rate.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15) {
        return std::nullopt;
    }
    static constexpr int kMpeg1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr int kMpeg2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    const int kbps = version == 3 ? kMpeg1[bitrateIndex] : kMpeg2[bitrateIndex];
    // Everything behind the tag counts as sound: 160000 bytes at 128 kbps last 10 s.
    return static_cast<double>(b.size() - at) * 8.0 / (kbps * 1000.0);
}

}  // namespace

std::optional<double> ClipSeconds(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") {
        return WavSeconds(bytes);
    }
    return Mp3Seconds(bytes);
}

}  // namespace audio
