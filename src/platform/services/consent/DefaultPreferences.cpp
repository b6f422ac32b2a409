/*
 * Keeps preferences in one JSON file that is read afresh on each call. A change edits one key of
 * the object just read and writes the whole object back, so the other keys survive.
 */
#include "platform/services/consent/DefaultPreferences.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/OutsideJson.h"
#include "engine/Resources.h"
#include "platform/files/Files.h"

namespace platform::DefaultPreferences {
namespace {

std::string FilePath() {
    return engine::GetResources().PersistentPath("shared_prefs.json");
}

nlohmann::json Read() {
    const auto text = ReadFile(FilePath());
    nlohmann::json prefs =
        text ? engine::ParseOutsideJson(*text, "shared_prefs.json") : nlohmann::json::object();
    // Content that is not an object counts as empty, and the next SetString replaces it.
    return prefs.is_object() ? prefs : nlohmann::json::object();
}

void Write(const nlohmann::json& prefs) {
    if (!WriteFileAtomic(FilePath(), prefs.dump(2) + "\n")) {
        engine::LogWarning("DefaultPreferences: could not write " + FilePath());
    }
}

}  // namespace

std::string GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json prefs = Read();
    const auto found = prefs.find(key);
    // A missing key and a value that is not a string both give the default.
    return found != prefs.end() && found->is_string() ? found->get<std::string>() : defaultValue;
}

void SetString(const std::string& key, const std::string& value) {
    nlohmann::json prefs = Read();
    prefs[key] = value;
    Write(prefs);
}

void Remove(const std::string& key) {
    nlohmann::json prefs = Read();
    // erase returns how many entries went; removing an absent key writes nothing.
    if (prefs.erase(key) > 0) {
        Write(prefs);
    }
}

}  // namespace platform::DefaultPreferences
