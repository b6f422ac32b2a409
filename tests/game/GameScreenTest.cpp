/*
 * Drives the whole game screen through taps, keys, platform events and simulated time, then reads
 * the result from the screen's texts, the rule's piles and the saved record. The fixture brings
 * the app up to the game; a test then deals a game or lays a table written as text, acts, and lets
 * the animations settle before it looks. Restart followed by LoadToGame stands for a new run on
 * the same store, which is how saving and restoring are tested. The last tests change the screen's
 * size and check how the table is fitted to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdLogicManager.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "engine/Canvas.h"
#include "engine/KeyValueStore.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "engine/widgets/Button.h"
#include "game/GameFixture.h"
#include "game/GameNumbers.h"
#include "platform/adnet/AdNetClient.h"
#include "settings/DataSetting.h"
#include "ui/VexaView.h"

namespace {

// Starts each test with the game screen already loaded, so that a test needs to load again only
// after a Restart.
class GameScreen : public GameFixture {
protected:
    GameScreen() { LoadToGame(); }

    // The check ends only this helper when it fails, as gtest's fatal checks return from the
    // function they stand in; the test itself runs on.
    void NewGame() {
        DealNewGame();
        ASSERT_TRUE(game().isPlayingGame);
    }
    bool UndoEnabled() { return game().mBtnUndo->interactable(); }
};

TEST_F(GameScreen, TheClockStartsOnTheFirstTouchAndPausesForAHint) {
    NewGame();
    // Three seconds without a touch must leave the clock at zero; the tap on the stock below is
    // what starts it.
    app->RunFor(3);
    EXPECT_EQ(Text("textTime"), "00:00");
    TapCard(*rule().deckSlot->Peek());
    // The extra 0.05 seconds carries the run past the second tick, so the result does not hang on
    // a frame that falls just on the boundary.
    app->RunFor(2.05);
    EXPECT_EQ(Text("textTime"), "00:02");
    TapElement("mBtnHint");
    EXPECT_FALSE(game().isCounting);
    app->RunFor(3);
    EXPECT_EQ(game().timeNum, 2) << "a hint pauses the clock";
    Settle();
    // A tap on the waste card counts as a touch too. The clock stood at 2 and one more second
    // makes 3, so the pause neither lost the count nor added the waiting time.
    TapCard(*rule().drawSlot->Peek());
    app->RunFor(1.05);
    EXPECT_EQ(game().timeNum, 3) << "the next touch goes on from the same second";
}

TEST_F(GameScreen, TheClockStandsStillWhileTheGameIsInTheBackground) {
    NewGame();
    TapCard(*rule().deckSlot->Peek());
    app->RunFor(2.05);
    ASSERT_EQ(game().timeNum, 2);
    // The event is only queued here; the frames run next take it in. The 30 seconds after it would
    // show plainly in timeNum if the clock ran on.
    app->platform().Queue({engine::InputKind::Pause});
    app->RunFor(30);
    EXPECT_EQ(game().timeNum, 2) << "a minimised window does not count the time away";
    app->platform().Queue({engine::InputKind::Resume});
    app->RunFor(1.05);
    EXPECT_EQ(game().timeNum, 3) << "the clock goes on when the game comes back";

    // The hint has stopped the clock before the window goes away. Coming back must bring back the
    // state from before, not simply start the clock: two seconds after the resume it still reads
    // 3.
    TapElement("mBtnHint");
    Settle();
    app->platform().Queue({engine::InputKind::Pause});
    app->Step();
    app->platform().Queue({engine::InputKind::Resume});
    app->RunFor(2.05);
    EXPECT_EQ(game().timeNum, 3) << "a clock paused before stays paused until the next touch";
}

// Whatever covers the table stops the game's time, however it opened: the buttons of the game
// screen, the back key's quit question, a dialog the controller opens by itself. The next card
// touch starts the clock again.
TEST_F(GameScreen, EveryDialogOverTheTablePausesTheClock) {
    // Each entry opens one dialog by its own route, and the name tells in a failure message which
    // one it was.
    const std::vector<std::pair<std::string, std::function<void()>>> openers = {
        {"the quit question", [this] { app->Back(); }},
        {"the options", [this] { TapElement("mBtnOption"); }},
        {"the new-game dialog", [this] { TapElement("mBtnNewGame"); }},
        {"the calendar", [this] { TapElement("mBtnDaily"); }},
        {"the statistics", [this] { control().ShowTipStatistics(true); }},
    };
    NewGame();
    for (const auto& [name, open] : openers) {
        Settle();
        // Peek gives null for an empty stock, so the tap then goes to the waste card. Either touch
        // starts the clock, which the check below needs to be running before the dialog opens.
        TapCard(rule().deckSlot->Peek() ? *rule().deckSlot->Peek() : *rule().drawSlot->Peek());
        app->RunFor(1.05);
        ASSERT_TRUE(game().isCounting) << name;
        // The second is noted just before the dialog opens; after three more seconds it must be
        // unchanged.
        const int seconds = game().timeNum;
        open();
        app->RunFor(3);
        EXPECT_FALSE(game().isCounting) << name;
        EXPECT_EQ(game().timeNum, seconds) << name << " lets the time run on";
        // Closes whatever the opener put on either layer, so that the next one starts from an
        // uncovered table. Destroyed children may still be in the list and are passed over, as are
        // views that are not showing.
        for (engine::Node* layer : {control().canvasFloat, control().canvasAd}) {
            for (const auto& child : layer->children()) {
                auto* view = child->GetComponent<ui::VexaView>();
                if (view && !child->IsDestroyed() && view->IsShow()) {
                    view->Close(false);
                }
            }
        }
        app->RunFor(1);
    }
}

TEST_F(GameScreen, TheScoreIsClampedAtZeroAndUndoGivesBackTheWholeMove) {
    // The three of spades can leave its foundation for the red four, a move that costs points.
    Lay("f1: As 2s 3s\nc1: 4h\nstock: Kd");
    game().AddScore(1, true);
    ASSERT_EQ(Text("textScore"), "20");
    TapCard(Card("3s"));
    Settle();
    ASSERT_EQ(Pile("c1").Peek(), &Card("3s"));
    EXPECT_EQ(Text("textScore"), "0");
    EXPECT_EQ(Text("textMove"), "1");
    TapElement("mBtnUndo");
    Settle();
    // The move costs 40: 20 - 40 is clamped to 0 on the way down, but undo adds the full 40 to
    // that 0. The score therefore ends above the 20 it had before the move.
    EXPECT_EQ(Text("textScore"), "40") << "the score ends at 40, not 20";
    EXPECT_EQ(Text("textMove"), "0");
    EXPECT_FALSE(UndoEnabled());
}

TEST_F(GameScreen, AWandMoveCannotBeUndoneAndANoMoveWandIsKept) {
    // Three suits are complete and hearts have not begun. The ace of hearts lies face down under
    // the king, where no ordinary move reaches it, so the wand has just this one card to bring up.
    Lay("f1: As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks\n"
        "f3: Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc\n"
        "f4: Ad 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd\n"
        "c1: -2h -Ah Kh\n"
        "stock: 7h 3h Qh 5h 4h 6h 8h 9h Th Jh");
    // The count is read before the tap, since both later checks are relative to it: one wand is
    // spent by the move that works, and none by the one that fails.
    const int wands = data::DataGameUser::Instance()->GetDataGameUser().magicWand;
    ASSERT_GT(wands, 0);
    TapElement("mBtnMagicWand");
    EXPECT_TRUE(Element("mMask")->activeSelf()) << "the wand's flight holds the input";
    // Time for the wand's flight; the mask that blocks the input must be gone after it.
    app->RunFor(3);
    Settle();
    EXPECT_EQ(Pile("f2").Peek(), &Card("Ah"));
    EXPECT_EQ(game().moveNum, 1);
    EXPECT_EQ(game().scoreNum, 20);
    EXPECT_TRUE(game().isCounting) << "a wand move starts the clock";
    EXPECT_FALSE(UndoEnabled());
    EXPECT_FALSE(Element("mMask")->activeSelf());
    EXPECT_FALSE(Element("mMagicWand")->activeSelf());
    EXPECT_EQ(Text("mMagicWandCountText"), std::to_string(wands - 1));

    // The foundations are empty and there is no ace on this table, so the wand has nothing to put
    // up. It must show its notice and keep the count at wands - 1.
    Lay("c1: 5s\nc2: 9d\nstock: Kd");
    TapElement("mBtnMagicWand");
    EXPECT_TRUE(game().isShowingMagicFail);
    EXPECT_TRUE(Element("mMagicWandFail")->activeSelf());
    // The notice goes away by itself within two seconds, with no tap.
    app->RunFor(2);
    EXPECT_FALSE(Element("mMagicWandFail")->activeSelf());
    EXPECT_EQ(data::DataGameUser::Instance()->GetDataGameUser().magicWand, wands - 1) << "no wand spent";
}

// The real store, counting the writes of the playing record (each comes with its flush).
class CountingStore : public engine::KeyValueStore {
public:
    // Keeps only a reference, so the wrapped store must outlive this one.
    explicit CountingStore(engine::KeyValueStore& inner) : inner_(inner) {}
    int32_t GetInt(const std::string& k, int32_t d) const override { return inner_.GetInt(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override {
        return inner_.GetString(k, d);
    }
    bool HasKey(const std::string& k) const override { return inner_.HasKey(k); }
    void SetInt(const std::string& k, int32_t v) override { inner_.SetInt(k, v); }
    // Counts writes under the one key of the playing record; other keys, such as those of the
    // settings, pass through uncounted. The write still reaches the inner store, so Saved() can
    // read it back.
    void SetString(const std::string& k, const std::string& v) override {
        saves += k == "DataGamePlayingSave" ? 1 : 0;
        inner_.SetString(k, v);
    }
    void DeleteKey(const std::string& k) override { inner_.DeleteKey(k); }
    bool Flush() override { return inner_.Flush(); }
    int saves = 0;

private:
    engine::KeyValueStore& inner_;
};

TEST_F(GameScreen, TheTableIsSavedOnceEachMoveHasEnded) {
    NewGame();
    // The saved table has 13 lists: the stock, the waste, seven columns and four foundations.
    ASSERT_EQ(Saved().savedCardListUC.size(), 13u) << "the new deal replaced the saved table";
    CountingStore counting(store());
    // Put in only after the deal, so that the write made by the deal is not counted.
    engine::GetServices().store = &counting;
    TapCard(*rule().deckSlot->Peek());
    // The tap has changed the piles already, but a save now would record a move that has not
    // ended.
    EXPECT_EQ(counting.saves, 0) << "nothing is written while the card flies";
    Settle();
    EXPECT_EQ(counting.saves, 1);
    // The three counters are the moves, the seconds and the score, in this order.
    ASSERT_EQ(Saved().otherStatus.size(), 3u);
    EXPECT_EQ(Saved().otherStatus[0], 1);
    EXPECT_EQ(Saved().savedCardListUC[1].size(), 1u) << "the drawn card is on the saved waste";
    app->RunFor(3);
    EXPECT_EQ(counting.saves, 1) << "the clock alone writes nothing";
    TapElement("mBtnUndo");
    Settle();
    // Undo is a move of its own for saving: it writes once more, and the saved waste is empty
    // again.
    EXPECT_EQ(counting.saves, 2);
    EXPECT_TRUE(Saved().savedCardListUC[1].empty());
    // The counting store is a local of this test, so the services must point to the real one again
    // before it goes out of scope.
    engine::GetServices().store = &store();
}

TEST_F(GameScreen, AKilledGameComesBackAtItsLastFinishedMove) {
    // False chooses draw-three for the deal that follows.
    settings::DataSetting::Instance()->SetGameCardNum(false);
    NewGame();
    for (int i = 0; i < 3; ++i) {
        TapCard(*rule().deckSlot->Peek());
        Settle();
    }
    // The clock runs on for four seconds after the last save. The restored clock must show the
    // saved second, not the later one that was on the screen.
    app->RunFor(4.2);
    const std::vector<std::vector<int32_t>> piles = Saved().savedCardListUC;
    std::vector<bool> faces;
    // The saved pile lists hold card codes without their faces, so the faces are gathered
    // separately, column by column, for the comparison after the restart.
    for (const rules::UIPlaySlot* column : rule().playSlot) {
        for (const table::UICard* card : column->cardList) {
            faces.push_back(card->flip);
        }
    }
    ASSERT_EQ(game().moveNum, 3);
    // The setting is turned to draw-one before the restart, so a restored game that still draws
    // three can only have it from the saved record.
    settings::DataSetting::Instance()->SetGameCardNum(true);
    Restart();
    LoadToGame();
    Settle();
    ASSERT_TRUE(game().isPlayingGame);
    EXPECT_EQ(Saved().savedCardListUC, piles);
    // List 1 is the waste; this compares the cards really on the table, where the line above
    // compares only the record.
    EXPECT_EQ(rules::DataSolitaireRule::GetUCInCard(rule().drawSlot->cardList), piles[1]);
    std::vector<bool> restored;
    for (const rules::UIPlaySlot* column : rule().playSlot) {
        for (const table::UICard* card : column->cardList) {
            restored.push_back(card->flip);
        }
    }
    EXPECT_EQ(restored, faces);
    EXPECT_EQ(Text("textMove"), "3");
    EXPECT_EQ(Text("textTime"), game::ClockText(Saved().otherStatus[1])) << "the clock of the last move";
    EXPECT_TRUE(game().isDraw3Card) << "a restored draw-three game keeps drawing three";
    EXPECT_FALSE(UndoEnabled());
}

TEST_F(GameScreen, PausingDuringAutoCompleteOrAfterTheWinSavesNothing) {
    // Only the jack, queen and king of diamonds are left, in the order they go up, so
    // auto-complete can finish the game by itself.
    Lay("f1: As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks\n"
        "f2: Ah 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh\n"
        "f3: Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc\n"
        "f4: Ad 2d 3d 4d 5d 6d 7d 8d 9d Td\n"
        "c1: Kd Qd Jd");
    ASSERT_TRUE(game().AutoPlayButtonShown());
    TapElement("mBtnAutoPlay");
    const std::vector<std::vector<int32_t>> before = Saved().savedCardListUC;
    // List 2 is the first column, with its three cards still on it.
    ASSERT_EQ(before[2].size(), 3u) << "the table before auto-complete";
    // One frame puts auto-complete under way without letting it finish. The pause handlers are
    // then called directly, and the record must keep the table from before it began.
    app->Step();
    game().OnApplicationPause(true);
    control().OnApplicationPause(true);
    EXPECT_EQ(Saved().savedCardListUC, before);
    app->RunFor(3);
    Settle();
    ASSERT_TRUE(game().isWin);
    // The win empties the record, and the pause after it must not fill it again with the finished
    // table.
    EXPECT_TRUE(Saved().savedCardListUC.empty());
    control().OnApplicationPause(true);
    EXPECT_TRUE(Saved().savedCardListUC.empty()) << "a won game is never saved";
}

TEST_F(GameScreen, TheRestoreHappensOnlyAtTheFirstShowing) {
    NewGame();
    TapCard(*rule().deckSlot->Peek());
    Settle();
    Restart();
    LoadToGame();
    ASSERT_TRUE(game().isPlayingGame);
    // Ends the restored game by hand, so that the screen is without a game when it is shown a
    // second time in the same run.
    game().SetGameEnd();
    ASSERT_FALSE(game().isPlayingGame);
    game().Show(false);
    app->StepFrames(3);
    EXPECT_FALSE(game().isPlayingGame) << "a later showing does not restore";
}

// What the first showing of a run puts on the table, by what the last run left.
TEST_F(GameScreen, TheFirstShowingDealsAClassicGameWhenNothingIsSaved) {
    // play leaves the state of the last run behind and is empty for the newcomer; restored tells
    // whether the next run should bring that game back or deal a new one.
    struct Case {
        const char* lastRun;
        std::function<void()> play;
        bool restored;
    };
    // The cases run in this order on one store, so each starts from what the one before it left.
    const Case cases[] = {
        {"nothing: a newcomer's first start", nullptr, false},
        {"a won game",
         [this] {
             Lay("f1: As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks\n"
                 "f2: Ah 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh\n"
                 "f3: Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc\n"
                 "f4: Ad 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd\n"
                 "c1: Kd");
             // The king is the last card missing, so this one tap wins the game.
             TapElement("mBtnAutoPlay");
             app->RunFor(2);
             ASSERT_TRUE(game().isWin);
         },
         false},
        {"a saved table that is not a table",
         [] {
             data::DataGameUser* user = data::DataGameUser::Instance();
             // Two lists instead of 13: the record is not empty, yet it cannot be laid out, and
             // the start must deal a new game instead.
             user->GetDataGamePlayingSave().savedCardListUC = {{1, 2}, {3}};
             user->SaveGamePlaying();
         },
         false},
        {"a game in progress, in daily mode",
         [this] {
             // The mode is changed before the move, so the save made when the move ends carries
             // it. The restored game must be in daily mode, where a new deal would be in normal
             // mode.
             control().gameMode = rules::GameMode::daily;
             TapCard(*rule().deckSlot->Peek());
             Settle();
         },
         true},
    };
    for (const Case& c : cases) {
        // The newcomer's case has nothing to play and looks at the load made by the fixture
        // itself.
        if (c.play) {
            Settle();
            c.play();
            Restart();
            LoadToGame();
        }
        Settle();
        ASSERT_TRUE(game().isPlayingGame) << c.lastRun;
        if (c.restored) {
            EXPECT_EQ(game().moveNum, 1) << c.lastRun;
            EXPECT_EQ(control().gameMode, rules::GameMode::daily) << c.lastRun;
            // The checks below describe a fresh deal and do not fit a restored game with one move
            // made.
            continue;
        }
        EXPECT_EQ(control().gameMode, rules::GameMode::normal) << c.lastRun;
        EXPECT_EQ(Text("textModeName"), "Classic") << c.lastRun;
        EXPECT_EQ(Text("textMove"), "0") << c.lastRun;
        EXPECT_EQ(Text("textTime"), "00:00") << c.lastRun;
        // The columns hold 1 to 7 cards, 28 together, which leaves 52 - 28 = 24 for the stock. The
        // top card of each column must lie face up.
        for (size_t i = 0; i < rule().playSlot.size(); ++i) {
            ASSERT_EQ(rule().playSlot[i]->Count(), static_cast<int>(i) + 1) << c.lastRun;
            EXPECT_TRUE(rule().playSlot[i]->Peek()->flip) << c.lastRun;
        }
        EXPECT_EQ(rule().deckSlot->Count(), 24) << c.lastRun;
        EXPECT_EQ(Saved().savedCardListUC.size(), 13u)
            << "the deal is saved once it has landed: " << c.lastRun;
    }
    // Several games were dealt and left unfinished here; none of them may add to the count.
    EXPECT_EQ(data::DataStatistics::Instance()->PlayTimes(), 1) << "only the won game was counted";
}

TEST_F(GameScreen, KeysGoThroughTheButtons) {
    app->Key('n');
    PlayInNewGameDialog();
    ASSERT_TRUE(game().isPlayingGame);
    const int stock = rule().deckSlot->Count();
    // Space and D both draw a card, and Backspace and Z both undo. Two draws and two undos bring
    // the waste from 0 to 2 and back, with the move count at zero again.
    app->Key(' ');
    Settle();
    EXPECT_EQ(rule().deckSlot->Count(), stock - 1);
    app->Key('d');
    Settle();
    EXPECT_EQ(rule().drawSlot->Count(), 2);
    app->Key('\b');
    Settle();
    EXPECT_EQ(rule().drawSlot->Count(), 1);
    app->Key('z', true);
    Settle();
    EXPECT_EQ(rule().drawSlot->Count(), 0);
    EXPECT_EQ(game().moveNum, 0);
    // No auto-complete is possible this early in a game, so the key must do nothing.
    app->Key('a');
    app->Step();
    EXPECT_FALSE(game().isAutoPlay) << "A only while the auto-complete button shows";
    app->Key('h');
    app->Step();
    EXPECT_FALSE(game().canHint) << "the hint is showing";
}

TEST_F(GameScreen, TheBackKeyAsksForTheQuitDialogOnlyWithoutDialogs) {
    app->RunFor(2);  // the services come up
    app->Back();
    app->StepFrames(3);
    // The log line gives the lengths of both dialog lists; both are empty when the quit question
    // is asked.
    EXPECT_TRUE(log.Contains("uiList.Length 0 uiList2.Length 0"));
    EXPECT_TRUE(ads::AdLogicManager::Instance()->IsQuitDialogActive());
}

TEST_F(GameScreen, AFullScreenAdvertTakesTheKeysAndTheBackKeyClosesItOnceItMay) {
    NewGame();
    app->RunFor(12);  // the ad layer comes up once the ad configuration falls back to its defaults
    platform::adnet::AdPresenter* presenter = platform::adnet::AdNetClient::Instance().presenter();
    ASSERT_NE(presenter, nullptr);
    bool closed = false;
    platform::adnet::PresentationCallbacks callbacks;
    // The flag is set by the presenter's own callback, so it tells when the advert really closes
    // and not just when the key is pressed.
    callbacks.closed = [&closed] { closed = true; };
    // The advert is presented directly, so the test needs no loaded advert and does not wait for
    // the game to show one.
    ASSERT_TRUE(presenter->PresentFullScreen({}, callbacks));
    app->Step();
    const int stock = rule().deckSlot->Count();
    app->Key(' ');
    app->Back();
    app->StepFrames(3);
    EXPECT_EQ(rule().deckSlot->Count(), stock) << "no card is drawn under the advert";
    EXPECT_FALSE(ads::AdLogicManager::Instance()->IsQuitDialogActive()) << "no quit dialog over the advert";
    EXPECT_FALSE(closed) << "an interstitial stays until its countdown has run out";
    // Six more seconds outlast the countdown, after which the same key that did nothing before
    // closes the advert. That press must be used up by the advert and not open the quit dialog as
    // well.
    app->RunFor(6);
    app->Back();
    app->StepFrames(3);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ads::AdLogicManager::Instance()->IsQuitDialogActive());
    app->Back();
    app->StepFrames(3);
    EXPECT_TRUE(ads::AdLogicManager::Instance()->IsQuitDialogActive()) << "the next press reaches the game";
}

// The piles spread with the width up to 1.4 times the tall layout's, and grow up to 1.2 times:
// a landscape window keeps the table a centred block instead of reaching its edges.
TEST_F(GameScreen, TheScreenFitsItsShape) {
    struct Case {
        engine::Vec2 screen;
        bool matchWidth;
        float rate;
        float column7;
    };
    // The tall layout is 720 / 1280 = 0.5625 wide for its height. At 1536x2048 the ratio is 0.75,
    // 1.333 times that: column 7 moves out to 400, while the cards stop at 1.2. At 1600x1000 the
    // ratio is 2.84 times, so the spread stops at 1.4 and column 7 at 420. The narrower 1080x2400
    // fits the width instead and keeps both at 1.
    const Case cases[] = {{{720, 1280}, false, 1.0f, 300},
                          {{1080, 2400}, true, 1.0f, 300},
                          {{1080, 1920}, false, 1.0f, 300},
                          {{1200, 1920}, false, 1.1111111f, 300 * 1.1111111f},
                          {{1536, 2048}, false, 1.2f, 300 * (0.75f / 0.5625f)},
                          {{1600, 1000}, false, 1.2f, 420},
                          {{2048, 1536}, false, 1.2f, 420},
                          {{1920, 1080}, false, 1.2f, 420}};
    for (const Case& c : cases) {
        Restart(c.screen);
        LoadToGame();
        const std::string shape = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        EXPECT_EQ(control().isMatchWidth, c.matchWidth) << shape;
        EXPECT_FLOAT_EQ(control().Rate, c.rate) << shape;
        // The canvas expects 0 to fit the width and 1 to fit the height, so it must agree with the
        // controller's flag.
        const float match = control().canvas->GetComponent<engine::Canvas>()->matchWidthOrHeight;
        EXPECT_EQ(match, c.matchWidth ? 0.0f : 1.0f) << shape;
        EXPECT_FLOAT_EQ(game().playSlotParent[6]->position().x, c.column7) << shape;
        EXPECT_FLOAT_EQ(game().playSlotParent[0]->position().x, -c.column7) << shape << ": centred";
        EXPECT_FLOAT_EQ(game().deckSlotParent->position().x, c.column7)
            << shape << ": the stock over column 7";
        EXPECT_FLOAT_EQ(game().playSlotParent[6]->scale().x, c.rate) << shape;
        // The top bar and the buttons grow as the cards do, the bar still spanning the screen.
        const engine::Node* top = game().node()->Find("Top");
        const engine::Rect bar = top->LocalRect();
        const engine::Affine toScreen = top->LocalToScreen();
        EXPECT_FLOAT_EQ(top->scale().y, c.rate) << shape;
        // The bar's corners are taken through its whole transform to the screen, so its scale is
        // included: a bar that grew without its width being adapted would end past the edges.
        EXPECT_NEAR(toScreen.Apply({bar.x, bar.y}).x, 0, 0.5) << shape;
        EXPECT_NEAR(toScreen.Apply({bar.x + bar.w, bar.y}).x, c.screen.x, 0.5) << shape;
        EXPECT_FLOAT_EQ(game().node()->FindDeep("mBtnOption")->scale().x, c.rate) << shape;
    }
}

TEST_F(GameScreen, AResizeFitsTheTableAgain) {
    NewGame();
    app->platform().SetScreenSize({1536, 2048});
    app->StepFrames(3);
    EXPECT_FLOAT_EQ(control().Rate, 1.2f);
    // Cards have a scale of 1.06 of their own on top of the table's rate.
    EXPECT_FLOAT_EQ(rule().allCards[0]->node()->scale().x, 1.2f * 1.06f);
    const rules::UIPlaySlot& column = *rule().playSlot[6];
    EXPECT_EQ(column.Peek()->GetPosition().x, column.GetPosition().x) << "the cards follow their pile";
    // Going back to the first size must give the first values again, so nothing may build up from
    // one resize to the next.
    app->platform().SetScreenSize({720, 1280});
    app->StepFrames(3);
    EXPECT_FLOAT_EQ(control().Rate, 1.0f);
    EXPECT_FLOAT_EQ(game().playSlotParent[6]->position().x, 300);
    EXPECT_FLOAT_EQ(game().node()->Find("Top")->scale().y, 1.0f);
}

TEST_F(GameScreen, AWindowResizedToAndFroShowsTheSettledTableAtOnceWithEveryCardOnItsPile) {
    NewGame();
    // The third size repeats the first, so the table is fitted both to a new shape and to one it
    // has had before.
    for (const engine::Vec2 size :
         {engine::Vec2{1000, 600}, engine::Vec2{450, 1000}, engine::Vec2{1000, 600}}) {
        // The new size arrives with the events of the next frame, so the single step below both
        // learns of it and draws with it.
        app->platform().ResizeWithNextEvents(size);
        app->Step();
        // A copy, because the frames run after it replace the list last presented.
        const engine::DrawList first = app->platform().lastPresented();
        app->StepFrames(3);
        EXPECT_TRUE(first.commands == app->platform().lastPresented().commands)
            << size.x << "x" << size.y << ": the frame drawn with the resize is the settled one";
        for (const rules::UIPlaySlot* column : rule().playSlot) {
            // The first card of a column lies exactly on the pile's own position; the cards after
            // it are fanned out.
            EXPECT_EQ(column->cardList.front()->GetPosition(), column->GetPosition())
                << size.x << "x" << size.y << ": column " << column->uc;
        }
    }
}

}  // namespace
