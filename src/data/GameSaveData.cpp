/*
 * Passes record text to and from VexaPlayerPrefs; the templated Save in the header ends in
 * SaveText, which refuses an empty text so that the stored record stays.
 */
#include "data/GameSaveData.h"

#include "data/VexaPlayerPrefs.h"
#include "engine/KeyValueStore.h"
#include "engine/Services.h"

namespace data {

std::string GameSaveData::Load(const std::string& name) const {
    return VexaPlayerPrefs::GetString(name);
}

bool GameSaveData::Exist(const std::string& name) const {
    // Asks the store itself, so without a store this gives false and, unlike Load, logs no error.
    const engine::KeyValueStore* store = engine::GetServices().store;
    return store && store->HasKey(name);
}

void GameSaveData::Save(const std::string& name, const std::string& data) {
    VexaPlayerPrefs::SaveString(name, data);
}

void GameSaveData::SaveText(const std::string& name, const std::string& json) {
    if (json.empty()) {
        engine::LogError("Save name: " + name + " , ToJson error!");
        return;
    }
    Save(name, json);
}

}  // namespace data
