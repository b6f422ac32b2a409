#pragma once

#include <functional>
#include <string>

#include "platform/adnet/AdNetTypes.h"

namespace platform::adnet {

// What the local network asks to put on screen. A real client draws its adverts itself; the
// stand-in hands them to a presenter that the layer above installs, so that it needs no scene.
struct FullScreenPresentation {
    Format format = Format::Interstitial;
    std::string adUnitId;
    std::string adSourceName;
    double countdownSeconds = 5;
    bool rewarded = false;
    bool muted = false;
};

// How the presenter answers, on the main thread.
struct PresentationCallbacks {
    std::function<void()> clicked;
    // Rewarded formats only: the countdown ran out while the advert was on screen.
    std::function<void()> rewardEarned;
    std::function<void()> closed;
};

enum class BannerPlacement { Top, Bottom, Custom };

struct BannerPresentation {
    std::string adUnitId;
    int width = 320;
    int height = 50;
    BannerPlacement placement = BannerPlacement::Bottom;
    int x = 0;
    int y = 0;
};

// Called on the main thread only.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // False when nothing could be shown; the show is then reported as failed.
    virtual bool PresentFullScreen(const FullScreenPresentation& ad, PresentationCallbacks callbacks) = 0;
    virtual void PresentBanner(int bannerId, const BannerPresentation& banner,
                               std::function<void()> clicked) = 0;
    virtual void RemoveBanner(int bannerId) = 0;
};

}  // namespace platform::adnet
