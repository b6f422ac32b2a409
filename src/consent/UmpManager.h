#pragma once

#include <functional>
#include <string>

#include "data/Singleton.h"

namespace consent {

// Gathers the player's privacy consent through the ad network's consent package before adverts
// are requested: refreshes the consent information, shows the consent form when consent is
// required, repairs a consent string that lacks the first purpose, and reports each step.
class UmpManager : public data::Singleton<UmpManager> {
public:
    // Consent status values, as the package reports them.
    static constexpr int kUnknown = 0;
    static constexpr int kNotRequired = 1;
    static constexpr int kRequired = 2;
    static constexpr int kObtained = 3;

    // Receives the resulting status.
    std::function<void(int)> consentInfoUpdateCallback;
    // Runs as soon as the refresh has been requested.
    std::function<void()> consentInfoStartCallback;

    // Refreshes only when the remote switch "show_cmp" is on; otherwise answers 0 at once.
    void CheckConsentInformationByRemoteConfig(std::function<void(int)> callback);
    void CheckConsentInformation(std::function<void(int)> callback);
    void ConsentInformationUpdate();
    bool CanRequestAds() const;
    // False after a refusal (consent without the purposes of storing and of choosing
    // personalised adverts) and while consent is required and not given.
    bool AdsMayBePersonalized() const;
    int GetConsentStatus() const;
    void Reset();

    // The "action" reported for a status.
    static std::string StatusAction(int status);

private:
    void OnConsentInfoUpdated();
    void OnObtained();
    void OnRequired();
    void LoadAndShowForm();
    void CallBack(int status);
    static void LogEventCmpPopShow(const std::string& result);
    static void LogEventCmpPopStatus(int status);
};

}  // namespace consent
