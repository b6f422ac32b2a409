#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A piece of text in one style.
struct TextRun {
    std::string text;
    float size = 0;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Splits text with the small mark-up `<size=N>..</size>` and `<color=#RRGGBB[AA]>..</color>`
// (nested to any depth) into runs. A tag counts only with its partner: an opening tag that is
// never closed, a closing tag without an opening one and a tag with a bad value stay in the
// text as they were written. Neighbouring runs of the same style are merged.
std::vector<TextRun> ParseMarkup(const std::string& text, float baseSize, Color baseColor);

}  // namespace engine
