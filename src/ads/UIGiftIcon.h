#pragma once

#include <memory>

#include "ads/SelfAdCampaign.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Node;
class RawImage;
}  // namespace engine

namespace ads {

// The gift icon of the win dialog: the icon of a promoted campaign; a tap shows that campaign's
// interstitial and moves on to the next campaign (or hides the icon when `oneTime`).
class UIGiftIcon : public engine::Component {
public:
    engine::Node* uiGiftGo = nullptr;
    engine::RawImage* uiGift = nullptr;
    engine::Button* uiGiftBtn = nullptr;
    bool oneTime = false;
    int refreshSeconds = 60;
    std::shared_ptr<const AdCampaign> currentCampaign;

    // Called when the win dialog has appeared.
    void ShowAdIcon();
    void HideIcon();
    void OnAdIconClick();

    void Awake() override;
    void Load(const nlohmann::json& fields) override;
};

}  // namespace ads
