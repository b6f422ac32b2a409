/*
 * Holds the steps that ad items share: start-up, config reading, gated requests, failure counting
 * and events. Init has to run first, since it sets the callback, priorities and ids the other
 * methods rely on. A request method checks the config and the priority, sends its request event
 * and calls the derived OnRequest method; a failed load comes back through a failure method, which
 * counts and reports it.
 */
#include "ads/AdBase.h"

#include "adconfig/AdConfig.h"
#include "util/VexaLog.h"

namespace ads {
namespace {

// The current value goes in as the fallback for a key that is not set.
void ReadPriority(const AdConfig::Options& opts, const std::string& key, int& priority) {
    priority = AdConfig::GetOptAsInt(opts, key, priority);
}

// A missing key leaves the id as it was.
void ReadId(const AdConfig::Options& opts, const std::string& key, std::string& id) {
    if (const std::string* value = opts.Find(key)) {
        id = *value;
    }
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Priorities and ids are read before OnInit, so a derived class finds them ready; SetActive(true)
// is the step that fills in the priorities.
void AdBase::Init(engine::Node* go, EventCallback callback) {
    const AdConfig& config = *AdConfig::Instance();
    retryInterval = config.retry_interval;
    retryTimes = config.retry_times;
    eventCallback = std::move(callback);
    goParent = go;
    bannerRetry = interstitialRetry = rewardVideoRetry = rectangleRetry = rvintiRetry = 0;
    bannerLoaded = interstitialLoaded = rvintiLoaded = false;
    SetActive(true);
    GetAdIds();
    OnInit();
}

// Inactive means priority 0, which the request methods turn away with their `> 0` checks. Ids and
// loaded ads are left alone.
void AdBase::SetActive(bool active) {
    DebugLog("SetActive " + BoolText(active));
    if (active) {
        GetPriority();
    } else {
        priorityBanner = priorityInterstitial = priorityVideo = priorityRectangle = priorityRVInti = 0;
    }
    DebugLog("Priority priorityBanner:" + std::to_string(priorityBanner) + ", priorityInterstitial:" +
             std::to_string(priorityInterstitial) + ", priorityVideo:" + std::to_string(priorityVideo) +
             ", priorityRectangle:" + std::to_string(priorityRectangle) +
             ", priorityRVInti:" + std::to_string(priorityRVInti));
}

// Keys are built from ToString, so each item name has its own entries: "admob2" takes its banner
// priority from admob2_b in banner_opts.
void AdBase::GetPriority() {
    const AdConfig& config = *AdConfig::Instance();
    const std::string name = ToString();
    ReadPriority(config.GetOpts("banner_opts"), name + "_b", priorityBanner);
    ReadPriority(config.GetOpts("full_opts"), name + "_f", priorityInterstitial);
    ReadPriority(config.GetOpts("video_opts"), name + "_v", priorityVideo);
    ReadPriority(config.GetOpts("rect_opts"), name + "_r", priorityRectangle);
    ReadPriority(config.GetOpts("rfull_opts"), name + "_rf", priorityRVInti);
}

void AdBase::GetAdIds() {
    const std::string name = ToString();
    const AdConfig::Options opts = AdConfig::Instance()->GetOpts(name + "_ids");
    // Without a group for this item the ids and appKey keep their values, and Init still goes on
    // to OnInit.
    if (opts.empty()) {
        DebugLog("GetAdIds get ad ids failed.");
        return;
    }
    ReadId(opts, name + "_b", idBanner);
    ReadId(opts, name + "_f", idInterstitail);
    ReadId(opts, name + "_v", idVideo);
    ReadId(opts, name + "_r", idRectangle);
    ReadId(opts, name + "_rf", idRVInti);
    appKey = AdConfig::GetOptAsString(opts, "app_key", "");
    util::VexaLog::Info(TAG, "AdIds idBanner:" + idBanner + ",idInterstitail:" + idInterstitail +
                                 ",idVideo:" + idVideo + ",idRectangle:" + idRectangle +
                                 ",idRVInti:" + idRVInti + ",appKey:" + appKey);
}

// The event precedes OnRequestBanner, so it is sent even if the derived method then starts no
// load. The other request methods keep this order.
void AdBase::RequestBanner() {
    if (AdConfig::Instance()->showBanner && priorityBanner > 0) {
        SafeCallback(AdEvent::banner_request);
        OnRequestBanner();
    }
}

void AdBase::RequestInterstitial() {
    if (AdConfig::Instance()->showInterstitial && priorityInterstitial > 0) {
        SafeCallback(AdEvent::interstitial_request);
        OnRequestInterstitial();
    }
}

void AdBase::RequestVideo() {
    if (AdConfig::Instance()->showRewardedVideo && priorityVideo > 0) {
        SafeCallback(AdEvent::rewardvideo_request);
        OnRequestVideo();
    }
}

void AdBase::RequestRVInti() {
    if (AdConfig::Instance()->showRVInti && priorityRVInti > 0) {
        SafeCallback(AdEvent::rvinterstitial_request);
        OnRequestRVInti();
    }
}

void AdBase::OnBannerLoadFailed(const std::string& /*error*/) {
    bannerLoaded = false;
    SafeCallback(AdEvent::banner_failed);
    ++bannerRetry;
}

void AdBase::OnIntiLoadFailed(const std::string& /*error*/) {
    interstitialLoaded = false;
    SafeCallback(AdEvent::interstitial_failed);
    ++interstitialRetry;
}

void AdBase::OnRewardVideoFailed(const std::string& /*error*/) {
    SafeCallback(AdEvent::rewardvideo_failed);
    ++rewardVideoRetry;
}

// Counts before it sends the event, so code run by the callback sees the new count; the other
// three failure methods count afterwards.
void AdBase::OnRVIntiFailed(const std::string& /*error*/) {
    ++rvintiRetry;
    SafeCallback(AdEvent::rvinterstitial_failed);
}

void AdBase::SafeCallback(AdEvent event) {
    if (eventCallback) {
        eventCallback(this, event);
    }
}

void AdBase::DebugLog(const std::string& text) const {
    if (debugLog) {
        util::VexaLog::Debug(TAG, ToString() + " " + text);
    }
}

}  // namespace ads
