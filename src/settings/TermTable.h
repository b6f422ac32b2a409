#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The packaged term table: "Localization/terms.csv".
inline constexpr const char* kTermsResource = "Localization/terms";

// Localised texts by key. The CSV's header row names the key column and then one column per
// language; every other row is a key followed by one text per language column.
class TermTable {
public:
    // Replaces the table with the terms of `text`. On a malformed row (bad quoting, a cell count
    // other than the header's, an empty or repeated key) logs an error with its line number, keeps
    // the rows read before it and returns false. Blank lines are skipped.
    bool Load(std::string_view text);
    // Load with the text of a packaged resource; false (and an empty table) when it is missing.
    bool LoadResource(const std::string& name = kTermsResource);

    // The text of `key` in language column `column` (0 is the first language column).
    std::optional<std::string> Get(std::string_view key, int column) const;
    // Number of language columns named by the header.
    int ColumnCount() const { return columnCount_; }
    // Keys in the order of the file.
    const std::vector<std::string>& Keys() const { return keys_; }

private:
    void Clear();
    bool Fail(int line, const std::string& message);

    int columnCount_ = 0;
    std::vector<std::string> keys_;
    std::map<std::string, std::vector<std::string>, std::less<>> terms_;
};

}  // namespace settings
