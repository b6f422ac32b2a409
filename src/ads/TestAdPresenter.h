#pragma once

#include <map>

#include "engine/Node.h"
#include "platform/adnet/AdPresenter.h"

namespace ads {

// Draws the local network's adverts on the ad canvas: full-screen adverts over everything,
// banners where they are placed.
class TestAdPresenter : public platform::adnet::AdPresenter {
public:
    explicit TestAdPresenter(engine::Node* layer);

    void SetLayer(engine::Node* layer);
    engine::Node* layer() const { return layer_.get(); }

    bool PresentFullScreen(const platform::adnet::FullScreenPresentation& ad,
                           platform::adnet::PresentationCallbacks callbacks) override;
    void PresentBanner(int bannerId, const platform::adnet::BannerPresentation& banner,
                       std::function<void()> clicked) override;
    void RemoveBanner(int bannerId) override;

private:
    engine::Node::Ref layer_;
    std::map<int, engine::Node::Ref> banners_;
};

// Makes the network client draw on `layer`, keeping the presenter already installed.
void InstallTestAdPresenter(engine::Node* layer);

}  // namespace ads
