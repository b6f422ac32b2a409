/*
 * Fits backgrounds, buttons and slots to screens whose shape differs from the reference.
 * CurrentScreen turns the platform's size and safe area into fractions, two pure functions compute
 * sprite and tile sizes from them, and the components apply the results to their nodes. Load takes
 * a component's settings from JSON and must come before Start or Awake, which use them. The
 * adjustments build on a node's present scale, size or position, so applying one twice would
 * compound it.
 */
#include "theme/ScreenAdaptation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/ComponentFactory.h"
#include "theme/UIBackdrop.h"

namespace theme {

ScreenShape ScreenShape::FromPlatform(engine::Vec2 size, engine::Rect safe) {
    ScreenShape s;
    s.w = size.x;
    s.h = size.y;
    if (size.x > 0 && size.y > 0 && safe.w > 0 && safe.h > 0) {
        // The safe area is measured from the top edge, the shape from the bottom. For height 2000
        // with safe.y 100 and safe.h 1800, bottom is 0.05 and top 0.95.
        s.bottom = (size.y - (safe.y + safe.h)) / size.y;
        s.top = (size.y - safe.y) / size.y;
        s.left = safe.x / size.x;
        s.right = (safe.x + safe.w) / size.x;
    }
    return s;
}

ScreenShape CurrentScreen() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) {
        return {};
    }
    return ScreenShape::FromPlatform(e->platform().ScreenSize(), e->platform().SafeArea());
}

SpriteFit FullScreenSpriteFit(const ScreenShape& screen, bool matchHeight, bool matchSafeArea,
                              engine::Vec2 scale) {
    const float bottom = matchSafeArea ? screen.bottom : 0;
    const float top = matchSafeArea ? screen.top : 1;
    const float tallness = screen.h / screen.w;
    SpriteFit fit{scale};
    if (screen.w / screen.h >= kReferenceAspect) {
        // The aspect relative to the reference: a screen twice as wide in proportion gives d = 2.
        // The safe area plays no part in this branch.
        const float d = 1 / (tallness / kReferenceTallness);
        fit.scale = {d * scale.x, matchHeight ? d * scale.y : scale.y};
    } else if (matchHeight) {
        // A screen 1.25 times as tall as the reference with a safe span of 0.9 gives f = 1.125.
        // With bottom 0 and top 0.9 the centre shifts by -0.1 * 0.5 * 1280 = -64 units, times the
        // new y scale.
        const float f = tallness / kReferenceTallness * (top - bottom);
        fit.scale = {f * scale.x, f * scale.y};
        fit.moved = true;
        // Centred on the safe area, in layout units of the 1280-unit reference height.
        fit.y = (bottom - (1 - top)) * 0.5f * kReferenceHeight * fit.scale.y;
    }
    return fit;
}

engine::Vec2 FullScreenTileSize(const ScreenShape& screen, bool matchHeight, bool matchSafeArea,
                                engine::Vec2 size) {
    const float bottom = matchSafeArea ? screen.bottom : 0;
    const float top = matchSafeArea ? screen.top : 1;
    const float tallness = screen.h / screen.w;
    if (screen.w / screen.h < kReferenceAspect) {
        return matchHeight ? engine::Vec2{size.x, (top - bottom) * size.y * tallness / kReferenceTallness}
                           : size;
    }
    // Wide screens stretch the width alone, whatever the flags say; half the reference tallness
    // doubles it.
    return {size.x / (tallness / kReferenceTallness), size.y};
}

namespace {

void ReadFlags(const nlohmann::json& f, bool& matchHeight, bool& matchSafeArea) {
    // Passing the present value as the default keeps a flag unchanged when its key is absent.
    matchHeight = f.value("matchHeight", matchHeight);
    matchSafeArea = f.value("matchSafeArea", matchSafeArea);
}

std::vector<std::string> ReadNames(const nlohmann::json& f, const char* key) {
    std::vector<std::string> names;
    // A missing key or a value that isn't an array yields an empty list, and entries that aren't
    // strings are skipped.
    if (const auto it = f.find(key); it != f.end() && it->is_array()) {
        for (const auto& name : *it) {
            if (name.is_string()) {
                names.push_back(name.get<std::string>());
            }
        }
    }
    return names;
}

std::vector<engine::Node*> FindAll(const engine::Node* root, const std::vector<std::string>& names) {
    std::vector<engine::Node*> found;
    for (const std::string& name : names) {
        // A plain name is searched for at any depth; one containing '/' is treated as a path from
        // the root. Names not found are logged and left out, so the result holds no null pointers
        // but may be shorter than the list.
        engine::Node* n = name.find('/') == std::string::npos ? root->FindDeep(name) : root->Find(name);
        if (n) {
            found.push_back(n);
        } else {
            engine::LogError("WideScreenAdaptation: no object " + name);
        }
    }
    return found;
}

}  // namespace

void FullScreenSprite::Load(const nlohmann::json& f) {
    ReadFlags(f, matchHeight, matchSafeArea);
}

void FullScreenSprite::Start() {
    engine::Node* n = node();
    const SpriteFit fit = FullScreenSpriteFit(CurrentScreen(), matchHeight, matchSafeArea, n->scale());
    n->SetScale(fit.scale);
    // The position is touched only when the fit asks for it; otherwise the node stays where its
    // layout put it.
    if (fit.moved) {
        n->SetPosition({0, fit.y});
    }
}

void FullScreenTextureTile::Load(const nlohmann::json& f) {
    ReadFlags(f, matchHeight, matchSafeArea);
}

void FullScreenTextureTile::Awake() {
    engine::Node* n = node();
    n->SetSizeDelta(FullScreenTileSize(CurrentScreen(), matchHeight, matchSafeArea, n->sizeDelta()));
}

void WideScreenAdaptation::Load(const nlohmann::json& f) {
    buttonNames_ = ReadNames(f, "buttonObjects");
    slotNames_ = ReadNames(f, "slotObjects");
}

void WideScreenAdaptation::Awake() {
    // The names are resolved here, once the node's children can be searched, and Adapt works on
    // the pointers found.
    buttonObjects = FindAll(node(), buttonNames_);
    slotObjects = FindAll(node(), slotNames_);
    Adapt(CurrentScreen());
}

void WideScreenAdaptation::Adapt(const ScreenShape& screen) {
    const float r = (screen.w / screen.h) / kReferenceAspect;
    // Screens at the reference aspect or narrower keep their layout.
    if (r <= 1) {
        return;
    }
    engine::Log("WideScreenAdaptation");
    for (engine::Node* n : buttonObjects) {
        n->SetPosition({r * n->position().x, n->position().y});
    }
    // At r = 1.5 buttons and slots move out to 1.5 times their x, while the slots' y and scale
    // grow by only 1.2.
    const float s = std::min(r, 1.2f);
    for (engine::Node* n : slotObjects) {
        n->SetPosition({r * n->position().x, s * n->position().y});
        n->SetScale(n->scale() * s);
    }
}

void BgParentAdapting::Start() {
    const ScreenShape s = CurrentScreen();
    // Anchors are fractions of the parent, so the safe-area edges can be used directly.
    node()->SetAnchors({s.left, s.bottom}, {s.right, s.top});
}

void RegisterThemeComponents() {
    engine::RegisterComponent<UIBackdrop>("UIBackdrop");
    engine::RegisterComponent<FullScreenSprite>("FullScreenSprite");
    engine::RegisterComponent<FullScreenTextureTile>("FullScreenTextureTile");
    engine::RegisterComponent<WideScreenAdaptation>("WideScreenAdaptation");
    engine::RegisterComponent<BgParentAdapting>("BgParentAdapting");
}

}  // namespace theme
