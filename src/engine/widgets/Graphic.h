#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Base of the drawn widgets: a colour, a tint that buttons apply on top of it, and whether the
// node's rect takes touches.
class Graphic : public Component {
public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color c);
    Color tint() const { return tint_; }
    void SetTint(Color c);
    // The colour to draw with: colour times tint.
    Color DrawColor() const;

    bool RaycastTarget() const override { return raycastTarget; }
    void Load(const nlohmann::json& fields) override;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

Color Multiply(Color a, Color b);

}  // namespace engine
