#include "engine/DrawDamage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Pictures land on whole pixels and edges are smoothed: a pixel or two past the quad.
constexpr float kEdgePixels = 2;

}  // namespace

Rect Union(const Rect& a, const Rect& b) {
    if (a.w <= 0 || a.h <= 0) {
        return b;
    }
    if (b.w <= 0 || b.h <= 0) {
        return a;
    }
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w);
    const float y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return Intersection(a, b).w > 0;
}

Rect CommandBounds(const DrawCommand& cmd) {
    float x0 = cmd.corners[0].x;
    float y0 = cmd.corners[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const Vec2& c : cmd.corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    // A run is drawn at its own glyph size from its top-left corner: accents, descenders and
    // italics may reach about an em past the box it was laid out in.
    const float pad = cmd.kind == DrawCommand::Kind::Text
                          ? kEdgePixels + std::fabs(cmd.fontPixels * cmd.textScale)
                          : kEdgePixels;
    const Rect bounds{x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
    return cmd.clipped ? Intersection(bounds, cmd.clip) : bounds;
}

std::optional<Rect> ChangedArea(const DrawList& before, const DrawList& after, const BoundsOf& bounds) {
    if (!(before.screenSize == after.screenSize) || !(before.background == after.background)) {
        return std::nullopt;
    }
    const auto& a = before.commands;
    const auto& b = after.commands;
    Rect area;
    if (a.size() == b.size()) {
        // The same commands with some changed in place (a text, a tint): only those.
        for (size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) {
                area = Union(area, Union(bounds(a[i]), bounds(b[i])));
            }
        }
    } else {
        // Commands came or went: everything between the common start and the common end.
        size_t head = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head]) {
            ++head;
        }
        size_t tail = 0;
        while (tail < a.size() - head && tail < b.size() - head &&
               a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
            ++tail;
        }
        for (size_t i = head; i < a.size() - tail; ++i) {
            area = Union(area, bounds(a[i]));
        }
        for (size_t i = head; i < b.size() - tail; ++i) {
            area = Union(area, bounds(b[i]));
        }
    }
    return Intersection(area, {0, 0, after.screenSize.x, after.screenSize.y});
}

}  // namespace engine
