/*
 * Turns a sprite name and the node's rect into image draws. Load reads the settings; Draw then
 * picks a plain colour fill, one quad placed by PictureRect, or pieces cut by SlicedPieces or
 * TiledPieces. Cutting needs the picture's pixel size from ImageSize, so Draw falls back to the
 * single quad when that size is unknown.
 */
#include "engine/widgets/Image.h"

#include <nlohmann/json.hpp>

#include "engine/DrawList.h"
#include "engine/Node.h"
#include "engine/widgets/ImageSize.h"

namespace engine {

void Image::SetSprite(std::string name) {
    if (sprite_ != name) {
        sprite_ = std::move(name);
        MarkSceneDirty();
    }
}

void Image::Load(const nlohmann::json& f) {
    Graphic::Load(f);
    preserveAspect = f.value("preserveAspect", preserveAspect);
    const std::string kind = f.value("imageType", std::string());
    // A missing or unknown kind leaves the type as it was.
    if (kind == "sliced") {
        type = Type::Sliced;
    } else if (kind == "tiled") {
        type = Type::Tiled;
    } else if (kind == "simple") {
        type = Type::Simple;
    }
    if (const auto it = f.find("border"); it != f.end() && it->is_array() && it->size() == 4) {
        // The array order is left, bottom, right, top, and an entry that is not a number counts as
        // 0.
        const auto side = [&](int i) { return (*it)[i].is_number() ? (*it)[i].get<float>() : 0.0f; };
        border = {side(0), side(1), side(2), side(3)};
    }
    fillCenter = f.value("fillCenter", fillCenter);
    if (const auto it = f.find("pixelsPerUnit"); it != f.end() && it->is_number() && it->get<float>() > 0) {
        pixelsPerUnit = it->get<float>();
    }
    SetSprite(f.value("sprite", sprite_));
}

Rect Image::PictureRect(const Rect& rect) const {
    if (!preserveAspect || sprite_.empty()) {
        return rect;
    }
    const auto size = ImageSize(sprite_);
    if (!size || size->x <= 0 || size->y <= 0 || rect.w <= 0 || rect.h <= 0) {
        return rect;
    }
    const float picture = size->x / size->y;
    // The rect is wider than the picture, so the height is kept: a square picture in a 200 by 100
    // rect becomes 100 wide and moves right by 50.
    if (rect.w / rect.h > picture) {
        const float w = rect.h * picture;
        return {rect.x + (rect.w - w) / 2, rect.y, w, rect.h};
    }
    const float h = rect.w / picture;
    return {rect.x, rect.y + (rect.h - h) / 2, rect.w, h};
}

void Image::Draw(DrawContext& ctx) const {
    const Rect rect = node()->LocalRect();
    if (sprite_.empty()) {
        ctx.FillRect(rect, DrawColor());
        return;
    }
    const auto size = type == Type::Simple ? std::nullopt : ImageSize(sprite_);
    if (!size) {
        ctx.DrawImage(PictureRect(rect), sprite_, DrawColor());
        return;
    }
    const auto pieces = type == Type::Sliced ? SlicedPieces(rect, *size, border, pixelsPerUnit, fillCenter)
                                             : TiledPieces(rect, *size, pixelsPerUnit);
    for (const ImagePiece& piece : pieces) {
        ctx.DrawImage(piece.rect, sprite_, DrawColor(), piece.uv);
    }
}

}  // namespace engine
