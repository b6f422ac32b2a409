#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/JsonDialect.h"

// Typed access to the process's key/value store. Set* only writes (durable at the next flush
// anywhere); Save* writes and flushes at once.
namespace data::VexaPlayerPrefs {

int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
void SetInt(const std::string& key, int32_t value);
void SaveInt(const std::string& key, int32_t value);

// A boolean is stored as 1 or 0; only a stored 1 reads as true.
bool GetBool(const std::string& key, bool defaultValue = false);
void SetBool(const std::string& key, bool value);
void SaveBool(const std::string& key, bool value);

std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
void SaveString(const std::string& key, const std::string& value);

// Flushes the store.
void Save();

// Stores `json` under `name` and flushes; an empty text is refused with a warning.
void SaveJsonText(const std::string& name, const std::string& json);

// Before a holder replaces the unreadable record under `name`, its text is kept under a side key,
// `name` + ".unreadable-" + the time, and flushed; the log says where. Returns the side key.
std::string KeepUnreadable(const std::string& name, const std::string& text, const std::string& error);

// The record under `name` in the field dialect; nothing when the key is missing or empty, and
// nothing (with a warning) when its text is not a valid record.
template <class T>
std::optional<T> LoadFromJson(const std::string& name) {
    const std::string text = GetString(name);
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        return FromJsonText<JsonDialect::Field, T>(text);
    } catch (const RecordParseError& error) {
        KeepUnreadable(name, text, error.what());
        return std::nullopt;
    }
}

// Writes `data` in the field dialect; a record that cannot be written stores nothing.
template <class T>
void SaveJsonData(const std::string& name, const T& data) {
    SaveJsonText(name, ToJsonText<JsonDialect::Field>(data));
}

}  // namespace data::VexaPlayerPrefs
