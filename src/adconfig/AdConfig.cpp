/*
 * Turns the option strings of one chosen provider into the plain switches that the ad code reads.
 * Init starts ReadinessTask, which picks the provider, waits for it if needed, runs ParseParams
 * and only then announces that the switches are final. remoteConfig is the state they share: the
 * wait may replace it with the local defaults, and the getters ask whatever it holds at that
 * moment. A getter gives the caller's default while the provider is not ready or when it throws.
 */
#include "adconfig/AdConfig.h"

#include <cmath>
#include <exception>

#include "adconfig/RemoteConfigMode.h"
#include "adtypes/AdMessages.h"
#include "engine/Engine.h"
#include "remoteconfig/DefaultConfig.h"
#include "util/VexaLog.h"

namespace ads {

using util::VexaLog::Debug;
using util::VexaLog::IntegrationLog;

void AdConfig::Init(std::optional<std::vector<Provider>> remotes) {
    if (isInit) {
        return;
    }
    showRewardedVideo = false;
    showRectangle = false;
    showBanner = false;
    showInterstitial = false;
    video_menu = 10;
    show_interval = 3;
    show_delay = 0;
    availableRemotes = std::move(remotes);
    // Set before the task starts, so a second Init returns at once even while the first is still
    // waiting for its provider.
    isInit = true;
    node()->StartTask(ReadinessTask());
}

engine::Task AdConfig::ReadinessTask() {
    IntegrationLog("Init...AdConfig...");
    if (availableRemotes) {
        IntegrationLog("Init...AdConfig, Mode: " + remoteconfig::RemoteModeName(REMOTECONFIG_MODE));
        for (const Provider& provider : *availableRemotes) {
            // The first match in list order wins and null entries are skipped. A list without a
            // match ends up with the local defaults, just like no list.
            if (provider && provider->GetMode() == REMOTECONFIG_MODE) {
                remoteConfig = provider;
                break;
            }
        }
    }
    if (!remoteConfig) {
        IntegrationLog("Init...AdConfig, remoteConfig is empty, set local config.");
        remoteConfig = std::make_shared<remoteconfig::DefaultConfig>();
    }
    remoteConfig->Init();
    if (!remoteConfig->Ready()) {
        co_await WaitForProvider();
    }
    // Must come before ready and the signal, so that whoever they wake finds the parsed values and
    // not the starting ones.
    ParseParams();
    IntegrationLog("Init...AdConfig, remoteConfig config ready. moed:" +
                   remoteconfig::RemoteModeName(remoteConfig->GetMode()));
    ready = true;
    readySignal_.Set();
    // Without a running engine there is no bus to broadcast on; waiters on readySignal_ have been
    // told already.
    if (engine::Engine* running = engine::Engine::Current()) {
        running->bus().Broadcast(AdMessages::MESSAGE_ADCONFIG_READY);
    }
}

// Returns only when remoteConfig is ready, be it the chosen provider or the defaults that took its
// place. A provider that accepts the callback is waited for by signal, any other is polled.
engine::Task AdConfig::WaitForProvider() {
    engine::Signal told;
    // The callback holds its own copy of told, as it may be called after this routine has
    // finished. Set on that copy has to wake the wait on the local one.
    if (remoteConfig->CallWhenReady([told]() mutable { told.Set(); })) {
        IntegrationLog("Init...AdConfig, remoteConfig not ready.");
        co_await engine::WaitSignal(told, kLocalFallbackWaits);
        if (!remoteConfig->Ready()) {
            FallBackToLocal();
        }
        // Without local defaults only the provider itself can still make it ready.
        while (!remoteConfig->Ready()) {
            // Clears an earlier Set, which would otherwise end the next wait at once. The loop
            // asks Ready again after each wake-up, so being told is not enough by itself.
            told.Reset();
            co_await engine::WaitSignal(told);
        }
        co_return;
    }
    // A provider that cannot tell is asked once a second.
    int waits = 0;
    while (!remoteConfig->Ready()) {
        IntegrationLog("Init...AdConfig, remoteConfig not ready.");
        co_await engine::WaitSeconds(1);
        // Compares the count before it is raised: with a limit of 10 this is true once, when waits
        // is 9, after the tenth sleep. If the defaults are not ready either, polling goes on.
        if (waits++ == kLocalFallbackWaits - 1) {
            FallBackToLocal();
        }
    }
}

// Swaps the provider only if the defaults are ready; otherwise the slow one stays and the caller
// keeps waiting for it. After a swap the earlier provider is not asked again, even if it becomes
// ready later.
void AdConfig::FallBackToLocal() {
    auto local = std::make_shared<remoteconfig::DefaultConfig>();
    local->Init();
    if (local->Ready()) {
        IntegrationLog("Init...AdConfig, local config ready.");
        remoteConfig = local;
    }
}

// Keeps the names whose value reads as a non-zero integer: of a=1, b=0 and c=2 it returns a and c.
// The two log texts only change what is written to the debug log.
std::vector<std::string> AdConfig::EnabledNames(const std::string& key, const std::string& countLog,
                                                const std::string& entryLog) const {
    const Options opts = GetOpts(key);
    Debug(countLog + std::to_string(opts.size()));
    std::vector<std::string> names;
    for (const auto& [name, text] : opts.entries()) {
        const int state = GetOptAsInt(opts, name, 0);
        Debug(entryLog + name + ", state: " + std::to_string(state));
        if (state != 0) {
            names.push_back(name);
        }
    }
    return names;
}

// Needs a ready provider, since GetOpts gives an empty map before that and every field would get
// its default. Each option string is fetched and parsed once, then read entry by entry.
void AdConfig::ParseParams() {
    providers = EnabledNames("ad_provider", "ad_provider opts count: ", "OnInit ad provider = ");
    mediation_providers =
        EnabledNames("adm_provider", "adm_provider mediation_opts count: ", "OnInit mediation provider = ");
    adBreaks = EnabledNames("ad_break", "ad_break count: ", "OnInit ad break = ");

    const Options app = GetOpts("app_opts");
    Debug("app_opts count: " + std::to_string(app.size()));
    force_redirect = GetOptAsInt(app, "force_redirect", 0);
    redirect_url = GetOptAsString(app, "redirect_url", "");
    adAfterRate = GetOptAsInt(app, "ad_after_rate", 0) == 1;
    adResume = GetOptAsInt(app, "resume_ad", 0);

    const Options ad = GetOpts("ad_opts");
    Debug("ad_opts count: " + std::to_string(ad.size()));
    // These switches are on only at exactly 1; a value of 2 leaves them off, unlike the name lists
    // above, where any non-zero value counts.
    showBanner = GetOptAsInt(ad, "banner_on", 0) == 1;
    showInterstitial = GetOptAsInt(ad, "full_on", 0) == 1;
    showRewardedVideo = GetOptAsInt(ad, "rewardedvideo_on", 0) == 1;
    showRVInti = GetOptAsInt(ad, "rvfull_on", 0) == 1;
    showRectangle = GetOptAsInt(ad, "rect_on", 0) == 1;
    skip_version = GetOptAsString(ad, "skip_version", "");
    // The default is the field's present value, so leaving out this entry or the next one keeps
    // what was set before.
    retry_times = GetOptAsInt(ad, "retry_times", retry_times);
    retry_interval = GetOptAsInt(ad, "retry_interval", retry_interval);
    mediation = GetOptAsInt(ad, "mediation", 0);
    mediation2 = GetOptAsInt(ad, "mediation2", 0);
    bannerType = GetOptAsInt(ad, "banner_type", 0);

    const Options full = GetOpts("full_opts_extra");
    Debug("full_opts_extra count: " + std::to_string(full.size()));
    video_menu = GetOptAsInt(full, "video_menu", 10);
    show_delay = GetOptAsInt(full, "delay", 0);
    show_interval = GetOptAsInt(full, "times", 0);
    show_cd = GetOptAsInt(full, "cd", 0);
    full_mode = GetOptAsInt(full, "full_mode", 0);
}

bool AdConfig::RemoteConfigReady() const {
    return remoteConfig && remoteConfig->Ready();
}

AdConfig::Options AdConfig::GetOpts(const std::string& key) const {
    if (!RemoteConfigReady()) {
        return {};
    }
    return remoteconfig::ParseOptions(remoteConfig->GetValue(key));
}

int AdConfig::GetOptAsInt(const Options& opts, const std::string& key, int defaultValue) {
    return remoteconfig::GetOptAsInt(opts, key, defaultValue);
}

std::string AdConfig::GetOptAsString(const Options& opts, const std::string& key,
                                     const std::string& defaultValue) {
    return remoteconfig::GetOptAsString(opts, key, defaultValue);
}

double AdConfig::GetOptAsDoublt(const Options& opts, const std::string& key, int defaultValue) {
    return remoteconfig::GetOptAsDouble(opts, key, defaultValue);
}

bool AdConfig::BoolValue(const std::string& key, bool defaultValue) const {
    if (!RemoteConfigReady()) {
        return defaultValue;
    }
    // A provider may throw for a value it cannot convert; that becomes a warning and the default,
    // so callers need no handler of their own.
    try {
        return remoteConfig->BoolValue(key);
    } catch (const std::exception& e) {
        util::VexaLog::Warning(std::string("get BoolValue failed:") + e.what());
        return defaultValue;
    }
}

double AdConfig::DoubleValue(const std::string& key, double defaultValue) const {
    if (!RemoteConfigReady()) {
        return defaultValue;
    }
    try {
        return remoteConfig->DoubleValue(key);
    } catch (const std::exception& e) {
        util::VexaLog::Warning(std::string("get DoubleValue failed:") + e.what());
        return defaultValue;
    }
}

std::string AdConfig::StringValue(const std::string& key, const std::string& defaultValue) const {
    if (!RemoteConfigReady()) {
        return defaultValue;
    }
    try {
        return remoteConfig->StringValue(key);
    } catch (const std::exception& e) {
        util::VexaLog::Warning(std::string("get StringValue failed:") + e.what());
        return defaultValue;
    }
}

int AdConfig::IntVal(const std::string& key, int defaultValue) const {
    const double value = DoubleValue(key, defaultValue);
    // The range is checked before the cast, because casting a double that does not fit an int is
    // undefined. The bounds allow for truncation: 2147483647.9 becomes 2147483647 and
    // -2147483648.5 becomes -2147483648, and both still fit. NaN and infinity give the default.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) {
        return defaultValue;
    }
    return static_cast<int>(std::trunc(value));
}

}  // namespace ads
