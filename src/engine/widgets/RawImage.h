#pragma once

#include <string>

#include "engine/widgets/Graphic.h"

namespace engine {

// A picture (a texture or a file) by path or name, with the part of it to show.
class RawImage : public Graphic {
public:
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string nameOrPath);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv);

    void Load(const nlohmann::json& fields) override;
    void Draw(DrawContext& ctx) const override;

private:
    std::string texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
