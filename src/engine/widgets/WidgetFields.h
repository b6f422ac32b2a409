#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {

// Readers for the value shapes that templates use. Each returns `fallback` when the value has
// another shape.

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components in 0..1.
Color ReadColor(const nlohmann::json& value, Color fallback);
// [x, y] (a third element is ignored).
Vec2 ReadVec2(const nlohmann::json& value, Vec2 fallback);
// "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
std::optional<Color> ParseHexColor(const std::string& text);

}  // namespace engine
