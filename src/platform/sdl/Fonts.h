#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/DrawList.h"

namespace platform {

// A piece of a text run drawn with one font.
struct TextSegment {
    std::string text;
    bool fallback = false;  // drawn with the fallback font (Chinese, Japanese, Korean ...)

    bool operator==(const TextSegment&) const = default;
};

// Splits a UTF-8 run into segments: each character goes to the primary font when it has a glyph
// for it, else to the fallback font. Bytes that are not valid UTF-8 stay with the primary font.
std::vector<TextSegment> SplitByFont(const std::string& utf8, TTF_Font* primary);

// The two faces of the game's text, opened once per pixel size. DejaVu Sans covers Latin, Greek
// and Cyrillic; Droid Sans Fallback covers the CJK scripts.
class FontSet {
public:
    static constexpr const char* kPrimaryPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

    FontSet(std::string primaryPath = kPrimaryPath, std::string fallbackPath = kFallbackPath);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False when neither face could be opened (text is then measured but not drawn).
    bool Available();

    std::vector<TextSegment> Split(const std::string& utf8);
    float Width(const std::string& utf8, int pixels);
    // Ascent plus descent of the taller of the two faces, so that every run of a size shares one
    // line box and one baseline whatever scripts it mixes.
    int LineHeight(int pixels);
    // The run in white on transparent (ARGB), one line box high; null for an empty run.
    SDL_Surface* Render(const std::string& utf8, int pixels);

private:
    struct Faces {
        TTF_Font* primary = nullptr;
        TTF_Font* fallback = nullptr;
    };
    Faces& At(int pixels);
    void CloseAll();
    TTF_Font* Face(const Faces& faces, bool fallback) const;
    int Baseline(const Faces& faces) const;

    std::string primaryPath_;
    std::string fallbackPath_;
    std::map<int, Faces> sizes_;
    bool reported_ = false;
};

// Process-wide fonts shared by the window, the PNG renderer and the text measurer.
FontSet& SharedFonts();

// Text metrics from the same fonts and per-character choice as the renderer.
class TtfTextMeasurer : public engine::TextMeasurer {
public:
    explicit TtfTextMeasurer(FontSet& fonts = SharedFonts()) : fonts_(fonts) {}
    float Width(const std::string& utf8, float fontPixels) override;
    float LineHeight(float fontPixels) override;

private:
    FontSet& fonts_;
};

// Font sizes are whole pixels; at least one.
int FontPixels(float fontPixels);

}  // namespace platform
