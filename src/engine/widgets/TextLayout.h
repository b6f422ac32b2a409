#pragma once

#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/widgets/Markup.h"

namespace engine {

// A run placed on a line, `x` from the line's left edge.
struct PlacedRun {
    std::string text;
    float size = 0;
    Color color;
    float x = 0;
    float width = 0;
    // The run's own line box, without line spacing.
    float height = 0;
};

struct TextLine {
    std::vector<PlacedRun> runs;
    float width = 0;
    float height = 0;
    // The line ends inside a word that was wider than a whole line.
    bool cutWord = false;
};

// Measures with another measurer at `scale` times the size, in units of the unscaled size: text
// laid out in layout units is measured at the pixel size it is drawn at.
class ScaledTextMeasurer : public TextMeasurer {
public:
    ScaledTextMeasurer(TextMeasurer& inner, float scale) : inner_(inner), scale_(scale) {}
    float Width(const std::string& utf8, float size) override {
        return inner_.Width(utf8, size * scale_) / scale_;
    }
    float LineHeight(float size) override { return inner_.LineHeight(size * scale_) / scale_; }

private:
    TextMeasurer& inner_;
    float scale_;
};

// Breaks runs into lines no wider than `maxWidth` (0 or less: only at line feeds). Lines break
// at spaces and between Chinese, Japanese or Korean characters; a word wider than a whole line
// is cut between characters. Sizes and widths are in the same units as the run sizes.
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float baseSize, float maxWidth,
                                 float lineSpacing, TextMeasurer& measurer);

}  // namespace engine
