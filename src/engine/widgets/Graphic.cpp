/*
 * Keeps a widget's own colour apart from its tint and multiplies the two channel by channel only
 * when drawing, so changing one never loses the other; the setters mark the scene dirty only on a
 * real change.
 */
#include "engine/widgets/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/widgets/WidgetFields.h"

namespace engine {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Graphic::SetColor(Color c) {
    if (!(color_ == c)) {
        color_ = c;
        MarkSceneDirty();
    }
}

void Graphic::SetTint(Color c) {
    if (!(tint_ == c)) {
        tint_ = c;
        MarkSceneDirty();
    }
}

Color Graphic::DrawColor() const {
    return Multiply(color_, tint_);
}

void Graphic::Load(const nlohmann::json& f) {
    raycastTarget = f.value("raycastTarget", raycastTarget);
    if (f.contains("color")) {
        SetColor(ReadColor(f["color"], color_));
    }
}

}  // namespace engine
