/*
 * Measures and draws UTF-8 text with a list of font files, taking each character from the first
 * file that has its glyph. Text is split into runs of one face; Width adds up the runs and Render
 * pastes them onto one surface along a common baseline. One probe face per file tells which glyphs
 * exist and gives the metrics, while Face opens faces per pixel size for measuring and drawing.
 */
#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace platform {
namespace {

// Faces stay open for this many sizes; past it they are all closed and reopened on demand.
constexpr size_t kMaxOpenSizes = 32;

// Decodes the character at `i`, advancing `i`; an invalid byte reads as one U+FFFD.
char32_t NextChar(const std::string& s, size_t& i) {
    // Worked through for the bytes E2 82 AC: the lead gives extra = 2 and c = 2, the next byte
    // makes 2 * 64 + 2 = 130, and the last 130 * 64 + 44 = 8364, which is U+20AC.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3, c = lead & 0x07;
    } else {
        // Continuation bytes, C0, C1 and F5 upwards cannot start a character. Only one byte is
        // skipped, so reading picks up again at the next valid lead.
        ++i;
        return 0xFFFD;
    }
    // The last byte needed is at i + extra, so a character cut off by the end of the text is not
    // read past it.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += 1 + extra;
    return c;
}

}  // namespace

// If only face 1 has X, "abXc" gives "ab", "X" and "c" with faces 0, 1 and 0. Characters that no
// face has, and invalid bytes, go to face 0. The segments joined give the input back byte for
// byte.
std::vector<TextSegment> SplitByFont(const std::string& utf8, const std::vector<TTF_Font*>& faces) {
    std::vector<TextSegment> out;
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        const char32_t c = NextChar(utf8, i);
        int face = 0;
        for (size_t f = 0; f < faces.size() && c != 0xFFFD; ++f) {
            if (faces[f] && TTF_GlyphIsProvided32(faces[f], c)) {
                face = static_cast<int>(f);
                break;
            }
        }
        if (out.empty() || out.back().face != face) {
            out.push_back({{}, face});
        }
        out.back().text.append(utf8, start, i - start);
    }
    return out;
}

FontSet::FontSet(std::vector<std::string> paths) : paths_(std::move(paths)) {
    // Needs no display; stays initialised for the life of the process.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        engine::LogError(std::string("SDL_ttf: ") + TTF_GetError());
    }
}

FontSet::~FontSet() {
    CloseAll();
    for (TTF_Font* font : probes_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

// Ends the pointers that Face has handed out; the probes stay open.
void FontSet::CloseAll() {
    for (auto& [size, faces] : sizes_) {
        for (TTF_Font* font : faces) {
            if (font) {
                TTF_CloseFont(font);
            }
        }
    }
    sizes_.clear();
}

// Opens each file once, at the size first asked for. A file that fails keeps a null entry, so that
// an index here is also an index into paths_.
const FontSet::Faces& FontSet::Probes(int pixels) {
    if (!probes_.empty()) {
        return probes_;
    }
    for (const auto& path : paths_) {
        probes_.push_back(TTF_OpenFont(path.c_str(), pixels));
        if (!probes_.back()) {
            engine::LogError("font missing: " + path + " (" + TTF_GetError() + ")");
        }
    }
    return probes_;
}

// The set owns the face returned. A call with a new size may close it, so callers must not hold it
// across sizes.
TTF_Font* FontSet::Face(int pixels, int index) {
    const Faces& probes = Probes(pixels);
    if (index >= static_cast<int>(probes.size()) || !probes[index]) {
        // The face of a segment whose own file did not open: the first one that did.
        const auto opened =
            std::find_if(probes.begin(), probes.end(), [](TTF_Font* f) { return f != nullptr; });
        if (opened == probes.end()) {
            return nullptr;
        }
        index = static_cast<int>(opened - probes.begin());
    }
    auto it = sizes_.find(pixels);
    if (it == sizes_.end()) {
        if (sizes_.size() >= kMaxOpenSizes) {
            CloseAll();
        }
        it = sizes_.emplace(pixels, Faces(paths_.size(), nullptr)).first;
    }
    TTF_Font*& face = it->second[index];
    if (!face) {
        face = TTF_OpenFont(paths_[index].c_str(), pixels);
    }
    return face;
}

// Takes the largest ascent and depth over the faces, so a line's height does not depend on its
// characters: ascents 20 and 24 with descents -6 and -4 give 24 and 6. The probes are left at this
// size, which does not change the glyphs they have.
const FontSet::Metrics& FontSet::MetricsAt(int pixels) {
    if (auto it = metrics_.find(pixels); it != metrics_.end()) {
        return it->second;
    }
    Metrics metrics;
    for (TTF_Font* probe : Probes(pixels)) {
        // Setting a size gives the metrics a face opened at that size has.
        if (probe && TTF_SetFontSize(probe, pixels) == 0) {
            metrics.ascent = std::max(metrics.ascent, TTF_FontAscent(probe));
            metrics.descent = std::max(metrics.descent, -TTF_FontDescent(probe));
        }
    }
    return metrics_.emplace(pixels, metrics).first->second;
}

bool FontSet::Available(int pixels) {
    const Faces& probes = Probes(pixels);
    return std::any_of(probes.begin(), probes.end(), [](TTF_Font* f) { return f != nullptr; });
}

std::vector<TextSegment> FontSet::Split(const std::string& utf8) {
    return SplitByFont(utf8, Probes());
}

float FontSet::Width(const std::string& utf8, int pixels) {
    int total = 0;
    for (const auto& segment : SplitByFont(utf8, Probes(pixels))) {
        int w = 0;
        if (TTF_Font* font = Face(pixels, segment.face);
            font && TTF_SizeUTF8(font, segment.text.c_str(), &w, nullptr) == 0) {
            total += w;
        }
    }
    return static_cast<float>(total);
}

int FontSet::LineHeight(int pixels) {
    const Metrics& metrics = MetricsAt(pixels);
    return std::max(1, metrics.ascent + metrics.descent);
}

// The caller owns the surface returned; it is null for text without width or when SDL cannot
// create it.
SDL_Surface* FontSet::Render(const std::string& utf8, int pixels) {
    const int width = static_cast<int>(Width(utf8, pixels));
    if (width <= 0) {
        return nullptr;
    }
    SDL_Surface* line =
        SDL_CreateRGBSurfaceWithFormat(0, width, LineHeight(pixels), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!line) {
        return nullptr;
    }
    SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 255, 255, 255, 0));
    const int baseline = MetricsAt(pixels).ascent;
    int x = 0;
    for (const auto& segment : SplitByFont(utf8, Probes(pixels))) {
        TTF_Font* font = Face(pixels, segment.face);
        int w = 0;
        if (!font || TTF_SizeUTF8(font, segment.text.c_str(), &w, nullptr) != 0 || w <= 0) {
            continue;
        }
        if (SDL_Surface* piece =
                TTF_RenderUTF8_Blended(font, segment.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            // Copied, not blended: the line is transparent and the glyphs' own alpha must stay.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            // Puts the faces on one baseline: at a baseline of 24, a face with ascent 20 starts 4
            // pixels down.
            SDL_Rect to{x, baseline - TTF_FontAscent(font), piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, line, &to);
            SDL_FreeSurface(piece);
        }
        // Advances by the measured width, as Width did when sizing the surface, even if the piece
        // failed to render.
        x += w;
    }
    return line;
}

FontSet& SharedFonts() {
    static FontSet fonts;
    return fonts;
}

// 12.5 becomes 13, and a size that rounds to 0 becomes 1.
int FontPixels(float fontPixels) {
    return std::max(1, static_cast<int>(std::lround(fontPixels)));
}

float TtfTextMeasurer::Width(const std::string& utf8, float fontPixels) {
    const int pixels = FontPixels(fontPixels);
    if (!fonts_.Available(pixels)) {
        return engine::FixedTextMeasurer().Width(utf8, fontPixels);
    }
    // The size ends at the first colon, so different pairs of size and text never share a key.
    std::string key = std::to_string(pixels) + ':' + utf8;
    if (auto it = widths_.find(key); it != widths_.end()) {
        return it->second;
    }
    // A full cache is emptied as a whole, which bounds its memory; later calls measure again.
    if (widths_.size() >= kMaxKeptWidths) {
        widths_.clear();
    }
    const float width = fonts_.Width(utf8, pixels);
    widths_.emplace(std::move(key), width);
    return width;
}

float TtfTextMeasurer::LineHeight(float fontPixels) {
    if (!fonts_.Available(FontPixels(fontPixels))) {
        return fontPixels * 1.2f;
    }
    return static_cast<float>(fonts_.LineHeight(FontPixels(fontPixels)));
}

}  // namespace platform
