#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"

namespace platform {

// A piece of a text run drawn with one face.
struct TextSegment {
    std::string text;
    int face = 0;  // index into the face list, 0 the primary face

    bool operator==(const TextSegment&) const = default;
};

// Splits a UTF-8 run into segments: each character goes to the first face (in list order) that
// has a glyph for it. A character no face has, and bytes that are not valid UTF-8, stay with the
// first face. Null faces (files that did not open) are skipped.
std::vector<TextSegment> SplitByFont(const std::string& utf8, const std::vector<TTF_Font*>& faces);

// The faces of the game's text, tried in order for every character: DejaVu Sans (Latin, Greek,
// Cyrillic), Droid Sans Fallback (Chinese, Japanese) and Nanum Gothic, because Debian's Droid
// Sans Fallback has almost no Hangul syllables. Each file is opened once to learn whether it
// opens, which characters it has and its metrics at every size; a face is opened at a pixel size
// only when a run of that size has characters of it (an English screen never opens the others).
class FontSet {
public:
    static std::vector<std::string> DefaultPaths() {
        return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"};
    }

    explicit FontSet(std::vector<std::string> paths = DefaultPaths());
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False when no face could be opened (text is then measured but not drawn); opens the faces
    // at `pixels` when none are open yet.
    bool Available(int pixels = 16);

    std::vector<TextSegment> Split(const std::string& utf8);
    float Width(const std::string& utf8, int pixels);
    // Largest ascent plus largest descent of the faces, so that every run of a size shares one
    // line box and one baseline whatever scripts it mixes.
    int LineHeight(int pixels);
    // The run in white on transparent (ARGB), one line box high; null for an empty run.
    SDL_Surface* Render(const std::string& utf8, int pixels);

private:
    using Faces = std::vector<TTF_Font*>;  // one per path, null when it did not open or is not open yet
    struct Metrics {
        int ascent = 0;
        int descent = 0;
    };
    // One face per path, opened at the first size asked for; null when the file did not open.
    const Faces& Probes(int pixels = 16);
    // The face `index` at `pixels`, opened on first use; another face when its file did not open.
    TTF_Font* Face(int pixels, int index);
    // The largest ascent and descent of the faces at `pixels`, opened or not.
    const Metrics& MetricsAt(int pixels);
    void CloseAll();

    std::vector<std::string> paths_;
    Faces probes_;
    std::map<int, Faces> sizes_;
    std::map<int, Metrics> metrics_;
};

// Process-wide fonts shared by the window, the PNG renderer and the text measurer.
FontSet& SharedFonts();

// Text metrics from the same fonts and per-character choice as the renderer. Widths are kept:
// line breaking asks for the same words and characters again and again.
class TtfTextMeasurer : public engine::TextMeasurer {
public:
    // Widths kept at most; past it they are all dropped.
    static constexpr size_t kMaxKeptWidths = 8192;

    explicit TtfTextMeasurer(FontSet& fonts = SharedFonts()) : fonts_(fonts) {}
    float Width(const std::string& utf8, float fontPixels) override;
    float LineHeight(float fontPixels) override;

private:
    FontSet& fonts_;
    std::unordered_map<std::string, float> widths_;  // key: pixel size, ':', text
};

// Font sizes are whole pixels; at least one.
int FontPixels(float fontPixels);

}  // namespace platform
