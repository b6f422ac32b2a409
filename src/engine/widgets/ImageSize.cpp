/*
 * Finds a picture's pixel size from the header of its file and keeps the answer in one shared map.
 * ImageSize calls ReadSize only on a miss, which tries PNG and then JPEG on the same stream.
 * Failures are remembered too, so a picture that was not found is not looked for again until
 * SetImageSize replaces its entry or ClearImageSizes empties the map.
 */
#include "engine/widgets/ImageSize.h"

#include <array>
#include <fstream>
#include <map>

#include "engine/Resources.h"

namespace engine {
namespace {

std::map<std::string, std::optional<Vec2>>& Cache() {
    static std::map<std::string, std::optional<Vec2>> cache;
    return cache;
}

unsigned Big16(const unsigned char* p) {
    return (static_cast<unsigned>(p[0]) << 8) | p[1];
}

unsigned Big32(const unsigned char* p) {
    return (Big16(p) << 16) | Big16(p + 2);
}

std::optional<Vec2> PngSize(std::ifstream& in) {
    std::array<unsigned char, 24> head{};
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        return std::nullopt;
    }
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (head[i] != kSignature[i]) {
            return std::nullopt;
        }
    }
    // The signature takes 8 bytes and the first chunk's length and type 4 each, so the width
    // starts at byte 16 and the height at 20.
    return Vec2(static_cast<float>(Big32(&head[16])), static_cast<float>(Big32(&head[20])));
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
std::optional<Vec2> JpegSize(std::ifstream& in) {
    in.seekg(0);
    unsigned char soi[2];
    if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) {
        return std::nullopt;
    }
    for (;;) {
        unsigned char marker[4];
        if (!in.read(reinterpret_cast<char*>(marker), 4) || marker[0] != 0xFF) {
            return std::nullopt;
        }
        const unsigned type = marker[1];
        const unsigned length = Big16(&marker[2]);
        // The three excluded markers lie within the range but do not start a frame.
        const bool startOfFrame =
            type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC;
        if (startOfFrame) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5)) {
                return std::nullopt;
            }
            // Byte 0 is the sample precision, and the height is stored before the width.
            return Vec2(static_cast<float>(Big16(&frame[3])), static_cast<float>(Big16(&frame[1])));
        }
        // The length counts its own two bytes, already read here, so 16 means 14 more to skip.
        // Below 2 the unsigned subtraction would wrap.
        if (length < 2) {
            return std::nullopt;
        }
        in.seekg(length - 2, std::ios::cur);
    }
}

std::optional<Vec2> ReadSize(const std::string& name) {
    const auto path = GetResources().FindImage(name);
    if (!path) {
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    if (auto size = PngSize(in)) {
        return size;
    }
    // A file shorter than the PNG header leaves the stream failed, and seekg does nothing on a
    // failed stream.
    in.clear();
    return JpegSize(in);
}

}  // namespace

std::optional<Vec2> ImageSize(const std::string& name) {
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it == cache.end()) {
        it = cache.emplace(name, ReadSize(name)).first;
    }
    return it->second;
}

void SetImageSize(const std::string& name, Vec2 size) {
    Cache()[name] = size;
}

void ClearImageSizes() {
    Cache().clear();
}

}  // namespace engine
