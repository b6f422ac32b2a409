#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/AdNetTypes.h"

namespace platform::adnet {

class AdNetClient;

// What a full-screen advert tells while it is shown. Every call arrives on the client's worker
// thread.
struct FullScreenListener {
    std::function<void(const AdValue&)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> showFailed;
};

// A loaded interstitial, rewarded, rewarded-interstitial or app-open advert. Shown at most once.
// Its operations are called on the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdNetClient& client, Format format, std::string adUnitId, ResponseInfo response);

    Format format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    const ResponseInfo& responseInfo() const { return response_; }

    void SetListener(FullScreenListener listener) { listener_ = std::move(listener); }
    // Loaded, not shown yet and not destroyed.
    bool CanShow() const { return !shown_ && !destroyed_; }
    // For rewarded formats `onReward` hears (on the worker thread) the reward, once the
    // countdown has run out while the advert was on screen.
    void Show(std::function<void(const Reward&)> onReward = {});
    void Destroy() { destroyed_ = true; }

private:
    void ShowFailed(int code, const std::string& message);

    AdNetClient& client_;
    Format format_;
    std::string adUnitId_;
    ResponseInfo response_;
    FullScreenListener listener_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace platform::adnet
