#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// One record of a CSV text and the physical line on which it starts (1-based).
struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
};

struct CsvError {
    int line = 0;
    std::string message;
};

// The records read before the first malformed spot, and that spot if there is one.
struct CsvParse {
    std::vector<CsvRow> rows;
    std::optional<CsvError> error;
};

// Reads RFC 4180 CSV: fields separated by commas, records by CRLF or LF; a quoted field may hold
// commas, line breaks and doubled quotes. Line breaks inside quoted fields come out as "\n".
// A leading UTF-8 byte order mark is skipped. Blank lines come out as records of one empty cell.
CsvParse ParseCsv(std::string_view text);

}  // namespace settings
