#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "data/JsonDialect.h"
#include "data/Singleton.h"
#include "data/VexaPlayerPrefs.h"

namespace data {

// The game's record store: whole records as general-dialect JSON, one key each, every save
// flushed at once.
class GameSaveData : public Singleton<GameSaveData> {
public:
    // The raw text under `name`, empty when there is none.
    std::string Load(const std::string& name) const;
    std::string GetData(const std::string& name) const { return Load(name); }
    bool Exist(const std::string& name) const;
    // Stores `data` under `name` and flushes.
    void Save(const std::string& name, const std::string& data);

    // The record under `name`, or nothing when the key is missing or empty.
    // Throws RecordParseError when the stored text is not a valid T; only callers that report
    // the failure themselves use this form.
    template <class T>
    std::optional<T> Load(const std::string& name) const;

    // The same, except that a text that is not a valid T is logged as an error, kept under a side
    // key (KeepUnreadable) and gives nothing, so the caller starts from its defaults.
    template <class T>
    std::optional<T> TryLoad(const std::string& name) const;

    // Writes `data` under `name` and flushes; a record that cannot be written is logged and the
    // stored text is left as it was.
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string>) void Save(const std::string& name, const T& data);

private:
    void SaveText(const std::string& name, const std::string& json);
};

template <class T>
std::optional<T> GameSaveData::Load(const std::string& name) const {
    const std::string text = Load(name);
    if (text.empty()) {
        return std::nullopt;
    }
    return FromJsonText<JsonDialect::General, T>(text);
}

template <class T>
std::optional<T> GameSaveData::TryLoad(const std::string& name) const {
    const std::string text = Load(name);
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        return FromJsonText<JsonDialect::General, T>(text);
    } catch (const RecordParseError& error) {
        engine::LogError("Load name: " + name + " , unreadable record: " + error.what());
        VexaPlayerPrefs::KeepUnreadable(name, text, error.what());
        return std::nullopt;
    }
}

template <class T>
requires(!std::is_convertible_v<const T&, std::string>) void GameSaveData::Save(const std::string& name,
                                                                                const T& data) {
    SaveText(name, ToJsonText<JsonDialect::General>(data));
}

}  // namespace data
