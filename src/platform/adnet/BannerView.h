#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adnet/AdNetTypes.h"
#include "platform/adnet/AdPresenter.h"

namespace platform::adnet {

class AdNetClient;

struct AdSize {
    int width = 320;
    int height = 50;

    static AdSize Standard() { return {320, 50}; }
    static AdSize Smart() { return {-1, 50}; }
    // The anchored adaptive banner for a full-width slot of `width` units.
    static AdSize AnchoredAdaptive(int width, bool landscape) { return {width, landscape ? 40 : 60}; }
};

// What a banner tells. Every call arrives on the client's worker thread.
struct BannerListener {
    std::function<void()> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void(const AdValue&)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
};

// A banner slot. Once a load has answered it is drawn while shown; each load pays one impression.
// Its operations are called on the main thread.
class BannerView {
public:
    BannerView(AdNetClient& client, std::string adUnitId, AdSize size, BannerPlacement placement);
    BannerView(AdNetClient& client, std::string adUnitId, AdSize size, int x, int y);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    // The response of the last successful load.
    const std::optional<ResponseInfo>& responseInfo() const { return response_; }

    void SetListener(BannerListener listener) { listener_ = std::move(listener); }
    void Load(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(BannerPlacement placement);
    void SetPosition(int x, int y);
    void Destroy();
    bool visible() const { return visible_; }

private:
    void Present();
    void Remove();

    AdNetClient& client_;
    int id_;
    std::string adUnitId_;
    AdSize size_;
    BannerPlacement placement_;
    int x_ = 0;
    int y_ = 0;
    BannerListener listener_;
    std::optional<ResponseInfo> response_;
    // When the load answers, on the worker's clock.
    double loadedAt_ = 0;
    bool loaded_ = false;
    bool visible_ = true;
    bool presented_ = false;
    bool impressionSent_ = false;
    bool destroyed_ = false;
    int loadGeneration_ = 0;
    // The load whose answers still count, read by the worker: a newer load or Destroy mutes
    // the answers of older ones.
    std::shared_ptr<std::atomic<int>> alive_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace platform::adnet
