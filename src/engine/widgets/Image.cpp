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
    } else {
        ctx.DrawImage(PictureRect(rect), sprite_, DrawColor());
    }
}

}  // namespace engine
