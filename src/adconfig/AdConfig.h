#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Singleton.h"
#include "engine/Task.h"
#include "remoteconfig/OptionString.h"
#include "remoteconfig/RemoteConfigProvider.h"

namespace ads {

// The one reader of remote parameters. Init chooses a provider, waits for it (falling back to
// the local defaults after ten seconds; a provider that tells when it is ready is not polled),
// parses the ad switches below, sets `ready` and
// broadcasts "MESSAGE_ADCONFIG_READY" once. Until then every ad format is off.
class AdConfig : public data::Singleton<AdConfig> {
public:
    using Provider = std::shared_ptr<remoteconfig::RemoteConfigProvider>;
    using Options = remoteconfig::OptionMap;

    static constexpr int MEDIATION_CLOSE = 0;
    static constexpr int MEDIATION_ADMOB = 1;
    static constexpr int FULL_MODE_TIMES = 0;
    static constexpr int FULL_MODE_CD = 1;
    static constexpr int BANNER_TYPE_ADAPTIVE = 0;
    static constexpr int BANNER_TYPE_STANDARD = 1;
    static constexpr int BANNER_TYPE_SMART = 2;

    // The first call only; without a list the local defaults are used.
    void Init(std::optional<std::vector<Provider>> remotes = std::nullopt);
    void SetAvailableRemotes(std::vector<Provider> remotes) { availableRemotes = std::move(remotes); }
    bool RemoteConfigReady() const;

    // The option string of `key`; empty before a provider is ready.
    Options GetOpts(const std::string& key) const;
    static int GetOptAsInt(const Options& opts, const std::string& key, int defaultValue);
    static std::string GetOptAsString(const Options& opts, const std::string& key,
                                      const std::string& defaultValue);
    static double GetOptAsDoublt(const Options& opts, const std::string& key, int defaultValue);

    bool BoolValue(const std::string& key, bool defaultValue) const;
    double DoubleValue(const std::string& key, double defaultValue) const;
    std::string StringValue(const std::string& key, const std::string& defaultValue) const;
    int IntVal(const std::string& key, int defaultValue) const;

    bool IsMediationOpen() const { return mediation == MEDIATION_ADMOB || mediation2 == MEDIATION_ADMOB; }

    std::vector<std::string> providers;
    std::vector<std::string> mediation_providers;
    std::string redirect_url;
    int force_redirect = 0;
    bool adAfterRate = false;
    int adResume = 0;
    bool showBanner = false;
    bool showInterstitial = false;
    bool showRVInti = false;
    bool showRewardedVideo = false;
    bool showRectangle = false;
    int retry_times = 0;
    int retry_interval = 0;
    std::string skip_version;
    int mediation = 0;
    int mediation2 = 0;
    int bannerType = 0;
    int video_menu = 10;
    int show_interval = 3;
    int show_delay = 0;
    int show_cd = 0;
    int full_mode = 0;
    std::vector<std::string> adBreaks;
    bool isInit = false;
    bool ready = false;
    // Set with `ready`: routines that need the configuration wait for it instead of asking.
    const engine::Signal& readySignal() const { return readySignal_; }

    // Seconds (and, for a provider that cannot tell when it is ready, polls one second apart)
    // before the local defaults take over.
    static constexpr int kLocalFallbackWaits = 10;

private:
    engine::Task ReadinessTask();
    engine::Task WaitForProvider();
    void FallBackToLocal();
    void ParseParams();
    std::vector<std::string> EnabledNames(const std::string& key, const std::string& countLog,
                                          const std::string& entryLog) const;

    Provider remoteConfig;
    std::optional<std::vector<Provider>> availableRemotes;
    engine::Signal readySignal_;
};

}  // namespace ads
