#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/adnet/AdNetSettings.h"
#include "platform/adnet/AdNetTypes.h"
#include "platform/adnet/AdNetWorker.h"
#include "platform/adnet/AdPresenter.h"
#include "platform/adnet/FullScreenAd.h"

namespace platform::adnet {

// The ad network client, here a local stand-in: initialisation, request configuration with test
// devices, loads that answer after a latency with a fill rate per format and ad unit, paid
// events with response information, and a mute switch. Its operations are called on the main
// thread; every answer arrives on its worker thread, as a real network's callbacks would (or, on
// a headless run's virtual clock, in the loop's frames: see AdNetWorker::UseClock).
class AdNetClient {
public:
    using InitDone = std::function<void(const InitializationStatus&)>;
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

    // The process client, configured from platform.json on first use.
    static AdNetClient& Instance();

    // New settings: pending answers are dropped, the random source is seeded again and the
    // client is not initialised any more.
    void Reset(AdNetSettings settings);
    const AdNetSettings& settings() const { return settings_; }

    // `done` hears the adapters' states once the client is up; a later call is answered
    // without the start-up latency.
    void Initialize(InitDone done);

    void SetRequestConfiguration(RequestConfiguration configuration);
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }

    void SetAppMuted(bool muted) { muted_ = muted; }
    bool appMuted() const { return muted_; }

    // Where shown adverts are drawn; without one every show fails.
    void SetPresenter(std::shared_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }
    AdPresenter* presenter() const { return presenter_.get(); }

    // Loads an interstitial, rewarded, rewarded-interstitial or app-open advert. `done` gets the
    // ad, or the error (no fill, or an empty unit id).
    void LoadFullScreen(Format format, const std::string& adUnitId, const AdRequest& request, LoadDone done);

    // The parts the ad objects share.
    AdNetWorker& worker() { return *worker_; }
    struct LoadDecision {
        bool filled = false;
        double latencySeconds = 0;
        ResponseInfo response;
    };
    // Logs the request with its personalisation, then draws its answer.
    LoadDecision DecideLoad(Format format, const std::string& adUnitId, const AdRequest& request);
    AdValue PaidValue(Format format) const;
    int NextBannerId() { return ++bannerIds_; }

private:
    AdNetClient();

    AdNetSettings settings_;
    std::unique_ptr<AdNetWorker> worker_;
    std::mt19937_64 random_;
    RequestConfiguration requestConfiguration_;
    std::shared_ptr<AdPresenter> presenter_;
    bool initStarted_ = false;
    bool muted_ = false;
    int responses_ = 0;
    int bannerIds_ = 0;
};

}  // namespace platform::adnet
