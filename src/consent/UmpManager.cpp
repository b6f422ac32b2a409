/*
 * Runs the consent flow on top of the consent package and reports its outcome as a status number.
 * A check stores the caller's callback and requests an update; the status that comes back then
 * decides whether the callback runs at once or a form is loaded and shown first. Outcomes are also
 * sent as analytics events along the way. The package's answers capture nothing and look the
 * manager up again through Live, because they arrive frames later.
 */
#include "consent/UmpManager.h"

#include "adconfig/AdConfig.h"
#include "analytics/AnalyticsManager.h"
#include "platform/services/consent/ConsentPackage.h"
#include "platform/services/consent/DefaultPreferences.h"
#include "util/VexaLog.h"

namespace consent {
namespace {

using platform::ConsentPackage;
using platform::ConsentStatusName;
using util::VexaLog::Debug;
using util::VexaLog::Error;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void Event(const std::string& name, const analytics::AnalyticsManager::Values& values) {
    analytics::AnalyticsManager::Instance()->OnEvent(name, values);
}

// Answers of the package arrive frames later; they go to the live manager.
UmpManager& Live() {
    return *UmpManager::Instance();
}

std::string Describe(const platform::FormError& error) {
    return std::to_string(error.code) + "," + error.message;
}

}  // namespace

// Unless show_cmp is on in the ad configuration, the package isn't asked and the caller hears
// kUnknown before this method returns.
void UmpManager::CheckConsentInformationByRemoteConfig(std::function<void(int)> callback) {
    consentInfoUpdateCallback = std::move(callback);
    if (ads::AdConfig::Instance()->BoolValue("show_cmp", false)) {
        ConsentInformationUpdate();
    } else {
        CallBack(kUnknown);
    }
}

void UmpManager::CheckConsentInformation(std::function<void(int)> callback) {
    // One callback is held at a time: a new check replaces the one before, and an answer still on
    // its way goes to the new caller.
    consentInfoUpdateCallback = std::move(callback);
    ConsentInformationUpdate();
}

void UmpManager::ConsentInformationUpdate() {
    Debug("UmpManager ConsentInformationUpdate");
    ConsentPackage::Instance().RequestConsentInfoUpdate(false, [](std::optional<platform::FormError> error) {
        Debug("UmpManager OnConsentInfoUpdated");
        if (error) {
            Error("UmpManager OnConsentInfoUpdated error:" + Describe(*error));
            LogEventCmpPopShow("update_fail");
            // A failed update still ends the check, so the caller isn't left waiting.
            Live().CallBack(kUnknown);
            return;
        }
        Live().OnConsentInfoUpdated();
    });
    // Runs once the request has been made, not when it is answered.
    if (consentInfoStartCallback) {
        consentInfoStartCallback();
    }
}

void UmpManager::OnConsentInfoUpdated() {
    const platform::ConsentStatus status = ConsentPackage::Instance().GetConsentStatus();
    Debug("UmpManager OnConsentInfoUpdated consentStatus:" + ConsentStatusName(status));
    switch (status) {
        case platform::ConsentStatus::Obtained:
            OnObtained();
            break;
        case platform::ConsentStatus::Required:
            OnRequired();
            break;
        case platform::ConsentStatus::NotRequired:
            LogEventCmpPopShow("not_request");
            LogEventCmpPopStatus(kNotRequired);
            CallBack(kNotRequired);
            break;
        case platform::ConsentStatus::Unknown:
            break;
    }
}

void UmpManager::OnObtained() {
    const std::string purposes =
        platform::DefaultPreferences::GetString(ConsentPackage::kPurposeConsents, "");
    // The string has one character per purpose, '1' where consent was given, so the first stands
    // for purpose 1: "1000" needs no repair, while "0111" and an empty string do.
    const bool needsRepair = purposes.empty() || purposes[0] != '1';
    const bool canReset = ads::AdConfig::Instance()->BoolValue("cmp_reset", false);
    Debug("UmpManager IABTCF_PurposeConsents:" + purposes + ",canReset:" + TrueFalse(canReset));
    // The stored consent is thrown away only when cmp_reset allows it; this check reports
    // kObtained either way.
    if (canReset && needsRepair) {
        ConsentPackage::Instance().Reset();
        Debug("UmpManager Reset!");
        analytics::AnalyticsManager::Instance()->OnEvent("cmp_reset");
    }
    CallBack(kObtained);
}

void UmpManager::OnRequired() {
    const bool available = ConsentPackage::Instance().IsConsentFormAvailable();
    Debug(std::string("UmpManager IsConsentFormAvailable:") + TrueFalse(available));
    // With no form to show, the caller learns that consent is still required, and no event is
    // sent.
    if (!available) {
        CallBack(kRequired);
        return;
    }
    LoadAndShowForm();
}

// Two answers follow each other: the inner one, for the form's dismissal, is set up only after the
// form has loaded. A failure in either reports kRequired, as consent is still open, and sends its
// own event.
void UmpManager::LoadAndShowForm() {
    ConsentPackage::Instance().LoadConsentForm(
        [](std::shared_ptr<platform::ConsentForm> form, std::optional<platform::FormError> error) {
            // Error and form are checked separately, since form->Show needs a form even when no
            // error came with the answer; that case is logged as "0,no form".
            if (error || !form) {
                Error("UmpManager ConsentForm Load failed:" + (error ? Describe(*error) : "0,no form"));
                LogEventCmpPopShow("update_fail");
                Live().CallBack(kRequired);
                return;
            }
            form->Show([](std::optional<platform::FormError> dismissError) {
                if (dismissError) {
                    Error("UmpManager ConsentForm Show Consent gathering failed error:" +
                          Describe(*dismissError));
                    LogEventCmpPopShow("show_fail");
                    Live().CallBack(kRequired);
                    return;
                }
                LogEventCmpPopShow("show_success");
                // Read again after the form has closed, because the player's answer may have
                // changed the status.
                const platform::ConsentStatus now = ConsentPackage::Instance().GetConsentStatus();
                Debug("UmpManager ConsentForm Show Consent has been gathered :" + ConsentStatusName(now));
                // The cast needs the manager's status constants to have the same numbers as
                // platform::ConsentStatus, since StatusAction compares against them.
                Live().CallBack(static_cast<int>(now));
                LogEventCmpPopStatus(static_cast<int>(now));
            });
        });
}

bool UmpManager::CanRequestAds() const {
    return ConsentPackage::Instance().CanRequestAds();
}

// While consent is required but not yet given the answer is no; once it is obtained, the recorded
// purposes decide.
bool UmpManager::AdsMayBePersonalized() const {
    switch (ConsentPackage::Instance().GetConsentStatus()) {
        case platform::ConsentStatus::Required:
            return false;
        case platform::ConsentStatus::Obtained: {
            // Purposes 1 (storage), 3 and 4 (personalised advertising profile and choice).
            const std::string p =
                platform::DefaultPreferences::GetString(ConsentPackage::kPurposeConsents, "");
            // Purpose n is at index n - 1, so 1, 3 and 4 are read at 0, 2 and 3: "1011" passes and
            // "1101" does not. The size test comes first to keep the indexes in range for a short
            // or empty string.
            return p.size() >= 4 && p[0] == '1' && p[2] == '1' && p[3] == '1';
        }
        case platform::ConsentStatus::NotRequired:
        case platform::ConsentStatus::Unknown:
            break;
    }
    return true;
}

int UmpManager::GetConsentStatus() const {
    return static_cast<int>(ConsentPackage::Instance().GetConsentStatus());
}

void UmpManager::Reset() {
    ConsentPackage::Instance().Reset();
}

// The callback is optional and stays stored after it has run, so a later status reaches the same
// caller until another check replaces it.
void UmpManager::CallBack(int status) {
    if (consentInfoUpdateCallback) {
        consentInfoUpdateCallback(status);
    }
}

// Gives the word analytics uses for a status; kUnknown and any number outside the named ones
// become "unknown".
std::string UmpManager::StatusAction(int status) {
    switch (status) {
        case kNotRequired:
            return "not_request";
        case kRequired:
            return "request";
        case kObtained:
            return "obtained";
        default:
            return "unknown";
    }
}

// The result is "update_fail", "show_fail", "show_success" or "not_request", depending on where
// the flow ended.
void UmpManager::LogEventCmpPopShow(const std::string& result) {
    Debug("UmpManager LogEventCmpPopShow:" + result);
    Event("cmp_pop_show", {{"result", result}});
}

void UmpManager::LogEventCmpPopStatus(int status) {
    const std::string action = StatusAction(status);
    Debug("UmpManager LogEventCmpPopStatus:" + action);
    Event("cmp_pop_status", {{"action", action}});
}

}  // namespace consent
