#pragma once

#include <string>
#include <vector>

#include "engine/Affine.h"
#include "engine/Math.h"

namespace engine {

// One thing to draw, in screen pixels (y grows downwards).
struct DrawCommand {
    enum class Kind { Image, Fill, Text };
    Kind kind = Kind::Fill;
    // Corners of the quad: top-left, top-right, bottom-right, bottom-left as seen on screen.
    Vec2 corners[4];
    Color color;
    // Image: the picture's resource name; `uv` the part of it to show (0..1).
    std::string image;
    Rect uv{0, 0, 1, 1};
    // Text: one run of one style, drawn from corners[0] (top-left of its line box).
    std::string text;
    float fontPixels = 0;
    // Drawn pixels per pixel of the run's font size: a scaled node scales its laid-out glyphs
    // instead of asking for another font size.
    float textScale = 1;
    bool clipped = false;
    Rect clip;  // screen pixels, x/y is the top-left corner

    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    Vec2 screenSize;
    Color background = Color::Black();
};

// Text metrics, supplied by the platform (fonts live there).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Width(const std::string& utf8, float fontPixels) = 0;
    virtual float LineHeight(float fontPixels) = 0;
};

// Measures every character as 0.55 em; for headless runs without fonts.
class FixedTextMeasurer : public TextMeasurer {
public:
    float Width(const std::string& utf8, float fontPixels) override;
    float LineHeight(float fontPixels) override { return fontPixels * 1.2f; }
};

class Node;

// What a component needs while it draws.
class DrawContext {
public:
    DrawContext(DrawList& list, TextMeasurer& text) : list_(list), text_(text) {}

    Affine matrix;    // the node's units to screen pixels
    float alpha = 1;  // accumulated group alpha
    bool clipped = false;
    Rect clip;

    void FillRect(const Rect& local, Color color);
    void DrawImage(const Rect& local, const std::string& image, Color color, Rect uv = {0, 0, 1, 1});
    // A laid-out run of `size` (width, line box) in the node's units, measured at `fontUnits`
    // times `layoutScale` pixels.
    void DrawText(Vec2 localTopLeft, Vec2 size, const std::string& text, float fontUnits, float layoutScale,
                  Color color);
    TextMeasurer& text() { return text_; }
    // Pixels per unit of the current node (for font sizes).
    float PixelsPerUnit() const;
    DrawList& list() { return list_; }

private:
    void Quad(DrawCommand& cmd, const Rect& local) const;
    DrawList& list_;
    TextMeasurer& text_;
};

}  // namespace engine
