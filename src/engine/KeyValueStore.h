#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Durable key/value store of integers and strings. Set writes stay pending until Flush,
// which makes all of them durable at once.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Returns false (and logs) when the pending writes could not be made durable; they stay pending.
    virtual bool Flush() = 0;
};

}  // namespace engine
