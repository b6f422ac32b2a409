/*
 * Simulates an ad network: each load is decided at once from the settings and a seeded random
 * source, and only the answer is delayed. Answers go through the worker's Post, including
 * immediate failures, so callers never get `done` from within their own call. Reset returns the
 * client to its uninitialised state with new settings.
 */
#include "platform/adnet/AdNetClient.h"

#include <cstdio>

#include "engine/Log.h"

namespace platform::adnet {

AdNetClient& AdNetClient::Instance() {
    static AdNetClient client;
    return client;
}

AdNetClient::AdNetClient() : settings_(AdNetSettings::Load()), worker_(std::make_unique<AdNetWorker>()) {
    random_.seed(settings_.seed);
}

// Cancels first, so that no answer decided under the old settings arrives after the new ones
// apply. Seeding again makes the same sequence of loads draw the same results. The banner ids are
// not reset and keep rising.
void AdNetClient::Reset(AdNetSettings settings) {
    worker_->Cancel();
    settings_ = std::move(settings);
    random_.seed(settings_.seed);
    requestConfiguration_ = {};
    presenter_.reset();
    initStarted_ = false;
    muted_ = false;
    responses_ = 0;
}

void AdNetClient::Initialize(InitDone done) {
    InitializationStatus status;
    for (const auto& adapter : settings_.adapters) {
        status[adapter.className] = AdapterState::Ready;
    }
    // The flag is set by the first call, not by its answer, so a second call during the start-up
    // latency is already posted without delay.
    const double delay = initStarted_ ? 0 : settings_.initLatencySeconds;
    if (!initStarted_) {
        initStarted_ = true;
        engine::Log("AdNet: initialising, test devices: " +
                    std::to_string(requestConfiguration_.testDeviceIds.size()));
    }
    worker_->Post(delay, [done = std::move(done), status] {
        if (done) {
            done(status);
        }
    });
}

void AdNetClient::SetRequestConfiguration(RequestConfiguration configuration) {
    requestConfiguration_ = std::move(configuration);
}

AdNetClient::LoadDecision AdNetClient::DecideLoad(Format format, const std::string& adUnitId,
                                                  const AdRequest& request) {
    engine::Log("AdNet: request " + FormatKey(format) + " " + adUnitId +
                (request.nonPersonalized ? " non-personalised" : " personalised"));
    LoadDecision decision;
    decision.latencySeconds = settings_.LoadLatency(adUnitId);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // The draw lies in [0, 1), so a rate of 1 always fills and a rate of 0 never does.
    decision.filled = chance(random_) < settings_.FillRate(format, adUnitId);
    char id[32];
    std::snprintf(id, sizeof id, "local-%06d", ++responses_);
    decision.response.responseId = id;
    // The guard matters because size() - 1 would wrap around for an empty list. An adapter is
    // named for an unfilled request as well, then with the no-fill code.
    if (!settings_.adapters.empty()) {
        std::uniform_int_distribution<size_t> pick(0, settings_.adapters.size() - 1);
        const AdNetSettings::Adapter& adapter = settings_.adapters[pick(random_)];
        AdapterResponseInfo served;
        served.adapterClassName = adapter.className;
        served.adSourceName = adapter.sourceName;
        served.adSourceInstanceName = adapter.instanceName;
        served.latencyMillis = static_cast<int64_t>(decision.latencySeconds * 1000);
        if (!decision.filled) {
            served.errorCode = kErrorNoFill;
        }
        decision.response.loadedAdapter = served;
    }
    if (!settings_.mediationGroup.empty()) {
        decision.response.extras["mediation_group_name"] = settings_.mediationGroup;
    }
    return decision;
}

AdValue AdNetClient::PaidValue(Format format) const {
    return {settings_.PaidMicros(format), settings_.currencyCode};
}

void AdNetClient::LoadFullScreen(Format format, const std::string& adUnitId, const AdRequest& request,
                                 LoadDone done) {
    // Rejected before DecideLoad, so an invalid request uses up neither a random draw nor a
    // response number.
    if (adUnitId.empty()) {
        worker_->Post(0, [done = std::move(done)] {
            done(nullptr, AdError{kErrorInvalidRequest, "Invalid request: empty ad unit id.", std::nullopt});
        });
        return;
    }
    LoadDecision decision = DecideLoad(format, adUnitId, request);
    if (!decision.filled) {
        worker_->Post(decision.latencySeconds, [done = std::move(done), response = decision.response] {
            done(nullptr, AdError{kErrorNoFill, "No fill.", response});
        });
        return;
    }
    // The ad keeps a reference to this client, and the posted closure keeps the ad alive until it
    // is delivered.
    auto ad = std::make_shared<FullScreenAd>(*this, format, adUnitId, decision.response);
    worker_->Post(decision.latencySeconds, [done = std::move(done), ad] { done(ad, std::nullopt); });
}

}  // namespace platform::adnet
