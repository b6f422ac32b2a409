#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct FormError {
    int code = 0;
    std::string message;
};

// Puts the consent form on screen. The layer above installs it, so that the package needs no
// scene; `answered` hears once whether the player agreed.
class ConsentFormPresenter {
public:
    virtual ~ConsentFormPresenter() = default;
    // False when the form could not be shown.
    virtual bool Present(std::function<void(bool agreed)> answered) = 0;
};

// A loaded consent form.
class ConsentForm {
public:
    using Dismissed = std::function<void(std::optional<FormError>)>;
    void Show(Dismissed dismissed);

private:
    friend class ConsentPackage;
    ConsentForm() = default;
};

// The ad network's consent package, here a stand-in. The section "consent" of platform.json says
// what the consent service answers for this player ("status": "not_required", "required" or
// "unknown"; "update_fails", "form_available", "form_load_fails"). The last status and whether the
// player has answered the form are kept in "consent.json", and the answer's purposes string in
// the default preferences, so a consent given once holds in later runs. Answers arrive on the
// next frame of the main loop.
class ConsentPackage {
public:
    using UpdateDone = std::function<void(std::optional<FormError>)>;
    using LoadDone = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

    static constexpr const char* kPurposeConsents = "IABTCF_PurposeConsents";
    // Ten purposes of the framework, one character each.
    static constexpr const char* kAllPurposes = "1111111111";
    static constexpr const char* kNoPurposes = "0000000000";

    static ConsentPackage& Instance();

    void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, UpdateDone done);
    // The status of the last update, in this run or an earlier one.
    ConsentStatus GetConsentStatus() const;
    bool IsConsentFormAvailable() const;
    void LoadConsentForm(LoadDone done);
    bool CanRequestAds() const;
    // Forgets the status, the answer and the purposes string.
    void Reset();

    void SetPresenter(std::shared_ptr<ConsentFormPresenter> presenter) { presenter_ = std::move(presenter); }
    bool HasPresenter() const { return presenter_ != nullptr; }

private:
    friend class ConsentForm;
    ConsentPackage() = default;
    void ShowForm(ConsentForm::Dismissed dismissed);
    void Store(ConsentStatus status, bool answered);

    std::shared_ptr<ConsentFormPresenter> presenter_;
};

std::string ConsentStatusName(ConsentStatus status);

}  // namespace platform
