/*
 * Checks the wording and shape of the shipped term table. SetUp reads it twice: as raw CSV rows,
 * which give the structure and the line numbers for messages, and as the TermTable used for
 * look-ups by key and column. The constants before the fixture say what is expected: the header,
 * the required keys, the words allowed to equal English and the script of some columns. The
 * helpers judge a single text or character, and the tests apply them row by row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "settings/CsvReader.h"
#include "settings/TermTable.h"

// Checks the term table the game ships: every language column holds a real text for every key.
namespace {

using settings::CsvRow;

// Also names the columns in messages: kHeader[c] belongs to cell c of a row. TermTable does not
// count the key column, so its column 4, German, is kHeader[5].
const std::vector<std::string> kHeader = {
    "Key",        "English", "SimplifiedChinese", "TraditionalChinese", "French",    "German", "Korean",
    "Portuguese", "Russian", "Spanish",           "Japanese",           "Indonesian"};

// Keys the code looks up or the layouts bind, by the screen that shows them.
const std::map<std::string, std::vector<std::string>> kRequiredKeys = {
    {"looked up by code",
     {"PLAY",
      "REPLAY",
      "CLASSIC",
      "DAILY",
      "JANUARY",
      "FEBRUARY",
      "MARCH",
      "APRIL",
      "MAY",
      "JUNE",
      "JULY",
      "AUGUST",
      "SEPTEMBER",
      "OCTOBER",
      "NOVEMBER",
      "DECEMBER",
      "TIP_WIN_BUTTON_DONE",
      "TIP_WIN_BUTTON_PLAY",
      "TIP_WIN_BUTTON_NEXT",
      "TIP_WIN_GET_THEME",
      "TIP_WIN_MORE_WINS",
      "THEME_ABOUT_BACKDROP"}},
    {"game screen",
     {"GAME_SCORE", "GAME_TIME", "GAME_MOVES", "GAME_BUTTON_NEW", "GAME_BUTTON_UNDO", "GAME_BUTTON_HINT",
      "GAME_BUTTON_MAGIC_WAND", "GAME_BUTTON_AUTO_COMPLETE", "GAME_BUTTON_OPTIONS", "GAME_NO_MOVE",
      "GAME_WINNABLE", "GAME_NOT_WINNABLE"}},
    {"UITipWin",
     {"TIP_WIN_TITLE", "TIP_WIN_SCORE", "TIP_WIN_TIME", "TIP_WIN_MOVES", "TIP_WIN_TODAY_BEST", "TIP_WIN_BEST",
      "TIP_WIN_NEW_BEST_MOVES", "TIP_WIN_NEW_BEST_TIME", "TIP_WIN_NEW_BEST_SCORE", "TIP_WIN_GAMES_WON",
      "TIP_WIN_WAND_GIFT"}},
    {"UITipGame",
     {"NEW_GAME_TITLE", "NEW_GAME_BUTTON_PLAY", "NEW_GAME_BUTTON_REPLAY", "NEW_GAME_BUTTON_DAILY",
      "NEW_GAME_BUTTON_STATISTICS"}},
    {"rewarded offer and notices",
     {"VIDEO_WAND_TITLE", "VIDEO_WAND_MESSAGE", "VIDEO_WAND_BUTTON_WATCH", "VIDEO_WAND_BUTTON_CANCEL",
      "VIDEO_OPEN_MESSAGE", "VIDEO_UNAVAILABLE_TITLE", "VIDEO_UNAVAILABLE_MESSAGE",
      "VIDEO_UNAVAILABLE_BUTTON_OK", "GIFT_TITLE", "GIFT_MESSAGE", "GIFT_BUTTON_CLAIM"}},
    {"UITipStatistics and UITipStatisticsSure",
     {"STATS_TITLE", "STATS_COLUMN_ALL", "STATS_COLUMN_DRAW_ONE", "STATS_COLUMN_DRAW_THREE",
      "STATS_GAMES_PLAYED", "STATS_GAMES_WON", "STATS_WIN_STREAK", "STATS_WIN_RATE", "STATS_BEST_MOVES",
      "STATS_BEST_TIME", "STATS_BEST_SCORE", "STATS_TOTAL_SCORE", "STATS_BUTTON_RESET", "STATS_BUTTON_SHARE",
      "STATS_RESET_TITLE", "STATS_RESET_MESSAGE", "STATS_RESET_BUTTON_RESET", "STATS_RESET_BUTTON_CANCEL"}},
    {"UITipDaily, UITipDailyGuide and UITipDailyGift",
     {"DAILY_TITLE", "DAILY_MONTH_DESCRIPTION", "DAILY_ALL_DESCRIPTION", "DAILY_SOLVED", "DAILY_UNSOLVED",
      "DAILY_BUTTON_AD_PLAY", "DAILY_WEEKDAY_SUNDAY", "DAILY_WEEKDAY_MONDAY", "DAILY_WEEKDAY_TUESDAY",
      "DAILY_WEEKDAY_WEDNESDAY", "DAILY_WEEKDAY_THURSDAY", "DAILY_WEEKDAY_FRIDAY", "DAILY_WEEKDAY_SATURDAY",
      "DAILY_GUIDE_TITLE", "DAILY_GUIDE_TEXT", "DAILY_GUIDE_BUTTON_OK", "DAILY_GIFT_TITLE",
      "DAILY_GIFT_MESSAGE", "DAILY_GIFT_BUTTON_PLAY"}},
    {"theme pickers and UITipNewSkin",
     {"BACKDROP_TITLE", "BACKDROP_UNLOCK_TITLE", "BACKDROP_BUTTON_UNLOCK", "CARD_BACK_TITLE",
      "CARD_BACK_UNLOCK_TITLE", "CARD_BACK_UNLOCK_MESSAGE", "CARD_BACK_BUTTON_UNLOCK", "CARD_FRONT_TITLE",
      "NEW_SKIN_TITLE", "NEW_SKIN_MESSAGE", "NEW_SKIN_BUTTON_USE"}},
    {"UITipOption and UITipLanguage",
     {"OPTIONS_TITLE",
      "OPTIONS_SOUND",
      "OPTIONS_MUSIC",
      "OPTIONS_DRAW_ONE",
      "OPTIONS_LEFT_HAND",
      "OPTIONS_NOTIFICATIONS",
      "OPTIONS_WINNABLE",
      "OPTIONS_BACKGROUND",
      "OPTIONS_CARD_BACK",
      "OPTIONS_CARD_FACE",
      "OPTIONS_LANGUAGE",
      "OPTIONS_DRAW_NOTICE",
      "LANGUAGE_TITLE",
      "LANGUAGE_NAME_ENGLISH",
      "LANGUAGE_NAME_SIMPLIFIED_CHINESE",
      "LANGUAGE_NAME_TRADITIONAL_CHINESE",
      "LANGUAGE_NAME_FRENCH",
      "LANGUAGE_NAME_GERMAN",
      "LANGUAGE_NAME_KOREAN",
      "LANGUAGE_NAME_PORTUGUESE",
      "LANGUAGE_NAME_RUSSIAN",
      "LANGUAGE_NAME_SPANISH",
      "LANGUAGE_NAME_JAPANESE",
      "LANGUAGE_NAME_INDONESIAN"}},
    {"UITipRate", {"RATE_TITLE", "RATE_MESSAGE", "RATE_BUTTON_LATER"}},
    {"quit, upgrade, message box and ad break",
     {"QUIT_TITLE", "QUIT_MESSAGE", "QUIT_BUTTON_EXIT", "QUIT_BUTTON_CANCEL", "QUIT_BUTTON_MORE",
      "QUIT_BUTTON_KEEP_PLAYING", "UPGRADE_TITLE", "UPGRADE_MESSAGE", "MSGBOX_OK", "MSGBOX_CANCEL",
      "AD_BREAK_TITLE", "AD_BREAK_MESSAGE"}},
    {"consent form", {"CONSENT_TITLE", "CONSENT_MESSAGE", "CONSENT_BUTTON_DECLINE", "CONSENT_BUTTON_AGREE"}},
};

// Texts that are rightly the same as the English one in the named languages.
const std::map<std::string, std::set<std::string>> kSameAsEnglish = {
    {"OK", {"French", "German", "Portuguese", "Indonesian"}},
    {"Score", {"French"}},
    {"April", {"German", "Indonesian"}},
    {"August", {"German"}},
    {"September", {"German", "Indonesian"}},
    {"November", {"German", "Indonesian"}},
};

// Each language's own name, shown alike whatever the chosen language.
bool IsLanguageName(const std::string& key) {
    // Starting the backward search at 0 allows a match at the very beginning only, which makes
    // this a prefix test.
    return key.rfind("LANGUAGE_NAME_", 0) == 0;
}

// Where the number goes in these texts; the code replaces the character "0".
const std::vector<std::string> kNumberPlaceholderKeys = {"TIP_WIN_MORE_WINS", "THEME_ABOUT_BACKDROP"};

// Code points of a UTF-8 text, or nothing when the bytes are not valid UTF-8.
std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length of the character: 0 for one byte, 110
        // for two, 1110 for three and 11110 for four. Any other pattern gives 0, also a
        // continuation byte (10) standing where a character should begin.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Tested before the following bytes are read, so a character cut off at the end of the
        // text is refused instead of read past the end.
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        // The mask drops the length bits: 0x7F >> 3 is 0x0F, the four payload bits of a three-byte
        // lead. A single byte is taken whole, as shifting by 1 would cut off its top payload bit.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) {
                return std::nullopt;
            }
            // Each further byte adds six bits. For 0xC3 0xA9 the lead gives 3, and (3 << 6) | 0x29
            // is 0xE9, the letter é.
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

bool IsHan(char32_t c) {
    // The main block of ideographs, Extension A and the compatibility ideographs. Punctuation such
    // as the full stop U+3002 lies outside, so it does not count as script.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}
bool IsKana(char32_t c) {
    // Hiragana and Katakana are neighbouring blocks, so one range covers both.
    return c >= 0x3040 && c <= 0x30FF;
}
bool IsHangul(char32_t c) {
    // Whole syllables, then the single letters (jamo) and their compatibility forms.
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// The script a column's text must use wherever the English text has letters.
using ScriptTest = bool (*)(char32_t);
// Columns not listed here are not checked for script. Japanese accepts either kind of character,
// since a short label can be all kanji or all kana.
const std::map<std::string, ScriptTest> kScriptOfColumn = {
    {"SimplifiedChinese", IsHan},
    {"TraditionalChinese", IsHan},
    {"Korean", IsHangul},
    {"Japanese", [](char32_t c) { return IsHan(c) || IsKana(c); }},
};

bool HasLatinLetter(const std::string& text) {
    // Looks for ASCII letters alone. An English text made of digits or signs has none, and then no
    // script is asked of its translations.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

bool IsBlank(const std::string& text) {
    // all_of is true for an empty text, so an empty cell counts as blank too.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

class ShippedTermsTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to come first, as both ways of loading the table go through these resources. A
        // failed ASSERT in SetUp keeps the test body from running, so the tests can rely on a
        // parsed, non-empty table.
        engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, KLONDIKE_DATA_DIR, "."));
        const auto text = engine::GetResources().LoadText(settings::kTermsResource);
        ASSERT_TRUE(text.has_value()) << "terms.csv missing from " << KLONDIKE_ASSETS_DIR;
        auto parsed = settings::ParseCsv(*text);
        ASSERT_FALSE(parsed.error.has_value())
            << "line " << parsed.error->line << ": " << parsed.error->message;
        ASSERT_FALSE(parsed.rows.empty());
        // The header is split off here, so the row loops see terms alone. Taking the front row
        // needs the check for emptiness just above.
        header_ = parsed.rows.front().cells;
        rows_.assign(parsed.rows.begin() + 1, parsed.rows.end());
        ASSERT_TRUE(table_.LoadResource());
    }

    std::vector<std::string> header_;
    std::vector<CsvRow> rows_;
    settings::TermTable table_;
};

TEST_F(ShippedTermsTest, HeaderNamesTheElevenLanguagesInOrder) {
    // The order matters as much as the names, because texts are looked up by column number.
    EXPECT_EQ(header_, kHeader);
}

TEST_F(ShippedTermsTest, EveryRowIsCompleteAndKeysAreUnique) {
    // Holds the line on which a key was first seen. emplace leaves an existing entry alone, so for
    // a repeated key `at->second` is still the earlier line, which the message names.
    std::map<std::string, int> firstLine;
    for (const CsvRow& row : rows_) {
        // ASSERT rather than EXPECT, as a row with extra cells would read past the end of kHeader
        // below. The later tests repeat it because each may run by itself.
        ASSERT_EQ(row.cells.size(), kHeader.size()) << "line " << row.line;
        const auto [at, added] = firstLine.emplace(row.cells[0], row.line);
        EXPECT_TRUE(added) << row.cells[0] << " on line " << row.line << " repeats line " << at->second;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            EXPECT_FALSE(IsBlank(row.cells[c])) << row.cells[0] << " has no " << kHeader[c];
            EXPECT_TRUE(DecodeUtf8(row.cells[c]).has_value())
                << row.cells[0] << " " << kHeader[c] << " is not UTF-8";
        }
    }
}

TEST_F(ShippedTermsTest, TranslationsDifferFromEnglishUnlessAllowed) {
    for (const CsvRow& row : rows_) {
        ASSERT_EQ(row.cells.size(), kHeader.size()) << "line " << row.line;
        const std::string& key = row.cells[0];
        const std::string& english = row.cells[1];
        // Starts at 2: cell 0 is the key and cell 1 the English text the others are compared with.
        for (std::size_t c = 2; c < row.cells.size(); ++c) {
            // The rule is turned round for these keys: a language's own name has to be the same in
            // every column.
            if (IsLanguageName(key)) {
                EXPECT_EQ(row.cells[c], english) << key << " differs in " << kHeader[c];
                continue;
            }
            if (row.cells[c] != english) {
                continue;
            }
            // Looked up by the English text, not the key, so the one entry for "OK" serves all the
            // buttons that say OK. The language counts as well: "April" may stay in German but not
            // in French.
            const auto allowed = kSameAsEnglish.find(english);
            EXPECT_TRUE(allowed != kSameAsEnglish.end() && allowed->second.count(kHeader[c]) != 0)
                << key << " in " << kHeader[c] << " is the English text \"" << english << "\"";
        }
    }
}

TEST_F(ShippedTermsTest, ChineseJapaneseAndKoreanColumnsUseTheirScript) {
    for (const CsvRow& row : rows_) {
        ASSERT_EQ(row.cells.size(), kHeader.size()) << "line " << row.line;
        // Language names keep their own script in all columns, so they would fail here without
        // being wrong.
        if (IsLanguageName(row.cells[0]) || !HasLatinLetter(row.cells[1])) {
            continue;
        }
        for (std::size_t c = 1; c < row.cells.size(); ++c) {
            const auto script = kScriptOfColumn.find(kHeader[c]);
            // English passes through here as well, having no entry in the map.
            if (script == kScriptOfColumn.end()) {
                continue;
            }
            const auto points = DecodeUtf8(row.cells[c]);
            ASSERT_TRUE(points.has_value()) << row.cells[0] << " " << kHeader[c];
            // One character of the script is enough, so a translation may still contain Latin
            // words, digits or markup.
            EXPECT_TRUE(std::any_of(points->begin(), points->end(), script->second))
                << row.cells[0] << " in " << kHeader[c]
                << " has no character of its script: " << row.cells[c];
        }
    }
}

TEST_F(ShippedTermsTest, NumberPlaceholderTextsHoldExactlyOneZero) {
    for (const std::string& key : kNumberPlaceholderKeys) {
        for (int column = 0; column < table_.ColumnCount(); ++column) {
            const auto text = table_.Get(key, column);
            ASSERT_TRUE(text.has_value()) << key;
            // Counts the character, not the number, so a text with "10" would use up its one zero
            // there. The + 1 in the message skips the key column: table column 0 is kHeader[1],
            // English.
            EXPECT_EQ(std::count(text->begin(), text->end(), '0'), 1)
                << key << " in " << kHeader[static_cast<std::size_t>(column) + 1] << ": " << *text;
        }
    }
}

TEST_F(ShippedTermsTest, HoldsEveryKeyTheScreensUse) {
    // The key column is not counted, hence 11 and not the 12 cells of a row.
    EXPECT_EQ(table_.ColumnCount(), 11);
    for (const auto& [screen, keys] : kRequiredKeys) {
        for (const std::string& key : keys) {
            // Column 0 is enough to show that the key exists. That the other languages are filled
            // in is covered by EveryRowIsCompleteAndKeysAreUnique.
            EXPECT_TRUE(table_.Get(key, 0).has_value()) << screen << ": " << key << " missing";
        }
    }
}

}  // namespace
