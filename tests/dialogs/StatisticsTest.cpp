/*
 * Checks how the statistics record turns into the texts of the statistics dialog, and how a reset
 * changes both. The first tests call the text function directly on hand-made records. The dialog
 * test saves such a record, restarts the game so that it is loaded, and compares the texts on
 * screen with the output of the same function. The exact wording is thus pinned once, and the
 * dialog test needs to prove only that the dialog shows it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DialogFlow.h"
#include "data/DataStatistics.h"
#include "dialogs/StatisticsTexts.h"
#include "dialogs/UITipStatistics.h"
#include "engine/widgets/ScrollRect.h"

namespace {

using Texts = std::map<std::string, std::string>;

// Comparing as a map makes the order of the texts irrelevant. A name given twice would keep just
// one of its texts.
Texts AsMap(const std::vector<std::pair<std::string, std::string>>& texts) {
    return Texts(texts.begin(), texts.end());
}

// Draw one: 8 games, 1 won, best 95 moves in 65 seconds for 4210; draw three: 3 games, none won.
data::DataStatisticsSave Prepared() {
    data::DataStatisticsSave s;
    s.Allplaytimes = 11;
    s.Allwintimes = 1;
    s.AllwinSteaktimes = 1;
    // The ratios are entered already cut to two decimals: 1 of 11 is 0.0909 and goes in as 0.09,
    // and 1 of 8 is 0.125 and goes in as 0.12.
    s.Allwinratio = 0.09;
    s.Allbestmoves = 95;
    s.Allbesttimes = 65;
    s.Allbestscore = 4210;
    s.Allcumulativescore = 4210;
    s.Mode1playtimes = 8;
    s.Mode1wintimes = 1;
    s.Mode1winSteaktimes = 1;
    s.Mode1winratio = 0.12;
    s.Mode1bestmoves = 95;
    s.Mode1besttimes = 65;
    s.Mode1bestscore = 4210;
    s.Mode1cumulativescore = 4210;
    s.Mode2playtimes = 3;
    // The best values of this mode are left at their defaults, which is what brings out the marks
    // for no best yet.
    s.Mode2winratio = 0;
    return s;
}

// Eight texts for each of three groups. A best time of 65 seconds reads 01:05. In the mode without
// a win the best values show dashes, while its wins, streak and cumulative score show a plain 0.
TEST(StatisticsTexts, TheTwentyFourTextsWithTheMarksOfNoBestYet) {
    const Texts texts = AsMap(dialogs::StatisticsTexts(Prepared()));
    const Texts expected = {
        {"AllGamePlayed", "11"},    {"AllGameWon", "1"},
        {"AllWinStreak", "1"},      {"AllWinRatio", "9%"},
        {"AllBestMoves", "95"},     {"AllBestTime", "01:05"},
        {"AllBestScore", "4210"},   {"AllCumulativeScore", "4210"},
        {"Mode1GamePlayed", "8"},   {"Mode1GameWon", "1"},
        {"Mode1WinStreak", "1"},    {"Mode1WinRatio", "12%"},
        {"Mode1BestMoves", "95"},   {"Mode1BestTime", "01:05"},
        {"Mode1BestScore", "4210"}, {"Mode1CumulativeScore", "4210"},
        {"Mode2GamePlayed", "3"},   {"Mode2GameWon", "0"},
        {"Mode2WinStreak", "0"},    {"Mode2WinRatio", "0%"},
        {"Mode2BestMoves", "---"},  {"Mode2BestTime", "--:--"},
        {"Mode2BestScore", "---"},  {"Mode2CumulativeScore", "0"},
    };
    EXPECT_EQ(texts, expected);
}

TEST(StatisticsTexts, RatesShowAsWholePercents) {
    data::DataStatisticsSave s;
    // 0.57 and 0.29 are the telling cases: times 100 they come out in binary just below 57 and 29,
    // so plain cutting would show 56% and 28%.
    for (const auto& [ratio, text] : std::map<double, std::string>{
             {0.38, "38%"}, {0.33, "33%"}, {1, "100%"}, {0.57, "57%"}, {0.29, "29%"}}) {
        s.Allwinratio = ratio;
        EXPECT_EQ(AsMap(dialogs::StatisticsTexts(s)).at("AllWinRatio"), text) << ratio;
    }
}

class StatisticsDialogTest : public DialogFlow {
protected:
    dialogs::UITipStatistics* Statistics() {
        return dynamic_cast<dialogs::UITipStatistics*>(Dialog("UITipStatistics"));
    }
    Texts Shown24() {
        Texts out;
        for (const auto& [name, text] : Statistics()->texts) {
            // A text that was not bound shows up as a readable difference in the comparison
            // instead of a crash. The dialog must be open when this is called.
            out[name] = text ? text->text() : "<missing>";
        }
        return out;
    }
};

TEST_F(StatisticsDialogTest, AResetThroughTheConfirmationKeepsTheLifetimeCountsAndRefreshesTheTexts) {
    data::DataStatisticsSave prepared = Prepared();
    // The lifetime counts are given values unlike the 11 games and 1 win above, so the checks
    // after the reset can tell the two apart.
    prepared.playtimes = 14;
    prepared.wintimes = 9;
    data::GameSaveData::Instance()->Save("DataStatistics", prepared);
    // The record was written to the store behind the running game's back; the restart makes the
    // game load it.
    Restart();
    LoadToGame();

    control().ShowTipStatistics(true);
    app->Step();
    ASSERT_NE(Statistics(), nullptr);
    EXPECT_FALSE(Statistics()->mScrollView->vertical) << "held still while the panel slides in";
    app->RunFor(1);
    EXPECT_TRUE(Statistics()->mScrollView->vertical);
    EXPECT_FLOAT_EQ(Statistics()->mScrollView->verticalNormalizedPosition(), 1);
    EXPECT_EQ(Shown24(), AsMap(dialogs::StatisticsTexts(prepared)));

    TapIn(Statistics(), "mBtnReset");
    app->RunFor(0.5);
    ASSERT_TRUE(Shown("UITipStatisticsSure"));
    TapIn(Dialog("UITipStatisticsSure"), "mBtnCancel");
    app->RunFor(0.5);
    EXPECT_EQ(Dialog("UITipStatisticsSure"), nullptr);
    EXPECT_EQ(Shown24().at("AllGamePlayed"), "11") << "cancel resets nothing";

    TapIn(Statistics(), "mBtnReset");
    app->RunFor(0.5);
    TapIn(Dialog("UITipStatisticsSure"), "mBtnReset");
    app->RunFor(0.5);
    EXPECT_EQ(Dialog("UITipStatisticsSure"), nullptr);
    const data::DataStatistics& stats = *data::DataStatistics::Instance();
    // The reset clears the displayed record but leaves these two counts, and the dialog below it
    // stays open with fresh texts.
    EXPECT_EQ(stats.PlayTimes(), 14);
    EXPECT_EQ(stats.WinTimes(), 9);
    EXPECT_EQ(Shown24(), AsMap(dialogs::StatisticsTexts({}))) << "the open dialog shows the reset record";
    EXPECT_EQ(Shown24().at("Mode1BestTime"), "--:--");
    EXPECT_TRUE(Shown("UITipStatistics"));
}

}  // namespace
