/*
 * Tracks the load, visibility and placement of one banner and asks the client's presenter to draw
 * or remove it. Load settles the outcome at once but posts the answer to the worker after the
 * decided latency; Present, reached from Show and SetPosition, draws nothing before that moment.
 * Posted answers hold copies of the listener and share the generation counter instead of pointing
 * at the view, so they can run after it is gone.
 */
#include "platform/adnet/BannerView.h"

#include "platform/adnet/AdNetClient.h"

namespace platform::adnet {

BannerView::BannerView(AdNetClient& client, std::string adUnitId, AdSize size, BannerPlacement placement)
    : client_(client),
      id_(client.NextBannerId()),
      adUnitId_(std::move(adUnitId)),
      size_(size),
      placement_(placement) {}

BannerView::BannerView(AdNetClient& client, std::string adUnitId, AdSize size, int x, int y)
    : BannerView(client, std::move(adUnitId), size, BannerPlacement::Custom) {
    x_ = x;
    y_ = y;
}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::Load(const AdRequest& request) {
    if (destroyed_) {
        return;
    }
    // Storing the new number mutes answers still on their way: if load 1 is pending when load 2
    // starts, its callback compares 1 with 2 and stays silent.
    const int generation = ++loadGeneration_;
    *alive_ = generation;
    loaded_ = false;
    // The old banner leaves the screen at once, not when the new answer arrives.
    Remove();
    AdNetWorker& worker = client_.worker();
    if (adUnitId_.empty()) {
        worker.Post(0, [listener = listener_] {
            if (listener.loadFailed) {
                listener.loadFailed(
                    AdError{kErrorInvalidRequest, "Invalid request: empty ad unit id.", std::nullopt});
            }
        });
        return;
    }
    AdNetClient::LoadDecision decision = client_.DecideLoad(Format::Banner, adUnitId_, request);
    // Read before Post reads the same clock, so with a clock that never runs backwards the answer
    // is not due before this moment, and a Show made in reply to it passes the check in Present.
    loadedAt_ = worker.Now() + decision.latencySeconds;
    impressionSent_ = false;
    if (decision.filled) {
        // Set ahead of the answer; until then the comparison with loadedAt_ is what holds Present
        // back.
        loaded_ = true;
        response_ = decision.response;
        worker.Post(decision.latencySeconds, [listener = listener_, alive = alive_, generation] {
            if (*alive == generation && listener.loaded) {
                listener.loaded();
            }
        });
    } else {
        worker.Post(decision.latencySeconds,
                    [listener = listener_, alive = alive_, generation, response = decision.response] {
                        if (*alive == generation && listener.loadFailed) {
                            listener.loadFailed(AdError{kErrorNoFill, "No fill.", response});
                        }
                    });
    }
}

void BannerView::Show() {
    visible_ = true;
    Present();
}

void BannerView::Hide() {
    visible_ = false;
    Remove();
}

void BannerView::SetPosition(BannerPlacement placement) {
    placement_ = placement;
    Present();
}

void BannerView::SetPosition(int x, int y) {
    placement_ = BannerPlacement::Custom;
    x_ = x;
    y_ = y;
    Present();
}

// Later calls do nothing, so the destructor may follow an explicit Destroy. The generation becomes
// -1, which no load uses because they count up from 1.
void BannerView::Destroy() {
    if (destroyed_) {
        return;
    }
    Remove();
    destroyed_ = true;
    *alive_ = -1;
}

void BannerView::Present() {
    // A banner is drawn once its load has answered, as the real view shows once filled.
    if (destroyed_ || !visible_ || !loaded_ || client_.worker().Now() < loadedAt_) {
        return;
    }
    AdPresenter* presenter = client_.presenter();
    if (!presenter) {
        return;
    }
    BannerPresentation banner{adUnitId_, size_.width, size_.height, placement_, x_, y_};
    AdNetWorker& worker = client_.worker();
    const BannerListener listener = listener_;
    // The generation is compared when the click happens, so a click on a banner from an earlier
    // load is dropped.
    presenter->PresentBanner(id_, banner, [&worker, listener, alive = alive_, generation = loadGeneration_] {
        if (listener.clicked && *alive == generation) {
            worker.Post(0, [listener] { listener.clicked(); });
        }
    });
    presented_ = true;
    // Showing or moving the banner again presents it again but reports no second impression or
    // payment; Load resets the flag.
    if (!impressionSent_) {
        impressionSent_ = true;
        const AdValue value = client_.PaidValue(Format::Banner);
        worker.Post(0, [listener, value] {
            if (listener.impression) {
                listener.impression();
            }
            if (listener.paid) {
                listener.paid(value);
            }
        });
    }
}

void BannerView::Remove() {
    // The flag pairs each removal with an earlier PresentBanner, so hiding a banner that was not
    // drawn never reaches the presenter.
    if (presented_) {
        presented_ = false;
        if (AdPresenter* presenter = client_.presenter()) {
            presenter->RemoveBanner(id_);
        }
    }
}

}  // namespace platform::adnet
