#pragma once

#include <functional>
#include <optional>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

// The screen area a command may touch, in pixels: the bounds of its quad (with room for glyphs
// that reach past their line box, and for rounding), cut to its clip.
Rect CommandBounds(const DrawCommand& cmd);

// Where on the screen `after` looks different from `before`: the bounds, in both lists, of the
// commands that differ (between lists of one length, those changed in place; else those between
// the common start and the common end). An empty rect when nothing differs; nullopt when the whole screen
// must be drawn again (another screen size or background). A renderer that knows where it draws
// a command exactly (a run's glyphs) passes its own `bounds`.
using BoundsOf = std::function<Rect(const DrawCommand&)>;
std::optional<Rect> ChangedArea(const DrawList& before, const DrawList& after,
                                const BoundsOf& bounds = CommandBounds);

bool Overlaps(const Rect& a, const Rect& b);
Rect Intersection(const Rect& a, const Rect& b);
// The smallest rect holding both; an empty one counts as nothing.
Rect Union(const Rect& a, const Rect& b);

}  // namespace engine
