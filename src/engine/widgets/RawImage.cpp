/*
 * Hands one texture and the part of it to show to the draw list, over the node's rect. Loading
 * goes through the setters, which mark the scene dirty just on a real change.
 */
#include "engine/widgets/RawImage.h"

#include <nlohmann/json.hpp>

#include "engine/DrawList.h"
#include "engine/Node.h"

namespace engine {

void RawImage::SetTexture(std::string nameOrPath) {
    if (texture_ != nameOrPath) {
        texture_ = std::move(nameOrPath);
        MarkSceneDirty();
    }
}

void RawImage::SetUvRect(Rect uv) {
    if (!(uvRect_ == uv)) {
        uvRect_ = uv;
        MarkSceneDirty();
    }
}

void RawImage::Load(const nlohmann::json& f) {
    Graphic::Load(f);
    SetTexture(f.value("texture", texture_));
    // Other than an array of four, the field is ignored and the current rect stays.
    if (const auto it = f.find("uvRect"); it != f.end() && it->is_array() && it->size() == 4) {
        SetUvRect(
            {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()});
    }
}

void RawImage::Draw(DrawContext& ctx) const {
    if (!texture_.empty()) {
        ctx.DrawImage(node()->LocalRect(), texture_, DrawColor(), uvRect_);
    }
}

}  // namespace engine
