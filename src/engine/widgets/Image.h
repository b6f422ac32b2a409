#pragma once

#include <string>

#include "engine/widgets/Graphic.h"
#include "engine/widgets/ImagePieces.h"

namespace engine {

// A picture by resource name over the node's rect, drawn in one of three ways: stretched (or
// kept at its own aspect ratio and centred), as a nine-slice frame whose corners keep their
// size, or tiled at its own size. Without a picture it fills the rect with its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled };

    Type type = Type::Simple;
    bool preserveAspect = false;
    // Sliced: the fixed edges in picture pixels, and whether the middle is drawn.
    SliceBorder border;
    bool fillCenter = true;
    // Picture pixels to a layout unit, for sliced edges and tiles.
    float pixelsPerUnit = 1;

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
