/*
 * Turns drawing calls in a node's units into screen-space commands at the end of a shared list.
 * Each call takes the matrix, clip and alpha from the context as they stand, so the tree walk must
 * set them beforehand. Commands whose final alpha is not above zero are dropped.
 */
#include "engine/DrawList.h"

#include <cmath>

namespace engine {

float FixedTextMeasurer::Width(const std::string& utf8, float fontPixels) {
    int glyphs = 0;
    for (unsigned char c : utf8) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: a two-byte letter
        // counts once and measures 11 at 20 pixels.
        if ((c & 0xC0) != 0x80) {
            ++glyphs;
        }
    }
    return glyphs * fontPixels * 0.55f;
}

void DrawContext::Quad(DrawCommand& cmd, const Rect& r) const {
    // Local y grows upwards, so the top edge is r.y + r.h.
    cmd.corners[0] = matrix.Apply({r.x, r.y + r.h});
    cmd.corners[1] = matrix.Apply({r.x + r.w, r.y + r.h});
    cmd.corners[2] = matrix.Apply({r.x + r.w, r.y});
    cmd.corners[3] = matrix.Apply({r.x, r.y});
    cmd.clipped = clipped;
    cmd.clip = clip;
}

void DrawContext::FillRect(const Rect& local, Color color) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Fill;
    Quad(cmd, local);
    cmd.color = color;
    cmd.color.a *= alpha;
    if (cmd.color.a > 0) {
        list_.commands.push_back(std::move(cmd));
    }
}

void DrawContext::DrawImage(const Rect& local, const std::string& image, Color color, Rect uv) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Image;
    Quad(cmd, local);
    cmd.image = image;
    cmd.uv = uv;
    cmd.color = color;
    cmd.color.a *= alpha;
    if (cmd.color.a > 0) {
        list_.commands.push_back(std::move(cmd));
    }
}

void DrawContext::DrawText(Vec2 localTopLeft, Vec2 size, const std::string& text, float fontUnits,
                           float layoutScale, Color color) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.fontPixels = fontUnits * layoutScale;
    // Font 20 at layoutScale 2 on a node of 3 pixels per unit gives fontPixels 40 and textScale
    // 1.5, drawn as 60.
    cmd.textScale = layoutScale > 0 ? PixelsPerUnit() / layoutScale : 1;
    Quad(cmd, {localTopLeft.x, localTopLeft.y - size.y, size.x, size.y});
    cmd.text = text;
    cmd.color = color;
    cmd.color.a *= alpha;
    if (cmd.color.a > 0 && !text.empty()) {
        list_.commands.push_back(std::move(cmd));
    }
}

float DrawContext::PixelsPerUnit() const {
    return std::sqrt(std::fabs(matrix.a * matrix.d - matrix.b * matrix.c));
}

}  // namespace engine
