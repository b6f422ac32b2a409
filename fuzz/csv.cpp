// The CSV reader and the term table. Records read without an error, written back as CSV with
// every cell quoted, must read as the same records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "settings/CsvReader.h"
#include "settings/TermTable.h"

namespace {

// Doubles every quote in the cell and wraps the result in quotes, so a"b becomes "a""b". Commas
// and line breaks in a cell then read back as data.
std::string Quoted(const std::string& cell) {
    std::string out = "\"";
    for (const char c : cell) {
        out += c == '"' ? "\"\"" : std::string(1, c);
    }
    return out + "\"";
}

std::string Write(const std::vector<settings::CsvRow>& rows) {
    std::string out;
    for (const settings::CsvRow& row : rows) {
        for (size_t i = 0; i < row.cells.size(); ++i) {
            // An empty cell is still written as a pair of quotes, so a row holding one empty cell
            // does not turn into a blank line.
            out += (i ? "," : "") + Quoted(row.cells[i]);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (FuzzQuietLogs(), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const settings::CsvParse parsed = settings::ParseCsv(text);
    for (const settings::CsvRow& row : parsed.rows) {
        FUZZ_CHECK(!row.cells.empty() && row.line >= 1);
    }
    if (!parsed.error) {
        const settings::CsvParse again = settings::ParseCsv(Write(parsed.rows));
        // The row counts are compared first because the loop below indexes both lists with the
        // same i.
        FUZZ_CHECK(!again.error && again.rows.size() == parsed.rows.size());
        for (size_t i = 0; i < parsed.rows.size(); ++i) {
            FUZZ_CHECK(again.rows[i].cells == parsed.rows[i].cells);
        }
    }
    settings::TermTable table;
    table.Load(text);
    for (const std::string& key : table.Keys()) {
        // Goes one column past each end: with 3 columns, -1 and 3 must give nothing, while 0 to 2
        // must give a value for every key.
        for (int column = -1; column <= table.ColumnCount(); ++column) {
            const bool inside = column >= 0 && column < table.ColumnCount();
            FUZZ_CHECK(table.Get(key, column).has_value() == inside);
        }
    }
    return 0;
}
