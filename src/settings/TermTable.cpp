/*
 * Turns the packaged CSV text into a lookup from key and language column to text. LoadResource
 * fetches the text and Load has ParseCsv split it, then checks and stores the rows in order. Each
 * failure goes through Fail, which logs the line and returns false, leaving the rows stored so far
 * available to Get.
 */
#include "settings/TermTable.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "settings/CsvReader.h"

namespace settings {
namespace {

bool IsBlank(const CsvRow& row) {
    return row.cells.size() == 1 && row.cells[0].empty();
}

}  // namespace

bool TermTable::Load(std::string_view text) {
    Clear();

    const CsvParse parsed = ParseCsv(text);
    bool haveHeader = false;
    for (const CsvRow& row : parsed.rows) {
        if (IsBlank(row)) {
            continue;
        }
        if (!haveHeader) {
            if (row.cells.size() < 2) {
                return Fail(row.line, "the header names no language column");
            }
            // The first cell heads the key column, so a header of "key,en,fr" gives two language
            // columns.
            columnCount_ = static_cast<int>(row.cells.size()) - 1;
            haveHeader = true;
            continue;
        }
        // Get relies on this check: with every stored row as wide as the header, testing the
        // column against columnCount_ is enough.
        if (row.cells.size() != static_cast<std::size_t>(columnCount_) + 1) {
            return Fail(row.line, "expected " + std::to_string(columnCount_ + 1) + " cells, found " +
                                      std::to_string(row.cells.size()));
        }
        const std::string& key = row.cells[0];
        if (key.empty()) {
            return Fail(row.line, "row without a key");
        }
        if (terms_.count(key) != 0) {
            return Fail(row.line, "key \"" + key + "\" appears twice");
        }
        keys_.push_back(key);
        terms_.emplace(key, std::vector<std::string>(row.cells.begin() + 1, row.cells.end()));
    }
    // Looked at after the loop, so that the good rows before the malformed spot are already
    // stored. An earlier fault in the rows themselves is reported instead.
    if (parsed.error) {
        return Fail(parsed.error->line, parsed.error->message);
    }
    if (!haveHeader) {
        return Fail(1, "no header row");
    }
    return true;
}

bool TermTable::LoadResource(const std::string& name) {
    const auto text = engine::GetResources().LoadText(name);
    if (!text) {
        // Load, which would empty the table, is not reached on this path.
        Clear();
        engine::LogError("TermTable: resource " + name + " not found");
        return false;
    }
    return Load(*text);
}

std::optional<std::string> TermTable::Get(std::string_view key, int column) const {
    const auto found = terms_.find(key);
    if (found == terms_.end() || column < 0 || column >= columnCount_) {
        return std::nullopt;
    }
    return found->second[static_cast<std::size_t>(column)];
}

void TermTable::Clear() {
    columnCount_ = 0;
    keys_.clear();
    terms_.clear();
}

bool TermTable::Fail(int line, const std::string& message) {
    engine::LogError("TermTable: line " + std::to_string(line) + ": " + message);
    return false;
}

}  // namespace settings
