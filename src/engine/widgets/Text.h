#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Graphic.h"
#include "engine/widgets/TextLayout.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A label: text in one font size and colour, with the `<size=N>` and `<color=#..>` mark-up,
// aligned inside the node's rect and wrapped at its width. Sizes are in layout units. Text
// never shrinks to fit; what does not fit runs over the rect.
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

    // The width of the widest line without wrapping, and the height of the text wrapped at the
    // rect's current width; measured by the engine's platform.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The same with a given measurer.
    float PreferredWidth(TextMeasurer& measurer) const;
    float PreferredHeight(TextMeasurer& measurer) const;

    // Lines as they are drawn inside the current rect.
    std::vector<TextLine> Lines(TextMeasurer& measurer) const;

    void Load(const nlohmann::json& fields) override;
    void Draw(DrawContext& ctx) const override;

private:
    std::vector<TextRun> Runs() const;

    std::string text_;
    float fontSize_ = 30;
    HorizontalAlign horizontal_ = HorizontalAlign::Center;
    VerticalAlign vertical_ = VerticalAlign::Middle;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1;
};

}  // namespace engine
