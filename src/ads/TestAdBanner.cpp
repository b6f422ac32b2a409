/*
 * Places a banner strip on its parent by the requested placement and size, and passes taps on to
 * the callback given to Setup. The button is bound in Awake but clicked_ is read at the tap, so a
 * tap before Setup does nothing.
 */
#include "ads/TestAdBanner.h"

#include "engine/Node.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace ads {

void TestAdBanner::Awake() {
    mBtnBanner = engine::BindComponent<engine::Button>(node(), "mBtnBanner");
    if (mBtnBanner) {
        mBtnBanner->AddListener([this] { BtnBanner(); });
    }
}

void TestAdBanner::Setup(const platform::adnet::BannerPresentation& banner, std::function<void()> clicked) {
    clicked_ = std::move(clicked);
    using platform::adnet::BannerPlacement;
    engine::Node& n = *node();
    // For Top and Bottom, a width of 0 spreads the anchors from 0 to 1 and adds nothing to that
    // span; a width of 320 puts both anchors at 0.5 and makes the strip 320 wide.
    const bool fullWidth = banner.width <= 0;
    const float width = fullWidth ? 0.0f : static_cast<float>(banner.width);
    const float height = static_cast<float>(banner.height);
    switch (banner.placement) {
        case BannerPlacement::Top:
            n.SetAnchors({fullWidth ? 0.0f : 0.5f, 1}, {fullWidth ? 1.0f : 0.5f, 1});
            n.SetPivot({0.5f, 1});
            n.SetPosition({0, 0});
            break;
        case BannerPlacement::Bottom:
            n.SetAnchors({fullWidth ? 0.0f : 0.5f, 0}, {fullWidth ? 1.0f : 0.5f, 0});
            n.SetPivot({0.5f, 0});
            n.SetPosition({0, 0});
            break;
        case BannerPlacement::Custom:
            n.SetAnchors({0, 1}, {0, 1});
            n.SetPivot({0, 1});
            // Offsets count down from the parent's top left corner, so y is negated: 100 becomes
            // -100.
            n.SetPosition({static_cast<float>(banner.x), -static_cast<float>(banner.y)});
            break;
    }
    n.SetSizeDelta({width, height});
    if (auto* label = engine::BindComponent<engine::Text>(node(), "textUnit")) {
        label->SetText(banner.adUnitId);
    }
}

void TestAdBanner::BtnBanner() {
    if (clicked_) {
        clicked_();
    }
}

}  // namespace ads
