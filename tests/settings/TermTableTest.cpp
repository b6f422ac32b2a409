/*
 * Feeds short CSV texts to a TermTable and checks what can be read back: the column count, the
 * keys in row order, and cells by key and column index. A load that meets a fault returns false
 * and logs the line number, which the tests read through a LogCapture built before the load. The
 * well-formed and malformed inputs go in as strings; the last test instead writes a real file and
 * points the engine's resources at it, then restores them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "settings/TermTable.h"
#include "support/LogCapture.h"

namespace {

using settings::TermTable;

TEST(TermTableTest, ReadsQuotedCellsDoubledQuotesCommasAndLineBreaks) {
    TermTable table;
    ASSERT_TRUE(
        table.Load("Key,English,French\r\n"
                   "PLAIN,Play,Jouer\r\n"
                   "COMMA,\"Yes, please\",\"Oui, merci\"\r\n"
                   "QUOTES,\"Say \"\"hi\"\"\",\"\"\"Salut\"\"\"\r\n"
                   "BREAK,\"one\r\ntwo\",\"un\ndeux\"\r\n"
                   "EMPTY,,\"\"\r\n"
                   "SPACES, padded ,\"x\"\"\"\r\n"));

    // The key column is not counted, so index 0 is English and index 1 French.
    EXPECT_EQ(table.ColumnCount(), 2);
    EXPECT_EQ(table.Keys(),
              (std::vector<std::string>{"PLAIN", "COMMA", "QUOTES", "BREAK", "EMPTY", "SPACES"}));
    EXPECT_EQ(table.Get("PLAIN", 1), "Jouer");
    EXPECT_EQ(table.Get("COMMA", 0), "Yes, please");
    EXPECT_EQ(table.Get("QUOTES", 0), "Say \"hi\"");
    EXPECT_EQ(table.Get("QUOTES", 1), "\"Salut\"");
    // A CRLF inside quotes comes back as a single \n, while a lone \n stays as it is.
    EXPECT_EQ(table.Get("BREAK", 0), "one\ntwo");
    EXPECT_EQ(table.Get("BREAK", 1), "un\ndeux");
    EXPECT_EQ(table.Get("EMPTY", 0), "");
    EXPECT_EQ(table.Get("EMPTY", 1), "");
    EXPECT_EQ(table.Get("SPACES", 0), " padded ");
    // The cell "x""" opens, reads x, turns the doubled quote into one quote, and closes on the
    // last.
    EXPECT_EQ(table.Get("SPACES", 1), "x\"");
}

TEST(TermTableTest, LastRowWithoutLineBreakBlankLinesAndByteOrderMark) {
    TermTable table;
    // The hex escape ends at K, which is no hex digit; a header starting with A to F would be
    // swallowed into it. Blank lines are skipped, not counted as rows with too few cells.
    ASSERT_TRUE(table.Load("\xEF\xBB\xBFKey,English\n\nA,first\n\nB,\"last\""));
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(table.Get("B", 0), "last");
}

TEST(TermTableTest, UnknownKeyAndColumnsOutsideTheHeaderGiveNothing) {
    TermTable table;
    ASSERT_TRUE(table.Load("Key,English,German\nOK,OK,OK\n"));
    EXPECT_EQ(table.Get("MISSING", 0), std::nullopt);
    EXPECT_EQ(table.Get("OK", -1), std::nullopt);
    // Two language columns make 1 the last valid index.
    EXPECT_EQ(table.Get("OK", 2), std::nullopt);
    EXPECT_EQ(table.Get("OK", 1), "OK");
}

struct MalformedCase {
    // Becomes the test name's suffix, so it must be unique and hold only letters and digits.
    const char* name;
    const char* text;
    int line;
    const char* message;
};

class TermTableMalformedTest : public testing::TestWithParam<MalformedCase> {};

// Each text has two good rows (A, B) before the fault, one of them spanning two lines.
TEST_P(TermTableMalformedTest, LogsTheLineAndKeepsEarlierRows) {
    const MalformedCase& c = GetParam();
    LogCapture log;
    TermTable table;
    EXPECT_FALSE(table.Load(c.text));

    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(table.Get("B", 1), "b\nb");
    // One message only: the first fault ends the load.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].second, "TermTable: line " + std::to_string(c.line) + ": " + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TermTableMalformedTest,
    testing::Values(
        MalformedCase{"UnclosedQuote", "Key,en,fr\nA,a,a\nB,b,\"b\nb\"\nC,c,\"never closed\nD,d,d\n", 5,
                      "quoted field not closed"},
        MalformedCase{"QuoteInPlainCell", "Key,en,fr\r\nA,a,a\r\nB,b,\"b\r\nb\"\r\nC,c\"c,c\r\n", 5,
                      "quote inside an unquoted field"},
        MalformedCase{"TextAfterClosingQuote", "Key,en,fr\nA,a,a\nB,b,\"b\nb\"\nC,\"c\"x,c\n", 5,
                      "text after the closing quote of a field"},
        MalformedCase{"TooFewCells", "Key,en,fr\nA,a,a\nB,b,\"b\nb\"\n\nC,c\n", 6,
                      "expected 3 cells, found 2"},
        MalformedCase{"TooManyCells", "Key,en,fr\nA,a,a\nB,b,\"b\nb\"\nC,c,c,c\n", 5,
                      "expected 3 cells, found 4"},
        MalformedCase{"EmptyKey", "Key,en,fr\nA,a,a\nB,b,\"b\nb\"\n,c,c\n", 5, "row without a key"},
        MalformedCase{"RepeatedKey", "Key,en,fr\nA,a,a\nB,b,\"b\nb\"\nA,c,c\n", 5,
                      "key \"A\" appears twice"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(TermTableTest, RejectsTextWithoutLanguageColumns) {
    LogCapture log;
    TermTable table;
    EXPECT_FALSE(table.Load(""));
    EXPECT_FALSE(table.Load("\n\nKey\nA\n"));
    EXPECT_TRUE(log.Contains("TermTable: line 1: no header row"));
    EXPECT_TRUE(log.Contains("TermTable: line 3: the header names no language column"));
    EXPECT_EQ(table.ColumnCount(), 0);
}

TEST(TermTableTest, LoadReplacesThePreviousTable) {
    TermTable table;
    ASSERT_TRUE(table.Load("Key,en,fr,de\nOLD,a,b,c\n"));
    ASSERT_TRUE(table.Load("Key,en\nNEW,n\n"));
    // The second header is narrower, so columns left over from the first load would show here.
    EXPECT_EQ(table.ColumnCount(), 1);
    EXPECT_EQ(table.Keys(), std::vector<std::string>{"NEW"});
    EXPECT_EQ(table.Get("OLD", 0), std::nullopt);
}

TEST(TermTableTest, LoadsPackagedResourceAndReportsAMissingOne) {
    const auto folder = std::filesystem::temp_directory_path() / "klondike-termtable-test";
    std::filesystem::create_directories(folder / "Localization");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(folder / "Localization" / "terms.csv") << "Key,en\nHELLO,Hello\n";
    engine::SetResources(engine::Resources(folder.string(), folder.string(), folder.string()));

    TermTable table;
    EXPECT_TRUE(table.LoadResource());
    EXPECT_EQ(table.Get("HELLO", 0), "Hello");

    LogCapture log;
    EXPECT_FALSE(table.LoadResource("Localization/absent"));
    EXPECT_TRUE(log.Contains("TermTable: resource Localization/absent not found"));
    // The failed load also drops the HELLO row loaded before it.
    EXPECT_TRUE(table.Keys().empty());

    // Later tests in the same process need the real folders back. The checks above are EXPECTs, so
    // a failed one still reaches this cleanup.
    engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, KLONDIKE_DATA_DIR, "."));
    std::filesystem::remove_all(folder);
}

}  // namespace
