#pragma once

#include <functional>

#include "engine/Component.h"
#include "platform/adnet/AdPresenter.h"

namespace engine {
class Button;
}

namespace ads {

// The local network's banner: a strip marked as a test advert at the bottom (or top, or a
// given place) of the ad canvas. Template "Prefabs/TestAdBanner".
class TestAdBanner : public engine::Component {
public:
    void Awake() override;
    void Setup(const platform::adnet::BannerPresentation& banner, std::function<void()> clicked);
    void BtnBanner();

private:
    std::function<void()> clicked_;
    engine::Button* mBtnBanner = nullptr;
};

}  // namespace ads
