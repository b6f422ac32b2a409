#pragma once

#include <cstdint>
#include <string>

// Small sound files with a known playing time.
namespace sound_files {

inline void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// 16-bit mono PCM of `seconds` at 8000 Hz, with a chunk before "data" as some writers add.
inline std::string Wav(double seconds) {
    const uint32_t dataBytes = static_cast<uint32_t>(seconds * 8000) * 2;
    std::string fmt;
    PutLe(fmt, 1, 2);
    PutLe(fmt, 1, 2);
    PutLe(fmt, 8000, 4);
    PutLe(fmt, 16000, 4);
    PutLe(fmt, 2, 2);
    PutLe(fmt, 16, 2);
    std::string out = "RIFF";
    PutLe(out, 4 + (8 + 16) + (8 + 4) + (8 + dataBytes), 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    out += fmt;
    out += "LIST";
    PutLe(out, 3, 4);
    out += std::string("abc\0", 4);  // odd size, padded to even
    out += "data";
    PutLe(out, dataBytes, 4);
    out += std::string(dataBytes, '\0');
    return out;
}

// Constant-bitrate MPEG-1 Layer III at 128 kbit/s behind a 10-byte ID3v2 tag with 20 bytes of body.
inline std::string Mp3(double seconds) {
    std::string out = std::string("ID3\x04\x00\x00\x00\x00\x00\x14", 10) + std::string(20, 'x');
    const size_t audioBytes = static_cast<size_t>(seconds * 128000 / 8);
    std::string audio(audioBytes, '\0');
    audio[0] = '\xff';
    audio[1] = '\xfb';
    audio[2] = '\x90';
    audio[3] = '\x64';
    return out + audio;
}

}  // namespace sound_files
