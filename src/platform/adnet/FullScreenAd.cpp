/*
 * Puts a loaded advert on screen through the client's presenter and turns the presenter's answers
 * into listener calls on the worker thread. Show first refuses an ad that was destroyed or already
 * shown, then describes it to the presenter and, once accepted, posts opened, impression and paid.
 * A refusal at either stage goes to showFailed instead.
 */
#include "platform/adnet/FullScreenAd.h"

#include "platform/adnet/AdNetClient.h"

namespace platform::adnet {
namespace {

// Runs `fn` with `args` on the worker thread when it is set.
template <typename Fn, typename... Args>
void PostCall(AdNetWorker& worker, const Fn& fn, Args... args) {
    // Calling an empty std::function throws, so an unset handler posts nothing.
    if (fn) {
        // The function and its arguments are copied because the work runs after this call has
        // returned.
        worker.Post(0, [fn, args...] { fn(args...); });
    }
}

}  // namespace

FullScreenAd::FullScreenAd(AdNetClient& client, Format format, std::string adUnitId, ResponseInfo response)
    : client_(client), format_(format), adUnitId_(std::move(adUnitId)), response_(std::move(response)) {}

void FullScreenAd::ShowFailed(int code, const std::string& message) {
    PostCall(client_.worker(), listener_.showFailed, AdError{code, message, response_});
}

void FullScreenAd::Show(std::function<void(const Reward&)> onReward) {
    if (destroyed_) {
        ShowFailed(kErrorNotReady, "The ad was destroyed.");
        return;
    }
    if (shown_) {
        ShowFailed(kErrorNotReady, "The ad has already been shown.");
        return;
    }
    FullScreenPresentation presentation;
    presentation.format = format_;
    presentation.adUnitId = adUnitId_;
    presentation.adSourceName = response_.loadedAdapter ? response_.loadedAdapter->adSourceName : "";
    presentation.countdownSeconds = client_.settings().countdownSeconds;
    presentation.rewarded = format_ == Format::Rewarded || format_ == Format::RewardedInterstitial;
    presentation.muted = client_.appMuted();

    AdNetWorker& worker = client_.worker();
    // The callbacks hold this copy and not the ad itself, so they still work once the ad is
    // released; a listener set later is not heard for this showing.
    const FullScreenListener listener = listener_;
    PresentationCallbacks callbacks;
    callbacks.clicked = [&worker, listener] { PostCall(worker, listener.clicked); };
    callbacks.rewardEarned = [&worker, onReward] { PostCall(worker, onReward, Reward{}); };
    callbacks.closed = [&worker, listener] { PostCall(worker, listener.closed); };

    AdPresenter* presenter = client_.presenter();
    if (!presenter || !presenter->PresentFullScreen(presentation, std::move(callbacks))) {
        ShowFailed(kErrorInternal, "The ad could not be presented.");
        return;
    }
    // Set only after the presenter accepted, so an ad it turned down can be shown again.
    shown_ = true;
    // The three are posted with no delay, and equal or later due times keep them in this order.
    PostCall(worker, listener.opened);
    PostCall(worker, listener.impression);
    PostCall(worker, listener.paid, client_.PaidValue(format_));
}

}  // namespace platform::adnet
