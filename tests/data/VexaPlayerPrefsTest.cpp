/*
 * Covers the key-value preferences and the JSON records kept in them as strings. A Set call
 * changes the value at once but reaches the disk only with the next flush, which a Save call
 * performs for everything pending. ReopenStore stands for a restart: what was not flushed before
 * it is gone. Records pass through JSON text on the way in and out, and text that is missing,
 * empty or unreadable loads as no record.
 */
#include "data/VexaPlayerPrefs.h"

#include <gtest/gtest.h>

#include <string>

#include "data/VexaSerialization.h"
#include "support/TestEnv.h"

namespace {

namespace Prefs = data::VexaPlayerPrefs;

struct RateRecord {
    int shownCount = 0;
    std::string lastDate = "never";
    DATA_RECORD(RateRecord, shownCount, lastDate)
};

class VexaPlayerPrefsTest : public TestEnv {};

// A bool shares its key with an int. Only a stored 1 reads as true, so 2 gives false even with a
// default of true: the default serves missing keys, not odd values.
TEST_F(VexaPlayerPrefsTest, BooleansAreOneOrZeroAndOnlyOneIsTrue) {
    EXPECT_TRUE(Prefs::GetBool("missing", true));
    EXPECT_FALSE(Prefs::GetBool("missing", false));
    Prefs::SetInt("two", 2);
    EXPECT_FALSE(Prefs::GetBool("two", true));
    Prefs::SetBool("flag", true);
    EXPECT_EQ(Prefs::GetInt("flag", 5), 1);
    Prefs::SetBool("flag", false);
    EXPECT_EQ(Prefs::GetInt("flag", 5), 0);
}

// GetString without a second argument falls back to empty text.
TEST_F(VexaPlayerPrefsTest, MissingKeysReadAsTheDefault) {
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetString("missing", "x"), "x");
    EXPECT_EQ(Prefs::GetString("missing"), "");
}

// The order of the four writes matters. "pending" is set before SaveString and goes to disk with
// it; "pendingFlag" is set after that flush, so reopening loses it and the default false comes
// back.
TEST_F(VexaPlayerPrefsTest, SaveIsDurableAndSetWaitsForTheNextFlush) {
    Prefs::SaveInt("saved", 1);
    Prefs::SetInt("pending", 2);
    Prefs::SaveString("name", "Ana");
    Prefs::SetBool("pendingFlag", true);
    ReopenStore();
    EXPECT_EQ(Prefs::GetInt("saved", 0), 1);
    EXPECT_EQ(Prefs::GetString("name"), "Ana");
    // The save of "name" flushed everything written before it.
    EXPECT_EQ(Prefs::GetInt("pending", 0), 2);
    EXPECT_FALSE(Prefs::GetBool("pendingFlag", false));

    Prefs::SetInt("later", 3);
    // Flushes without writing a value of its own, which is enough to keep "later".
    Prefs::Save();
    ReopenStore();
    EXPECT_EQ(Prefs::GetInt("later", 0), 3);
}

TEST_F(VexaPlayerPrefsTest, JsonRecordSurvivesARestart) {
    Prefs::SaveJsonData("RateCtrlSaveDate", RateRecord{3, "2024-05-01"});
    // Saving also logs the key and the full JSON text.
    EXPECT_TRUE(
        log.Contains(R"(Save name: RateCtrlSaveDate , value : {"shownCount":3,"lastDate":"2024-05-01"})"));
    ReopenStore();
    const auto read = Prefs::LoadFromJson<RateRecord>("RateCtrlSaveDate");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->shownCount, 3);
    EXPECT_EQ(read->lastDate, "2024-05-01");
}

// A key that was never written and a key holding empty text give the same result, so callers need
// only one check.
TEST_F(VexaPlayerPrefsTest, EmptyOrMissingTextGivesNoRecord) {
    EXPECT_FALSE(Prefs::LoadFromJson<RateRecord>("RateCtrlSaveDate").has_value());
    Prefs::SetString("RateCtrlSaveDate", "");
    EXPECT_FALSE(Prefs::LoadFromJson<RateRecord>("RateCtrlSaveDate").has_value());
}

// A wrong type does not throw out of LoadFromJson: the parse error's text goes into a warning. The
// unreadable text is kept under a second key whose name starts with the original one; the rest of
// that name is not checked here.
TEST_F(VexaPlayerPrefsTest, UnreadableTextGivesNoRecordWithAWarning) {
    Prefs::SetString("RateCtrlSaveDate", R"({"shownCount":"three"})");
    EXPECT_FALSE(Prefs::LoadFromJson<RateRecord>("RateCtrlSaveDate").has_value());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().first, engine::LogLevel::Warning);
    EXPECT_TRUE(
        log.Contains("LoadFromJson name: RateCtrlSaveDate , error: shownCount: expected an integer ; its "
                     "text is kept under RateCtrlSaveDate.unreadable-"));
}

TEST_F(VexaPlayerPrefsTest, RecordWithEmptyJsonTextIsRefusedAndTheOldValueKept) {
    Prefs::SaveJsonData("RateCtrlSaveDate", RateRecord{1, "old"});
    log.lines.clear();
    // In UTF-8 the byte 0xc3 must be followed by a continuation byte, and a space is none, so the
    // record turns into empty text. That empty value shows in the first log line, the refusal in
    // the second, and the record "old" stays stored.
    Prefs::SaveJsonData("RateCtrlSaveDate", RateRecord{2, "not \xc3 text"});
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.lines[0].second.ends_with("Save name: RateCtrlSaveDate , value : "));
    EXPECT_EQ(log.lines[1].first, engine::LogLevel::Warning);
    EXPECT_TRUE(log.lines[1].second.ends_with("Save name: RateCtrlSaveDate , ToJson error!"));
    ReopenStore();
    EXPECT_EQ(Prefs::LoadFromJson<RateRecord>("RateCtrlSaveDate")->lastDate, "old");
}

// A dictionary is stored as two parallel lists, paired by position. They follow the key order, so
// {"b", 2} given first still comes second.
TEST_F(VexaPlayerPrefsTest, DictionaryGoesThroughItsWrapper) {
    using Dimensions = data::VexaSerialization::Dictionary<std::string, int>;
    Prefs::SaveJsonData("Vexa_CustomDimension", Dimensions({{"b", 2}, {"a", 1}}));
    EXPECT_EQ(Prefs::GetString("Vexa_CustomDimension"), R"({"keys":["a","b"],"values":[1,2]})");
    const auto read = Prefs::LoadFromJson<Dimensions>("Vexa_CustomDimension");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ToDictionary(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

// Only complete pairs count, so the shorter list sets the size: three keys with two values give
// two entries, and one key with three values gives one.
TEST_F(VexaPlayerPrefsTest, DictionaryWithMoreKeysThanValuesDropsTheSurplus) {
    using Dimensions = data::VexaSerialization::Dictionary<std::string, int>;
    Prefs::SetString("Vexa_CustomDimension", R"({"keys":["a","b","c"],"values":[1,2]})");
    const auto read = Prefs::LoadFromJson<Dimensions>("Vexa_CustomDimension");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ToDictionary(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));

    Prefs::SetString("Vexa_CustomDimension", R"({"keys":["a"],"values":[1,2,3]})");
    EXPECT_EQ(Prefs::LoadFromJson<Dimensions>("Vexa_CustomDimension")->ToDictionary().size(), 1u);
}

// The list sits under the member "target" and keeps its order; 3, 1, 2 is not sorted.
TEST_F(VexaPlayerPrefsTest, ListGoesThroughItsWrapper) {
    using Days = data::VexaSerialization::List<int>;
    Prefs::SaveJsonData("days", Days({3, 1, 2}));
    EXPECT_EQ(Prefs::GetString("days"), R"({"target":[3,1,2]})");
    EXPECT_EQ(Prefs::LoadFromJson<Days>("days")->ToList(), (std::vector<int>{3, 1, 2}));
}

}  // namespace
