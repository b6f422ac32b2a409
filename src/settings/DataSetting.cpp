/*
 * Loads the player's settings, or builds them at the first start, and keeps the stored language
 * and the localisation package in step. InitData first fills save_, then applies the one-time
 * reminder change, then passes the language to SetLanguage. Every change is made in save_ and
 * written out as a whole record by Save.
 */
#include "settings/DataSetting.h"

#include <algorithm>
#include <optional>

#include "analytics/AnalyticsManager.h"
#include "data/GameSaveData.h"
#include "data/VexaPlayerPrefs.h"
#include "engine/Log.h"
#include "settings/LocalizationPackage.h"
#include "util/VexaLog.h"

namespace settings {
namespace {

constexpr const char* kKey = "DataSettingSave";
constexpr const char* kFixNotificationKey = "FixNotificationState";

}  // namespace

void DataSetting::InitData() {
    if (std::optional<DataSettingSave> loaded =
            data::GameSaveData::Instance()->TryLoad<DataSettingSave>(kKey)) {
        save_ = std::move(*loaded);
    } else {
        save_ = DataSettingSave{};
        save_.language = InitLanguage();
        save_.sound = true;
        save_.handtype = false;
        Save();
    }
    // The marker is kept apart from the settings record, so a record loaded from an earlier start
    // passes through here once too.
    if (!data::VexaPlayerPrefs::GetBool(kFixNotificationKey)) {
        // Once per installation, also for players who had switched reminders off.
        analytics::AnalyticsManager::Instance()->OnEvent(kFixNotificationKey, std::string("On"));
        save_.notification = true;
        data::VexaPlayerPrefs::SaveBool(kFixNotificationKey, true);
        Save();
    }
    SetLanguage(save_.language);
}

void DataSetting::Save() {
    data::GameSaveData::Instance()->Save(kKey, save_);
}

DataSetting::Language DataSetting::InitLanguage() {
    LocalizationPackage& package = *LocalizationPackage::Instance();
    const std::string device = package.CurrentLanguageCode();
    engine::Log("InitLanguage: Device CurrentLanguageCode -> " + device);
    // Moving away first makes the next step a change of language for the package in every case.
    package.SetCurrentLanguageCode(device == "en" ? "fr" : "en");
    if (const std::optional<Language> known = LanguageFromCode(device)) {
        package.SetCurrentLanguageCode(device);
        return *known;
    }
    // For a device code outside the table, such as "it", the package was moved to "en" above and
    // stays there, which matches the value returned.
    return Language::Engilsh;
}

void DataSetting::SetLanguage(Language language) {
    // Must come before the package is told: its listeners translate through GetTextByKey, which
    // reads save_.language, and would otherwise fetch the old language's text.
    save_.language = language;
    if (const std::optional<std::string> code = LanguageCode(language)) {
        LocalizationPackage::Instance()->SetCurrentLanguageCode(*code);
    }
    Save();
}

std::string DataSetting::GetTextByKey(const std::string& key) const {
    const int value = static_cast<int>(save_.language);
    // Column 0 is English, so a stored value of -1 or 11 falls back to it.
    const int column = value >= 1 && value < kLanguageCount ? value : 0;
    util::VexaLog::Debug("GetTextByKey languageindex:" + std::to_string(column) + " ,key:" + key);
    return LocalizationPackage::Instance()->Terms().Get(key, column).value_or(key);
}

void DataSetting::Unlock(std::vector<int>& list, int id) {
    // Keeps the list free of duplicates and avoids a needless write when the id is already there.
    if (std::find(list.begin(), list.end(), id) != list.end()) {
        return;
    }
    list.push_back(id);
    Save();
}

}  // namespace settings
