#pragma once

#include <string>

// The platform's default preferences, where the consent package writes the consent strings
// ("IABTCF_..."). Here a small JSON file, "shared_prefs.json" in the persistent folder.
namespace platform::DefaultPreferences {

std::string GetString(const std::string& key, const std::string& defaultValue);
void SetString(const std::string& key, const std::string& value);
void Remove(const std::string& key);

}  // namespace platform::DefaultPreferences
