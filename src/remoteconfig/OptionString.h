#pragma once

#include <string>
#include <utility>
#include <vector>

// Option strings: entries name "=" value separated by ";". An entry is split at its first "=",
// so a value may itself hold "="; entries without "=" or with an empty name are ignored; nothing
// is trimmed. A repeated name keeps the later value at the position where it first occurred.
namespace remoteconfig {

// The entries of an option string in their order.
class OptionMap {
public:
    using Entry = std::pair<std::string, std::string>;

    void Set(const std::string& name, const std::string& value);
    // The value of `name`, or null when absent.
    const std::string* Find(const std::string& name) const;

    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
};

OptionMap ParseOptions(const std::string& text);

// A whole decimal 32-bit integer with an optional sign and white space around it.
bool ParseInt(const std::string& text, int& value);
// A decimal floating-point number with white space around it (no hexadecimal, infinity or NaN).
bool ParseDouble(const std::string& text, double& value);

int GetOptAsInt(const OptionMap& opts, const std::string& key, int defaultValue);
std::string GetOptAsString(const OptionMap& opts, const std::string& key, const std::string& defaultValue);
double GetOptAsDouble(const OptionMap& opts, const std::string& key, int defaultValue);

}  // namespace remoteconfig
