/*
 * Plays the game in a second process, kills that process without warning and checks that this one
 * restores the table from the store file both share. The parent polls the file until enough moves
 * are saved, kills the demo, reads the last record and then starts its own game from it. Piles,
 * faces, counters and draw mode are compared with that record and not with the demo's screen,
 * which cannot be seen from here.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "data/GameSaveData.h"
#include "game/GameFixture.h"
#include "settings/DataSetting.h"

namespace {

// The real binary plays a draw-three demo game into the test's store and is killed with SIGKILL
// at a random moment; the next start lays out the table it last saved.
class KillTest : public GameFixture {
protected:
    KillTest() : GameFixture({720, 1280}, false) {}

    pid_t StartDemo() {
        const pid_t pid = ::fork();
        // The child becomes the game at once. Code after the exec call is reached only if the
        // binary could not be started, and _exit then leaves without running the parent's exit
        // handlers in the child.
        if (pid == 0) {
            const std::string binary = std::string(KLONDIKE_BINARY_DIR) + "/klondike";
            const std::string folder = File("");
            ::execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", "1", "--persistent-dir",
                    folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    // The moves of the table saved in the store file, as another process sees it.
    int SavedMoves() {
        // The store and the singletons keep what they have read, so both are renewed to see what
        // the demo has written since. A record that is absent or incomplete counts as 0 moves,
        // which keeps the poll going.
        ReopenStore();
        data::Singletons::ResetForTests();
        const auto save =
            data::GameSaveData::Instance()->TryLoad<data::DataGamePlayingSave>("DataGamePlayingSave");
        return save && save->otherStatus.size() == 3 ? save->otherStatus[0] : 0;
    }
};

TEST_F(KillTest, AKilledGameComesBackWithItsPilesFacesCountersAndDrawMode) {
    // Set before the fork, since the demo takes its draw mode from the same store.
    settings::DataSetting::Instance()->SetGameCardNum(false);
    const pid_t demo = StartDemo();
    ASSERT_GT(demo, 0);
    // Up to a minute: the demo starts as slowly as the machine is loaded.
    for (int i = 0; i < 2400 && SavedMoves() < 12; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // After the twelfth move is seen, up to 150 ms more pass, so the kill can fall in a flight,
    // between moves or near a write.
    std::mt19937 random(std::random_device{}());
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 150)(random)));
    ASSERT_EQ(::kill(demo, SIGKILL), 0);
    int status = 0;
    ::waitpid(demo, &status, 0);
    // False if the demo had ended by itself, in which case the kill would have tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the demo was still playing when it was killed";

    ReopenStore();
    data::Singletons::ResetForTests();
    const data::DataGamePlayingSave saved =
        *data::GameSaveData::Instance()->TryLoad<data::DataGamePlayingSave>("DataGamePlayingSave");
    ASSERT_EQ(saved.savedCardListUC.size(), 13u);
    ASSERT_GE(saved.otherStatus[0], 12);
    EXPECT_FALSE(saved.isDrawOneCard);
    // Turned to draw-one, so that draw-three can come back only from the record.
    settings::DataSetting::Instance()->SetGameCardNum(true);
    Restart();
    LoadToGame();
    Settle();
    ASSERT_TRUE(game().isPlayingGame);
    size_t cards = 0;
    for (int uc = 0; uc <= rules::CardAnchor::PLAY_SLOT7_UC; ++uc) {
        // Piles and saved lists are numbered differently: stock and waste keep 0 and 1, the
        // columns are saved as lists 2 to 8, and the foundations, piles 2 to 5, as lists 9 to 12.
        const int list = uc <= 1 ? uc : uc >= rules::CardAnchor::PLAY_SLOT1_UC ? uc - 4 : uc + 7;
        const std::vector<int> codes =
            rules::DataSolitaireRule::GetUCInCard(rule().GetSlotByUC(uc)->cardList);
        EXPECT_EQ(std::vector<int32_t>(codes.begin(), codes.end()), saved.savedCardListUC[list])
            << "pile " << uc;
        cards += codes.size();
    }
    EXPECT_EQ(cards, 52u);
    for (int c = 0; c < 7; ++c) {
        std::vector<bool> faces;
        for (const table::UICard* card : rule().playSlot[c]->cardList) {
            faces.push_back(card->flip);
        }
        EXPECT_EQ(faces, saved.savedCardFlip[c]) << "column " << c + 1;
    }
    EXPECT_EQ(game().moveNum, saved.otherStatus[0]);
    EXPECT_EQ(game().timeNum, saved.otherStatus[1]);
    EXPECT_EQ(game().scoreNum, saved.otherStatus[2]);
    EXPECT_TRUE(game().isDraw3Card) << "the killed game drew three";
}

}  // namespace
