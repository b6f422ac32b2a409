#include "ui/DialogFit.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Node.h"

namespace ui {
namespace {

constexpr float kReferenceWidth = 720;
// Room left around a dialog that fills the screen's height or width. Upright, a dialog leaves a
// fifth of the screen around it, where the title badges that stand above the panels go.
constexpr float kScreenShare = 0.95f;
constexpr float kUprightShare = 0.8f;
// The banner's strip at the bottom of a screen fitted to its height (layer units), which a
// dialog keeps clear.
constexpr float kBannerStrip = 60;
bool gBannerShown = false;

std::optional<engine::Vec2> PairOf(const nlohmann::json& fields, const char* name) {
    const auto it = fields.find(name);
    if (it == fields.end() || !it->is_array() || it->size() != 2) {
        return std::nullopt;
    }
    return engine::Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

void WideLayout::Load(const nlohmann::json& fields) {
    places.clear();
    const auto it = fields.find("places");
    if (it == fields.end() || !it->is_object()) {
        return;
    }
    for (const auto& [path, place] : it->items()) {
        places.push_back({path, PairOf(place, "position"), PairOf(place, "size")});
    }
}

void WideLayout::Apply(bool wide) {
    if (wide == applied_) {
        return;
    }
    applied_ = wide;
    if (!wide) {
        for (const Portrait& p : portrait_) {
            if (p.position) {
                p.node->SetPosition(*p.position);
            }
            if (p.size) {
                p.node->SetSizeDelta(*p.size);
            }
        }
        portrait_.clear();
        return;
    }
    for (const Place& place : places) {
        engine::Node* n = node()->Find(place.path);
        if (!n) {
            continue;
        }
        Portrait& before = portrait_.emplace_back(Portrait{n, std::nullopt, std::nullopt});
        if (place.position) {
            before.position = n->position();
            n->SetPosition(*place.position);
        }
        if (place.size) {
            before.size = n->sizeDelta();
            n->SetSizeDelta(*place.size);
        }
    }
}

void SetBannerShown(bool shown) {
    gBannerShown = shown;
}

bool BannerShown() {
    return gBannerShown;
}

float DialogScale(engine::Vec2 layerSize, engine::Vec2 panelSize, float strip) {
    if (panelSize.x <= 0 || panelSize.y <= 0) {
        return 1;
    }
    // A phone as wide as the screen's short side shows the dialog at this scale. A phone held
    // upright fits the layers to its width, which the reference gives, so it stays at 1.
    const float phone = std::min(layerSize.x, layerSize.y) / kReferenceWidth;
    const float share = layerSize.x > layerSize.y ? kScreenShare : kUprightShare;
    const float fit = share * std::min((layerSize.y - strip) / panelSize.y, layerSize.x / panelSize.x);
    return std::max(1.0f, std::min(phone, fit));
}

bool FitFloatingDialog(engine::Node& root) {
    engine::Node* layer = root.parent();
    engine::Node* panel = root.Find("Panel");
    if (!layer || !panel || !(panel->anchorMin() == panel->anchorMax())) {
        return false;
    }
    const engine::Vec2 layerSize = layer->Size();
    const bool wide = layerSize.x > layerSize.y;
    if (auto* layout = root.GetComponent<WideLayout>()) {
        layout->Apply(wide);
    }
    const float strip = wide && gBannerShown ? kBannerStrip : 0;
    // Upright, the dialog stays in the middle of the whole screen, so it keeps clear of the
    // banner's strip at both ends.
    const float uprightStrip = !wide && gBannerShown ? 2 * kBannerStrip : 0;
    const float scale = DialogScale(layerSize, panel->Size(), strip + uprightStrip);
    // The root spans its anchors' share of the layer; scaled, it must still span it, less the
    // banner's strip on a wide screen while a banner shows.
    const engine::Vec2 spanned = {layerSize.x * (root.anchorMax().x - root.anchorMin().x),
                                  layerSize.y * (root.anchorMax().y - root.anchorMin().y)};
    root.SetScale({scale, scale});
    root.SetSizeDelta((spanned - engine::Vec2{0, strip}) * (1 / scale) - spanned);
    root.SetPosition({0, strip / 2});
    return true;
}

}  // namespace ui
