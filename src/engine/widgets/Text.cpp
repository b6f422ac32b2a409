/*
 * Turns a string into lines of coloured runs and draws them aligned in the node's rect. Runs makes
 * the runs, LinesAt breaks them at the rect's width, and FittedFontSize repeats both at smaller
 * sizes until LinesFit agrees. Lines keeps the result in a mutable cache that const methods share.
 * The setters drop this cache through Relayout, while a new rect, colour, canvas scale or measurer
 * is noticed by comparison when Lines is next called.
 */
#include "engine/widgets/Text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Without a running engine (a plain unit test) text is measured like the headless platform.
TextMeasurer& PlatformMeasurer() {
    if (Engine* e = Engine::Current()) {
        return e->platform().Text();
    }
    // Static because a reference to it is returned, and because Lines tells measurers apart by
    // address: a new one per call would defeat the cache.
    static FixedTextMeasurer fallback;
    return fallback;
}

HorizontalAlign ReadHorizontal(const std::string& s, HorizontalAlign fallback) {
    if (s == "left") {
        return HorizontalAlign::Left;
    }
    if (s == "center") {
        return HorizontalAlign::Center;
    }
    if (s == "right") {
        return HorizontalAlign::Right;
    }
    LogWarning("Text: unknown horizontal alignment '" + s + "'");
    return fallback;
}

VerticalAlign ReadVertical(const std::string& s, VerticalAlign fallback) {
    if (s == "top") {
        return VerticalAlign::Top;
    }
    if (s == "middle") {
        return VerticalAlign::Middle;
    }
    if (s == "bottom") {
        return VerticalAlign::Bottom;
    }
    LogWarning("Text: unknown vertical alignment '" + s + "'");
    return fallback;
}

}  // namespace

// The setters compare before they call this, so writing the same value every frame neither lays
// out nor redraws again.
void Text::Relayout() {
    layout_.reset();
    MarkSceneDirty();
}

void Text::SetText(std::string text) {
    if (text_ != text) {
        text_ = std::move(text);
        Relayout();
    }
}

void Text::SetFontSize(float size) {
    if (fontSize_ != size) {
        fontSize_ = size;
        Relayout();
    }
}

void Text::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    if (horizontal_ != h || vertical_ != v) {
        horizontal_ = h;
        vertical_ = v;
        Relayout();
    }
}

void Text::SetWrap(bool wrap) {
    if (wrap_ != wrap) {
        wrap_ = wrap;
        Relayout();
    }
}

void Text::SetRichText(bool rich) {
    if (richText_ != rich) {
        richText_ = rich;
        Relayout();
    }
}

void Text::SetLineSpacing(float spacing) {
    if (lineSpacing_ != spacing) {
        lineSpacing_ = spacing;
        Relayout();
    }
}

void Text::SetMinFontSize(float size) {
    if (minFontSize_ != size) {
        minFontSize_ = size;
        Relayout();
    }
}

std::vector<TextRun> Text::Runs(float size) const {
    // Without mark-up the whole string is one run, and tags in it show as plain characters.
    if (!richText_) {
        return {{text_, size, color()}};
    }
    // Parsed at the nominal size and then scaled, so sizes set in the mark-up shrink in step: with
    // a font size of 30 fitted to 15, a run marked 40 becomes 20.
    std::vector<TextRun> runs = ParseMarkup(text_, fontSize_, color());
    if (size != fontSize_ && fontSize_ > 0) {
        for (TextRun& run : runs) {
            run.size *= size / fontSize_;
        }
    }
    return runs;
}

float Text::PreferredWidth() const {
    return PreferredWidth(PlatformMeasurer());
}

float Text::PreferredHeight() const {
    return PreferredHeight(PlatformMeasurer());
}

float Text::PreferredWidth(TextMeasurer& measurer) const {
    float widest = 0;
    ScaledTextMeasurer scaled(measurer, CanvasScale());
    // A limit of 0 turns wrapping off, and the nominal size is used, so the result depends neither
    // on the rect nor on shrinking.
    for (const TextLine& line : LayoutText(Runs(fontSize_), fontSize_, 0, lineSpacing_, scaled)) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

float Text::PreferredHeight(TextMeasurer& measurer) const {
    float height = 0;
    // Uses the cached lines, so a text that shrinks reports its height at the fitted size.
    for (const TextLine& line : Lines(measurer)) {
        height += line.height;
    }
    return height;
}

float Text::CanvasScale() const {
    for (const Node* n = node(); n; n = n->parent()) {
        if (const auto* canvas = n->GetComponent<Canvas>()) {
            // The nearest canvas decides. A factor of zero or less counts as 1, so that text can
            // still be measured.
            return canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
        }
    }
    return 1;
}

const std::vector<TextLine>& Text::Lines(TextMeasurer& measurer) const {
    const float scale = CanvasScale();
    const Vec2 box = node() ? node()->Size() : Vec2{};
    // The colour is a key because the runs carry it; the tint is not, as Draw applies it. The
    // returned reference holds until a setter or a call with other keys replaces the lines, so
    // callers should not store it.
    if (!layout_ || layout_->measurer != &measurer || layout_->scale != scale || layout_->box != box ||
        layout_->color != color()) {
        ScaledTextMeasurer scaled(measurer, scale);
        TextMeasurer& m = scale == 1 ? measurer : scaled;
        layout_ = Layout{&measurer, scale, box, color(), LinesAt(FittedFontSize(m), m)};
    }
    return layout_->lines;
}

std::vector<TextLine> Text::LinesAt(float size, TextMeasurer& measurer) const {
    const float width = wrap_ && node() ? node()->Size().x : 0;
    // LayoutText takes 0 as no limit, so a rect of zero width passes 0.001 to keep wrapping on.
    return LayoutText(Runs(size), size, wrap_ ? std::max(width, 0.001f) : 0, lineSpacing_, measurer);
}

bool Text::LinesFit(const std::vector<TextLine>& lines) const {
    if (!node()) {
        return true;
    }
    // Half a unit of slack for the rounding of measured widths.
    constexpr float kSlack = 0.5f;
    const Vec2 box = node()->Size();
    float height = 0;
    for (const TextLine& line : lines) {
        // A cut word fails even though its pieces fit the width, so a shrinking text gets smaller
        // before it splits a word.
        if (line.cutWord || line.width > box.x + kSlack) {
            return false;
        }
        height += line.height;
    }
    // A line box holds the ascent and descent of every face, well beyond the letters: the last
    // line counts only its letters' size.
    if (!lines.empty()) {
        float letters = 0;
        for (const PlacedRun& run : lines.back().runs) {
            letters = std::max(letters, run.size);
        }
        height -= lines.back().height - std::min(letters, lines.back().height);
    }
    return height <= box.y + kSlack;
}

float Text::FittedFontSize(TextMeasurer& measurer) const {
    if (minFontSize_ <= 0 || minFontSize_ >= fontSize_ || text_.empty()) {
        return fontSize_;
    }
    // From 30 with a minimum of 28.5 this tries 30 and 29, then returns 28.5 untested. Each step
    // is a full layout, which is why Lines caches the outcome.
    for (float size = fontSize_; size > minFontSize_; size = std::max(minFontSize_, size - 1)) {
        if (LinesFit(LinesAt(size, measurer))) {
            return size;
        }
    }
    return minFontSize_;
}

bool Text::Fits(TextMeasurer& measurer) const {
    return LinesFit(Lines(measurer));
}

void Text::Load(const nlohmann::json& f) {
    Graphic::Load(f);
    SetText(f.value("text", text_));
    SetFontSize(f.value("fontSize", fontSize_));
    SetWrap(f.value("wrap", wrap_));
    SetRichText(f.value("richText", richText_));
    SetLineSpacing(f.value("lineSpacing", lineSpacing_));
    SetMinFontSize(f.value("minFontSize", minFontSize_));
    // Both alignments are gathered first and set together; an absent or unknown one keeps its
    // value.
    HorizontalAlign h = horizontal_;
    VerticalAlign v = vertical_;
    if (f.contains("horizontalAlign")) {
        h = ReadHorizontal(f["horizontalAlign"].get<std::string>(), h);
    }
    if (f.contains("verticalAlign")) {
        v = ReadVertical(f["verticalAlign"].get<std::string>(), v);
    }
    SetAlignment(h, v);
}

void Text::Draw(DrawContext& ctx) const {
    if (text_.empty()) {
        return;
    }
    const Rect rect = node()->LocalRect();
    const float scale = CanvasScale();
    const std::vector<TextLine>& lines = Lines(ctx.text());
    float total = 0;
    for (const TextLine& line : lines) {
        total += line.height;
    }
    // With y upwards, the first line starts at the rect's upper edge. For 60 of lines in a rect of
    // 100, middle lowers the start by 20 and bottom by 40; text higher than the rect makes these
    // negative and starts above it.
    float top = rect.y + rect.h;
    if (vertical_ == VerticalAlign::Middle) {
        top -= (rect.h - total) / 2;
    } else if (vertical_ == VerticalAlign::Bottom) {
        top -= rect.h - total;
    }
    // Multiplied in while drawing, outside the cached lines, so a tint change needs no new layout.
    const Color tinted = tint();
    for (const TextLine& line : lines) {
        float left = rect.x;
        if (horizontal_ == HorizontalAlign::Center) {
            left += (rect.w - line.width) / 2;
        } else if (horizontal_ == HorizontalAlign::Right) {
            left += rect.w - line.width;
        }
        // The line's height includes the line spacing and the run's does not, hence the factor. At
        // spacing 1, a run 24 high in a line of 48 starts 24 below the line's top.
        for (const PlacedRun& run : line.runs) {
            // Runs of a smaller size sit on the line's bottom, as on a shared baseline.
            ctx.DrawText({left + run.x, top - (line.height - run.height * lineSpacing_)},
                         {run.width, run.height}, run.text, run.size, scale, Multiply(run.color, tinted));
        }
        top -= line.height;
    }
}

}  // namespace engine
