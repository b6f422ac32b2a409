/*
 * Turns template values, given as JSON or hex text, into colors and vectors. A value of the wrong
 * shape is rejected as a whole, so a result never mixes parsed parts with the fallback.
 */
#include "engine/widgets/WidgetFields.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1, so a text without an alpha pair is opaque.
    float parts[4] = {1, 1, 1, 1};
    // Starts past the '#' and takes two digits a step. The length check above allows just three or
    // four pairs, which keeps k and i + 1 in range.
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // "80" gives 8 * 16 + 0 = 128, about 0.502.
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

Color ReadColor(const nlohmann::json& v, Color fallback) {
    if (v.is_string()) {
        return ParseHexColor(v.get<std::string>()).value_or(fallback);
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (const auto& part : v) {
            if (!part.is_number()) {
                return fallback;
            }
        }
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                v.size() == 4 ? v[3].get<float>() : 1};
    }
    return fallback;
}

Vec2 ReadVec2(const nlohmann::json& v, Vec2 fallback) {
    if (v.is_array() && (v.size() == 2 || v.size() == 3) && v[0].is_number() && v[1].is_number()) {
        return {v[0].get<float>(), v[1].get<float>()};
    }
    return fallback;
}

}  // namespace engine
