/*
 * Puts typed reads and writes on top of the engine's key/value store, which is looked up anew on
 * each access. Booleans travel through the integer functions, and the Save variants write first
 * and then flush through Save. JSON text takes the string path, as SaveJsonText and KeepUnreadable
 * both end in SaveString. Without a store a write is dropped after an error is logged.
 */
#include "data/VexaPlayerPrefs.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "util/VexaLog.h"

namespace data::VexaPlayerPrefs {
namespace {

// The app sets the store before any holder runs; without one every read gives its default.
engine::KeyValueStore* Store() {
    engine::KeyValueStore* store = engine::GetServices().store;
    if (!store) {
        engine::LogError("VexaPlayerPrefs: no key/value store");
    }
    return store;
}

}  // namespace

int32_t GetInt(const std::string& key, int32_t defaultValue) {
    engine::KeyValueStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void SetInt(const std::string& key, int32_t value) {
    if (engine::KeyValueStore* store = Store()) {
        store->SetInt(key, value);
    }
}

void SaveInt(const std::string& key, int32_t value) {
    SetInt(key, value);
    Save();
}

bool GetBool(const std::string& key, bool defaultValue) {
    // The default takes the same 1 or 0 form, so it comes back unchanged for a missing key; a
    // stored 2 reads as false.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void SaveBool(const std::string& key, bool value) {
    SaveInt(key, value ? 1 : 0);
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
    engine::KeyValueStore* store = Store();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

void SetString(const std::string& key, const std::string& value) {
    if (engine::KeyValueStore* store = Store()) {
        store->SetString(key, value);
    }
}

void SaveString(const std::string& key, const std::string& value) {
    SetString(key, value);
    Save();
}

void Save() {
    if (engine::KeyValueStore* store = Store()) {
        store->Flush();
    }
}

void SaveJsonText(const std::string& name, const std::string& json) {
    util::VexaLog::Debug("Save name: " + name + " , value : " + json);
    // ToJsonText gives an empty text for a record it cannot write; returning here leaves the
    // earlier value in place.
    if (json.empty()) {
        util::VexaLog::Warning("Save name: " + name + " , ToJson error!");
        return;
    }
    SaveString(name, json);
}

std::string KeepUnreadable(const std::string& name, const std::string& text, const std::string& error) {
    const std::string stamp = engine::StampForName(engine::Now());
    std::string aside = name + ".unreadable-" + stamp;
    engine::KeyValueStore* store = Store();
    // Looks for a free side key so that a text kept earlier under the same stamp is not
    // overwritten: if the plain key is taken it tries the suffix -2, then -3.
    for (int n = 2; store && store->HasKey(aside); ++n) {
        aside = name + ".unreadable-" + stamp + "-" + std::to_string(n);
    }
    // Flushed before returning, because the caller then starts from defaults and its next save
    // replaces the text under the original name.
    SaveString(aside, text);
    util::VexaLog::Warning("LoadFromJson name: " + name + " , error: " + error +
                           " ; its text is kept under " + aside);
    return aside;
}
}  // namespace data::VexaPlayerPrefs
