/*
 * Turns a colour text into an engine colour: a leading "#" sends it to the hexadecimal parser,
 * other text to the name table. Both parsers return nothing on failure, and ColorWithHtmlStr turns
 * that into the warning and the black fallback in one place.
 */
#include "util/UIUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

#include "util/VexaLog.h"

namespace util::UIUtils {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// Names must be lower case, because ParseName lowers its input before comparing. The size must
// match the list: a spare entry would have an empty name and match an empty text.
constexpr std::array<NamedColor, 19> kNamed{{
    {"black", 0x000000},   {"silver", 0xc0c0c0},  {"gray", 0x808080},  {"grey", 0x808080},
    {"white", 0xffffff},   {"maroon", 0x800000},  {"red", 0xff0000},   {"purple", 0x800080},
    {"fuchsia", 0xff00ff}, {"magenta", 0xff00ff}, {"green", 0x008000}, {"lime", 0x00ff00},
    {"olive", 0x808000},   {"yellow", 0xffff00},  {"navy", 0x000080},  {"blue", 0x0000ff},
    {"teal", 0x008080},    {"aqua", 0x00ffff},    {"cyan", 0x00ffff},
}};

float Channel(uint32_t value, int shift) {
    return static_cast<float>((value >> shift) & 0xff) / 255.0f;
}

std::optional<engine::Color> ParseHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    // stoul alone would accept a sign, leading blanks or "0x" and stop quietly at a bad digit.
    // Eight digits at most also keep the value within 32 bits.
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); })) {
        return std::nullopt;
    }
    const uint32_t value = static_cast<uint32_t>(std::stoul(std::string(digits), nullptr, 16));
    if (digits.size() == 6) {
        return engine::Color{Channel(value, 16), Channel(value, 8), Channel(value, 0), 1.0f};
    }
    // With eight digits alpha takes the low byte and the colours sit 8 bits higher than in the
    // six-digit form: "#ff000080" gives red 1 and alpha 128/255, about 0.5.
    return engine::Color{Channel(value, 24), Channel(value, 16), Channel(value, 8), Channel(value, 0)};
}

std::optional<engine::Color> ParseName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColor& named : kNamed) {
        if (named.name == name) {
            return engine::Color{Channel(named.rgb, 16), Channel(named.rgb, 8), Channel(named.rgb, 0), 1.0f};
        }
    }
    return std::nullopt;
}

}  // namespace

engine::Color ColorWithHtmlStr(const std::string& colorStr) {
    const std::optional<engine::Color> color = !colorStr.empty() && colorStr[0] == '#'
                                                   ? ParseHex(std::string_view(colorStr).substr(1))
                                                   : ParseName(colorStr);
    if (!color) {
        VexaLog::Warning("Parse html color str : " + colorStr + " error!");
        return engine::Color::Black();
    }
    return *color;
}

}  // namespace util::UIUtils
