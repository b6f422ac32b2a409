/*
 * Splits CSV text into records in one forward pass and stops at the first malformed spot. Run asks
 * ReadRecord for one record at a time, and ReadRecord picks ReadQuoted or ReadPlain by the first
 * character of each field. They share pos_ and line_, so a line break has to be consumed through
 * SkipLineBreak to keep the reported line numbers right. The scanner holds a view, so the text
 * must outlive the run.
 */
#include "settings/CsvReader.h"

namespace settings {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Walks the text one record at a time; `line` follows every line break, quoted or not.
class CsvScanner {
public:
    explicit CsvScanner(std::string_view text) : text_(text) {
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            pos_ = kByteOrderMark.size();
        }
    }

    CsvParse Run() {
        CsvParse result;
        while (pos_ < text_.size()) {
            // The line is taken before reading, because breaks inside quoted fields advance line_.
            // A record that fails is dropped whole, including the cells already read.
            CsvRow row{line_, {}};
            if (auto error = ReadRecord(row.cells)) {
                result.error = std::move(error);
                break;
            }
            result.rows.push_back(std::move(row));
        }
        return result;
    }

private:
    // Reads fields up to the end of the record, consuming its line break.
    std::optional<CsvError> ReadRecord(std::vector<std::string>& cells) {
        while (true) {
            std::string cell;
            auto error = Peek() == '"' ? ReadQuoted(cell) : ReadPlain(cell);
            if (error) {
                return error;
            }
            cells.push_back(std::move(cell));
            // The last record needs no line break. After "a," the loop comes round once more at
            // the end of the text and adds an empty cell, giving two cells.
            if (pos_ >= text_.size()) {
                return std::nullopt;
            }
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            SkipLineBreak();
            return std::nullopt;
        }
    }

    std::optional<CsvError> ReadPlain(std::string& cell) {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ',' || c == '\r' || c == '\n') {
                return std::nullopt;
            }
            if (c == '"') {
                return CsvError{line_, "quote inside an unquoted field"};
            }
            cell += c;
            ++pos_;
        }
        return std::nullopt;
    }

    std::optional<CsvError> ReadQuoted(std::string& cell) {
        const int openedAt = line_;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '"') {
                // A doubled quote stands for one and the field goes on: "a""b" in quotes reads as
                // a"b.
                if (Peek(1) == '"') {
                    cell += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                const char next = Peek();
                // Peek() gives '\0' past the end, so the position test tells the end of the text
                // from a real NUL character, which is an error here.
                if (pos_ < text_.size() && next != ',' && next != '\r' && next != '\n') {
                    return CsvError{line_, "text after the closing quote of a field"};
                }
                return std::nullopt;
            }
            if (c == '\r' || c == '\n') {
                SkipLineBreak();
                cell += '\n';
                continue;
            }
            cell += c;
            ++pos_;
        }
        // By now line_ has reached the end of the text; the opening line is where the mistake can
        // be found.
        return CsvError{openedAt, "quoted field not closed"};
    }

    // A line break is CRLF, LF or a lone CR.
    void SkipLineBreak() {
        // Two separate tests let CRLF count as one line.
        if (Peek() == '\r') {
            ++pos_;
        }
        if (Peek() == '\n') {
            ++pos_;
        }
        ++line_;
    }

    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

CsvParse ParseCsv(std::string_view text) {
    return CsvScanner(text).Run();
}

}  // namespace settings
