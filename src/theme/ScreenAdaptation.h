#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace theme {

// The screen as the adaptation components see it: size in pixels and the safe area as
// fractions of the height, measured from the bottom (bottom, top).
struct ScreenShape {
    float w = 720;
    float h = 1280;
    float bottom = 0;
    float top = 1;
    // The safe area's horizontal fractions, for BgParentAdapting.
    float left = 0;
    float right = 1;

    // From a platform screen (safe area x, y from the top-left, in pixels).
    static ScreenShape FromPlatform(engine::Vec2 size, engine::Rect safeTopLeft);
};

// The running engine's screen, or the 720 x 1280 reference without one.
ScreenShape CurrentScreen();

constexpr float kReferenceAspect = 0.5625f;       // width / height of 9:16
constexpr float kReferenceTallness = 1.7777778f;  // height / width of 9:16
constexpr float kReferenceHeight = 1280;

struct SpriteFit {
    engine::Vec2 scale;
    bool moved = false;
    float y = 0;  // the new local height, when moved
};
SpriteFit FullScreenSpriteFit(const ScreenShape& screen, bool matchHeight, bool matchSafeArea,
                              engine::Vec2 scale);
engine::Vec2 FullScreenTileSize(const ScreenShape& screen, bool matchHeight, bool matchSafeArea,
                                engine::Vec2 size);

// Scales a full-screen picture to the screen's shape when its object starts.
class FullScreenSprite : public engine::Component {
public:
    bool matchHeight = true;
    bool matchSafeArea = true;
    void Load(const nlohmann::json& fields) override;
    void Start() override;
};

// Resizes a tiled picture to the screen's shape when its object is created.
class FullScreenTextureTile : public engine::Component {
public:
    bool matchHeight = true;
    bool matchSafeArea = true;
    void Load(const nlohmann::json& fields) override;
    void Awake() override;
};

// Spreads buttons and piles apart on screens wider than 9:16, when its object is created. The
// template names the objects (found below the component's node).
class WideScreenAdaptation : public engine::Component {
public:
    std::vector<engine::Node*> buttonObjects;
    std::vector<engine::Node*> slotObjects;
    void Load(const nlohmann::json& fields) override;
    void Awake() override;
    // Moves and scales the objects for the screen; nothing on a screen as wide as 9:16 or less.
    void Adapt(const ScreenShape& screen);

private:
    std::vector<std::string> buttonNames_;
    std::vector<std::string> slotNames_;
};

// Fits its own rect to the safe area when its object starts.
class BgParentAdapting : public engine::Component {
public:
    void Start() override;
};

// Registers the theme components with the template factory.
void RegisterThemeComponents();

}  // namespace theme
