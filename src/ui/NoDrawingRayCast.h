#pragma once

#include "engine/widgets/Graphic.h"

namespace ui {

// An invisible graphic: it draws nothing but takes touches over its rect, to catch taps on an
// area.
class NoDrawingRayCast : public engine::Graphic {
public:
    NoDrawingRayCast() { raycastTarget = true; }
    void Draw(engine::DrawContext& /*ctx*/) const override {}
};

}  // namespace ui
