/*
 * Pins down the text form of a deal by running it both ways: cards and deals are written out, then
 * lines are read back and compared by card order. Reading depends on the tokens alone, while the
 * bars that split a line into groups are judged separately by hasColumnGroups. Refused lines must
 * also leave a reason in the caller's error string.
 */
#include "solver/DealLine.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "solver/Random.h"

namespace solver {
namespace {

TEST(DealLine, FileSuitDigitsMapToCardCodes) {
    EXPECT_EQ(cardToken(0), "3-1");    // ace of spades
    EXPECT_EQ(cardToken(51), "0-13");  // king of diamonds
    // Codes run suit by suit, thirteen each, while the suit digit counts down: 24 is 1 * 13 + 11,
    // so suit 1 gives digit 3 - 1 = 2 and rank 11 + 1 = 12.
    EXPECT_EQ(cardToken(24), "2-12");  // queen of hearts
    EXPECT_EQ(cardToken(26), "1-1");   // ace of clubs
}

TEST(DealLine, FormatThenParseGivesTheSameOrderInColumnGroups) {
    Random random(5);
    for (int k = 0; k < 20; ++k) {
        Deal deal = randomDeal(random);
        std::string line = formatDealLine(deal);
        std::string error;
        auto parsed = parseDealLine(line, error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->order, deal.order);
        EXPECT_TRUE(hasColumnGroups(line));
    }
}

TEST(DealLine, GroupsCarryNoMeaningAndBlanksAreTrimmed) {
    std::string line = formatDealLine(fixtures::orderedDeal());
    std::string regrouped;
    for (char c : line)
        regrouped += c == '|' ? std::string("  ") : std::string(1, c);
    std::string error;
    auto parsed = parseDealLine(" \t" + regrouped + " |  | \r", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->order, fixtures::orderedDeal().order);
    EXPECT_FALSE(hasColumnGroups(regrouped));
}

TEST(DealLine, RefusesMalformedLinesWithAReason) {
    std::string good = formatDealLine(fixtures::orderedDeal());
    // Cutting at the last space drops exactly one token, leaving 51 valid cards.
    std::string withoutLast = good.substr(0, good.rfind(' '));
    struct Case {
        std::string line;
        std::string reason;
    };
    // A token put before the good line makes 53, yet the expected reason is the token's own fault,
    // not the count.
    const Case cases[] = {
        {"", "names 0 cards"},
        {withoutLast, "names 51 cards"},
        {"4-1 " + good, "bad card token '4-1'"},
        {"3-14 " + good, "bad card token '3-14'"},
        {"3-0 " + good, "bad card token '3-0'"},
        {"x-1 " + good, "bad card token 'x-1'"},
        {"31 " + good, "bad card token '31'"},
        {"3- " + good, "bad card token '3-'"},
        {"3-1 " + good, "appears twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseDealLine(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
    }
}

TEST(DealLine, ColumnGroupsNeedSevenColumnsOfRisingSizeThenTheStock) {
    std::string good = formatDealLine(fixtures::orderedDeal());
    std::string movedBar = good;
    size_t bar = movedBar.find('|');
    movedBar[bar] = ' ';
    // The bar trades places with the next space, so the first two columns hold two and one cards
    // instead of one and two.
    movedBar[movedBar.find(' ', bar + 1)] = '|';
    EXPECT_TRUE(hasColumnGroups(good));
    EXPECT_FALSE(hasColumnGroups(movedBar));
    EXPECT_FALSE(hasColumnGroups(good + "|"));
}

}  // namespace
}  // namespace solver
