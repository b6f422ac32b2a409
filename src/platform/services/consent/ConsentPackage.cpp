/*
 * Plays the consent flow from configured answers and keeps its result on disk. An update combines
 * the settings with the kept answer into a status and stores it; the status queries read that file
 * again on each call, so the object holds no copy. A form that is shown goes to the installed
 * presenter, whose answer writes the purposes string and then the status. Until a status has been
 * stored it reads as Unknown, so an update comes before the other questions.
 */
#include "platform/services/consent/ConsentPackage.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/OutsideJson.h"
#include "engine/Resources.h"
#include "platform/files/Files.h"
#include "platform/services/MainLoop.h"
#include "platform/services/PlatformSettings.h"
#include "platform/services/consent/DefaultPreferences.h"

namespace platform {
namespace {

constexpr int kErrorUpdate = 1;
constexpr int kErrorFormLoad = 2;
constexpr int kErrorFormShow = 3;

// Asked for anew at each use, so an edit of the settings file takes effect while the game runs.
nlohmann::json Settings() {
    return PlatformSection("consent", {{"status", "not_required"},
                                       {"update_fails", false},
                                       {"form_available", true},
                                       {"form_load_fails", false}});
}

std::string KeptPath() {
    return engine::GetResources().PersistentPath("consent.json");
}

nlohmann::json Kept() {
    const auto text = ReadFile(KeptPath());
    nlohmann::json kept = text ? engine::ParseOutsideJson(*text, "consent.json") : nlohmann::json::object();
    // Callers use value(), which throws on anything but an object, so unreadable content becomes
    // an empty one.
    return kept.is_object() ? kept : nlohmann::json::object();
}

ConsentStatus StatusFromInt(int value) {
    // The number comes from a file, so it is checked before the cast; 7, for example, becomes
    // Unknown.
    return value >= 0 && value <= 3 ? static_cast<ConsentStatus>(value) : ConsentStatus::Unknown;
}

// What the service answers this player: the configured status, and "obtained" once a required
// consent has been answered.
ConsentStatus ServiceAnswer(const nlohmann::json& settings, bool answered) {
    const std::string status = settings.value("status", "not_required");
    // The kept answer matters only here; under the other settings it has no effect on the status.
    if (status == "required") {
        return answered ? ConsentStatus::Obtained : ConsentStatus::Required;
    }
    if (status == "unknown") {
        return ConsentStatus::Unknown;
    }
    if (status != "not_required") {
        // A word not handled above, even "obtained", is logged and then treated as "not_required".
        engine::LogWarning("ConsentPackage: unknown status '" + status + "' in platform.json");
    }
    return ConsentStatus::NotRequired;
}

}  // namespace

std::string ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
        case ConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}

void ConsentForm::Show(Dismissed dismissed) {
    ConsentPackage::Instance().ShowForm(std::move(dismissed));
}

ConsentPackage& ConsentPackage::Instance() {
    static ConsentPackage instance;
    return instance;
}

void ConsentPackage::RequestConsentInfoUpdate(bool /*tagForUnderAgeOfConsent*/, UpdateDone done) {
    // Capturing this needs no guard, because Instance returns a static object.
    RunNextFrame([this, done = std::move(done)] {
        const nlohmann::json settings = Settings();
        // A failed update stores nothing, so the status of an earlier update stays in force.
        if (settings.value("update_fails", false)) {
            done(FormError{kErrorUpdate, "consent information could not be updated"});
            return;
        }
        // Store rewrites the whole file, so the earlier answer must be read and passed on or it
        // would be lost.
        const bool answered = Kept().value("answered", false);
        Store(ServiceAnswer(settings, answered), answered);
        done(std::nullopt);
    });
}

ConsentStatus ConsentPackage::GetConsentStatus() const {
    return StatusFromInt(Kept().value("status", 0));
}

bool ConsentPackage::IsConsentFormAvailable() const {
    // Once the form is answered the status is Obtained, and this turns false whatever the setting
    // says.
    return GetConsentStatus() == ConsentStatus::Required && Settings().value("form_available", true);
}

void ConsentPackage::LoadConsentForm(LoadDone done) {
    RunNextFrame([done = std::move(done)] {
        if (Settings().value("form_load_fails", false)) {
            done(nullptr, FormError{kErrorFormLoad, "consent form could not be loaded"});
            return;
        }
        // The constructor is private to this friend class, so make_shared could not call it.
        done(std::shared_ptr<ConsentForm>(new ConsentForm()), std::nullopt);
    });
}

bool ConsentPackage::CanRequestAds() const {
    const ConsentStatus status = GetConsentStatus();
    // Unknown counts as no, so ads wait for the first stored status.
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void ConsentPackage::Reset() {
    RemoveFile(KeptPath());
    DefaultPreferences::Remove(kPurposeConsents);
}

void ConsentPackage::ShowForm(ConsentForm::Dismissed dismissed) {
    // Obtained means that the player has answered, not agreed: a refusal stores it too, and only
    // the purposes string tells them apart. Both are written before dismissed runs, so the
    // callback can already query them.
    auto answered = [this, dismissed](bool agreed) {
        DefaultPreferences::SetString(kPurposeConsents, agreed ? kAllPurposes : kNoPurposes);
        Store(ConsentStatus::Obtained, true);
        dismissed(std::nullopt);
    };
    // Without a presenter, or when it declines, nothing is stored and the caller gets an error
    // next frame.
    if (!presenter_ || !presenter_->Present(answered)) {
        RunNextFrame([dismissed] {
            dismissed(FormError{kErrorFormShow, "consent form could not be shown"});
        });
    }
}

void ConsentPackage::Store(ConsentStatus status, bool answered) {
    const nlohmann::json kept = {{"status", static_cast<int>(status)}, {"answered", answered}};
    if (!WriteFileAtomic(KeptPath(), kept.dump(2) + "\n")) {
        engine::LogWarning("ConsentPackage: could not write " + KeptPath());
    }
}

}  // namespace platform
