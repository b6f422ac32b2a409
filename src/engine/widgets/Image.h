#pragma once

#include <string>

#include "engine/widgets/Graphic.h"

namespace engine {

// A picture by resource name stretched over the node's rect, or kept at its own aspect ratio
// and centred. Without a picture it fills the rect with its colour.
class Image : public Graphic {
public:
    bool preserveAspect = false;

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name);

    void Load(const nlohmann::json& fields) override;
    void Draw(DrawContext& ctx) const override;

    // Where the picture lands inside `rect`.
    Rect PictureRect(const Rect& rect) const;

private:
    std::string sprite_;
};

}  // namespace engine
