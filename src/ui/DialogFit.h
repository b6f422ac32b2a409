#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace ui {

// Where the nodes of a dialog go on a screen wider than tall, set on the dialog's root, each
// node by its path from there; either field of a place may be left out. On any other screen the
// nodes keep the places they have (a portrait screen never touches them).
//   {"type": "WideLayout", "places": {"Panel": {"size": [1200, 640]},
//                                     "Panel/Row1": {"position": [-290, 170]}}}
class WideLayout : public engine::Component {
public:
    struct Place {
        std::string path;
        std::optional<engine::Vec2> position;
        std::optional<engine::Vec2> size;
    };
    std::vector<Place> places;

    void Load(const nlohmann::json& fields) override;
    void Apply(bool wide);

private:
    // What a place moved, to put back.
    struct Portrait {
        engine::Node* node = nullptr;
        std::optional<engine::Vec2> position;
        std::optional<engine::Vec2> size;
    };
    bool applied_ = false;
    std::vector<Portrait> portrait_;
};

// The scale of a floating dialog over its layer. The dialogs are laid out for the 720x1280
// reference; a screen wider than 9:16 fits the layers to its height, which leaves a dialog
// smaller than on a phone: at about half the size on a screen wider than tall (where the dialog
// first takes its wide places, WideLayout), at three quarters on a 3:4 tablet held upright.
// There the dialog grows as far as the screen's height and width allow, up to the size a phone
// as wide as the screen's short side gives it; never below 1, and 1 on a phone held upright.
// `strip` is the height of the layer that a dialog keeps clear (the banner's, when one shows).
float DialogScale(engine::Vec2 layerSize, engine::Vec2 panelSize, float strip);

// Whether a banner shows at the bottom of the screen: on a wide screen a dialog keeps clear of
// its strip, and sits in the middle of the whole height while none shows. Off at the start.
void SetBannerShown(bool shown);
bool BannerShown();

// Fits a floating dialog (a root stretched over its layer with a child "Panel" of fixed size) to
// its layer: the root is scaled and sized so that it still covers the whole layer. False, and
// nothing changed, for a view without such a panel (a full-screen advert).
bool FitFloatingDialog(engine::Node& root);

}  // namespace ui
