/*
 * Pins down how records declared with DATA_RECORD turn into JSON text and back in the two
 * dialects, General and Field. Reading starts from a default-constructed record and overwrites
 * what the text names, so defaults decide the result wherever the text is silent. The typed tests
 * take the dialect from TypeParam and run once for each, while the plain tests fix exact General
 * text, error wording and the points peculiar to one dialect. Text that does not fit a record
 * throws RecordParseError, whereas a record that cannot be written gives empty text.
 */
#include "data/JsonDialect.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using data::FromJsonText;
using data::JsonDialect;
using data::RecordParseError;
using data::ToJsonText;

// Stored as its number: the General text below shows Mode::daily as 1.
enum class Mode { normal = 0, daily = 1 };

struct Inner {
    int level = 3;
    std::string label = "inner";
    DATA_RECORD(Inner, level, label)
};

// The scalar defaults differ from zero and from empty, so a member that reading left alone can be
// told from one it cleared.
struct Sample {
    int coins = 100;
    bool sound = true;
    double ratio = 0.5;
    std::string name = "player";
    Mode mode = Mode::daily;
    std::vector<int> days{1, 2};
    std::vector<std::vector<int>> piles{{1}, {2, 3}};
    std::optional<std::vector<int>> lastDeal;
    Inner inner;
    std::vector<Inner> history;
    // Left out of the DATA_RECORD list, so it is neither written nor read and keeps 9 in a freshly
    // read record.
    int notStored = 9;
    DATA_RECORD(Sample, coins, sound, ratio, name, mode, days, piles, lastDeal, inner, history)
};

struct WithDictionary {
    // Listed as 2 before 1, but std::map orders by key, so the text begins with "1".
    std::map<int, std::string> names{{2, "b"}, {1, "a"}};
    DATA_RECORD(WithDictionary, names)
};

// A type of another library, declared from outside.
struct Outside {
    int a = 1;
    int b = 2;
};
// Stands at namespace scope and names the members, so the struct itself needs no macro inside it.
DATA_RECORD_EXTERNAL(Outside, a, b)

// Cases that hold in both dialects run once per dialect.
template <class Dialect>
class JsonDialectTest : public testing::Test {};
using Dialects = testing::Types<std::integral_constant<JsonDialect, JsonDialect::General>,
                                std::integral_constant<JsonDialect, JsonDialect::Field>>;
TYPED_TEST_SUITE(JsonDialectTest, Dialects);

// Defaults hold at each depth: inner gets its label from the text yet keeps level 3, and the new
// history element gets level 8 yet keeps the label "inner". The unknown member "gone" is skipped
// together with its nested content.
TYPED_TEST(JsonDialectTest, MissingMembersKeepConstructorValuesAndUnknownOnesAreIgnored) {
    const Sample read = FromJsonText<TypeParam::value, Sample>(
        R"({"coins":7,"inner":{"label":"x"},"history":[{"level":8}],"gone":{"deep":[1]}})");
    EXPECT_EQ(read.coins, 7);
    EXPECT_TRUE(read.sound);
    EXPECT_EQ(read.ratio, 0.5);
    EXPECT_EQ(read.name, "player");
    EXPECT_EQ(read.mode, Mode::daily);
    EXPECT_EQ(read.days, (std::vector<int>{1, 2}));
    EXPECT_EQ(read.inner.level, 3);
    EXPECT_EQ(read.inner.label, "x");
    ASSERT_EQ(read.history.size(), 1u);
    EXPECT_EQ(read.history[0].level, 8);
    EXPECT_EQ(read.history[0].label, "inner");
}

TYPED_TEST(JsonDialectTest, RoundTripKeepsEveryStoredMember) {
    Sample record;
    record.coins = -5;
    record.sound = false;
    record.ratio = 0.125;
    record.name = "Игрок 玩家";
    record.mode = Mode::normal;
    record.days = {};
    // An empty pile inside the list must come back as an empty pile and not vanish, or the piles
    // after it would shift.
    record.piles = {{}, {51, 0}};
    record.lastDeal = std::vector<int>{4, 5};
    record.history = {Inner{1, "a"}, Inner{2, "b"}};
    record.notStored = 1;
    const Sample read = FromJsonText<TypeParam::value, Sample>(ToJsonText<TypeParam::value>(record));
    EXPECT_EQ(read.coins, -5);
    EXPECT_FALSE(read.sound);
    EXPECT_EQ(read.ratio, 0.125);
    EXPECT_EQ(read.name, "Игрок 玩家");
    EXPECT_EQ(read.mode, Mode::normal);
    EXPECT_TRUE(read.days.empty());
    EXPECT_EQ(read.piles, record.piles);
    EXPECT_EQ(read.lastDeal, record.lastDeal);
    ASSERT_EQ(read.history.size(), 2u);
    EXPECT_EQ(read.history[1].label, "b");
    // The 1 set above was never written, so the read record shows the constructor's 9.
    EXPECT_EQ(read.notStored, 9);
}

// For a plain vector null clears the default {1, 2}, unlike an absent member, which would keep it.
// For an optional list null means no value.
TYPED_TEST(JsonDialectTest, NullListReadsAsEmptyList) {
    const Sample read = FromJsonText<TypeParam::value, Sample>(R"({"days":null,"lastDeal":null})");
    EXPECT_TRUE(read.days.empty());
    EXPECT_FALSE(read.lastDeal.has_value());
}

TYPED_TEST(JsonDialectTest, TextThatDoesNotFitTheRecordIsAParseError) {
    // Broken syntax and wrong types end in the same exception. Numbers are not bent to fit: 1.5 is
    // not cut to 1, 3000000000 exceeds the 32-bit limit of 2147483647, and 1 does not count as a
    // bool. A bad value deep in a list or nested record fails the whole read.
    const char* texts[] = {
        "",
        "{",
        "[1,2]",
        R"({"coins":"many"})",
        R"({"coins":1.5})",
        R"({"coins":3000000000})",
        R"({"sound":1})",
        R"({"days":[1,"x"]})",
        R"({"inner":7})",
        R"({"history":[{"level":true}]})",
    };
    for (const char* text : texts) {
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's arguments.
        EXPECT_THROW((FromJsonText<TypeParam::value, Sample>(text)), RecordParseError) << text;
    }
}

// The message begins with the path to the bad value. List positions count from 0, so the second
// history entry is history[1].
TEST(JsonDialects, ParseErrorNamesTheMember) {
    try {
        FromJsonText<JsonDialect::General, Sample>(R"({"history":[{"level":1},{"level":"x"}]})");
        FAIL() << "no error";
    } catch (const RecordParseError& error) {
        EXPECT_STREQ(error.what(), "history[1].level: expected an integer");
    }
}

TEST(JsonDialects, GeneralTextIsCompactInDeclaredOrderWithNullForAMissingList) {
    EXPECT_EQ(ToJsonText<JsonDialect::General>(Sample{}),
              R"({"coins":100,"sound":true,"ratio":0.5,"name":"player","mode":1,"days":[1,2],)"
              R"("piles":[[1],[2,3]],"lastDeal":null,"inner":{"level":3,"label":"inner"},"history":[]})");
}

// Field writes an optional list without a value as [], where General writes null.
TEST(JsonDialects, FieldTextHasNoNull) {
    const std::string text = ToJsonText<JsonDialect::Field>(Sample{});
    EXPECT_NE(text.find(R"("lastDeal":[])"), std::string::npos) << text;
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
}

// JSON object keys are strings, so the int key 1 is written as "1" and turned back into a number
// on reading. A key such as "x" that is no number is a parse error.
TEST(JsonDialects, GeneralWritesDictionariesAsObjects) {
    const std::string text = ToJsonText<JsonDialect::General>(WithDictionary{});
    EXPECT_EQ(text, R"({"names":{"1":"a","2":"b"}})");
    const auto read = FromJsonText<JsonDialect::General, WithDictionary>(R"({"names":{"5":"e"}})");
    EXPECT_EQ(read.names, (std::map<int, std::string>{{5, "e"}}));
    EXPECT_THROW((FromJsonText<JsonDialect::General, WithDictionary>(R"({"names":{"x":"e"}})")),
                 RecordParseError);
}

TEST(JsonDialects, RecordsDeclaredFromOutside) {
    EXPECT_EQ(ToJsonText<JsonDialect::General>(Outside{}), R"({"a":1,"b":2})");
    EXPECT_EQ((FromJsonText<JsonDialect::Field, Outside>(R"({"b":5})").b), 5);
}

// The byte 0xff cannot occur in UTF-8. Callers learn of the failure from the empty text, not from
// an exception, in both dialects.
TEST(JsonDialects, RecordThatCannotBeWrittenGivesEmptyText) {
    Sample record;
    record.name = "bad \xff byte";
    EXPECT_EQ(ToJsonText<JsonDialect::General>(record), "");
    EXPECT_EQ(ToJsonText<JsonDialect::Field>(record), "");
}

}  // namespace
