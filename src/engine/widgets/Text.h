#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/Graphic.h"
#include "engine/widgets/TextLayout.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A label: text in one font size and colour, with the `<size=N>` and `<color=#..>` mark-up,
// aligned inside the node's rect and wrapped at its width. Sizes are in layout units. A text
// with a `minFontSize` shrinks, down to that size, until it fits its rect; any other text keeps
// its size and what does not fit runs over the rect.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    HorizontalAlign horizontalAlign() const { return horizontal_; }
    VerticalAlign verticalAlign() const { return vertical_; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v);
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    // 0: the text never shrinks.
    float minFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size);

    // The width of the widest line without wrapping, and the height of the text wrapped at the
    // rect's current width; measured by the engine's platform.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The same with a given measurer.
    float PreferredWidth(TextMeasurer& measurer) const;
    float PreferredHeight(TextMeasurer& measurer) const;

    // Lines as they are drawn inside the current rect, at the fitted size, measured at the pixel
    // size of the canvas the text is on. Laid out once per change of text, style, colour, box,
    // canvas scale or measurer.
    const std::vector<TextLine>& Lines(TextMeasurer& measurer) const;
    // Pixels per layout unit of the canvas the text is on (1 off any canvas).
    float CanvasScale() const;
    // The size the text is drawn at: the font size, or for a text that may shrink the largest
    // whole size down to minFontSize at which it fits (minFontSize when none does).
    float FittedFontSize(TextMeasurer& measurer) const;
    // Whether the lines at the fitted size stay inside the rect: no line wider, no word cut
    // because it was wider than a line, and not higher (the last line counting the size of its
    // letters, not its whole line box).
    bool Fits(TextMeasurer& measurer) const;

    void Load(const nlohmann::json& fields) override;
    void Draw(DrawContext& ctx) const override;

private:
    struct Layout {
        const TextMeasurer* measurer = nullptr;
        float scale = 0;
        Vec2 box;
        Color color;
        std::vector<TextLine> lines;
    };

    void Relayout();
    // Runs at `size` in place of the font size; mark-up sizes scale with it.
    std::vector<TextRun> Runs(float size) const;
    std::vector<TextLine> LinesAt(float size, TextMeasurer& measurer) const;
    bool LinesFit(const std::vector<TextLine>& lines) const;

    std::string text_;
    float fontSize_ = 30;
    HorizontalAlign horizontal_ = HorizontalAlign::Center;
    VerticalAlign vertical_ = VerticalAlign::Middle;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1;
    float minFontSize_ = 0;
    mutable std::optional<Layout> layout_;
};

}  // namespace engine
