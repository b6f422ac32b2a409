/*
 * Keeps a small saved record of how often a rating was asked for and whether it is settled, and
 * works out from it whether the prompt is due. Awake loads the record; IsShowRate and SetRated
 * write their changes back at once through Save. Rate settles the record first and may then open
 * the store page.
 */
#include "dialogs/rating/RateController.h"

#include "adconfig/AdConfig.h"
#include "ads/SelfAd.h"
#include "data/VexaPlayerPrefs.h"
#include "engine/Log.h"
#include "platform/services/url/UrlOpener.h"
#include "util/VexaLog.h"

namespace dialogs {
namespace {

constexpr const char* kTag = "[Vexa]";

}  // namespace

void RateController::Awake() {
    if (auto stored = data::VexaPlayerPrefs::LoadFromJson<RateCtrlSaveDate>(kKey)) {
        saveData = *stored;
    }
}

bool RateController::IsShowRate() {
    if (saveData.isRated) {
        util::VexaLog::Debug(kTag, "RateController not allow to rate or already rated!");
        return false;
    }
    // Counted and saved before the configuration is looked at, so an ask made while it is not
    // ready still counts.
    ++saveData.askedRateTime;
    Save();
    ads::AdConfig* config = ads::AdConfig::Instance();
    if (!config->ready) {
        return false;
    }
    // With rate_pop 3, asks 3, 6 and 9 answer true. The default 0 fails the first test, which also
    // keeps the modulo from dividing by zero.
    const int every = ads::AdConfig::GetOptAsInt(config->GetOpts("app_opts"), "rate_pop", 0);
    return every > 0 && saveData.askedRateTime % every == 0;
}

void RateController::Rate(int star, const std::string& iOSAppId) {
    SetRated(true);
    if (star > 4) {
        ShowRate(iOSAppId);
    }
    util::VexaLog::Debug(kTag,
                         "RateController Rate star = " + std::to_string(star) + " , appId : " + iOSAppId);
}

void RateController::SetRated(bool isRated) {
    saveData.isRated = isRated;
    Save();
}

void RateController::ShowRate(const std::string& /*appId*/) {
    // The app id names an iPhone store entry; this build opens the Android store's page.
    if (ads::SelfAd::appPackageId.empty()) {
        engine::LogWarning("RateController: no package identifier, no store page to open");
        return;
    }
    platform::UrlOpener::Open(kStorePrefix + ads::SelfAd::appPackageId);
}

void RateController::Save() {
    data::VexaPlayerPrefs::SaveJsonData(kKey, saveData);
}

}  // namespace dialogs
