/*
 * Plays the rewarded video flow for a magic wand inside a running game, from the wand button to
 * the gift notice. Start sets how the simulated ad network fills videos and uses up the wands, and
 * Watch then opens the offer and accepts it. Start has to come first, since the wand button opens
 * the offer when no wand is left. The tests follow which notice is on screen, the stored wand
 * count and the text on the button.
 */
#include <gtest/gtest.h>

#include "DialogFlow.h"
#include "ads/TestAdFullScreen.h"
#include "data/DataGameUser.h"
#include "platform/adnet/AdNetClient.h"

namespace {

class RewardedWandTest : public DialogFlow {
protected:
    // A game on the table and no wand; `videos` says whether the network fills rewarded videos.
    // A game on the table and no wand left; `videos` says whether the network fills rewarded
    // videos.
    void Start(bool videos) {
        StartNearWin(3, 3);
        // The settings are copied, changed in one rate and handed back through Reset, so the
        // network's other settings stay as they were.
        platform::adnet::AdNetSettings net = platform::adnet::AdNetClient::Instance().settings();
        net.fillRate[platform::adnet::Format::Rewarded] = videos ? 1.0 : 0.0;
        platform::adnet::AdNetClient::Instance().Reset(net);
        UntilAdsReady(videos);
        // Wands are spent straight from the player's data, which does not touch the screen, so the
        // button text is refreshed by hand afterwards.
        while (data::DataGameUser::Instance()->UseMagicWand()) {
        }
        game().RefreshMagicWandText();
        ASSERT_EQ(Wands(), 0);
        ASSERT_EQ(AdOverlay(), nullptr);
    }

    // The wand button with no wand left opens the offer; watch its video.
    void Watch() {
        TapElement("mBtnMagicWand");
        app->RunFor(0.5);
        ASSERT_TRUE(Shown("UITipVideoAddMagicWand"));
        TapIn(Dialog("UITipVideoAddMagicWand"), "mBtnWatch");
        SettleNetwork();
    }
    // Gives null both when no ad covers the screen and when the overlay is not a full-screen test
    // ad.
    ads::TestAdFullScreen* Video() {
        engine::Node* overlay = AdOverlay();
        return overlay ? overlay->GetComponent<ads::TestAdFullScreen>() : nullptr;
    }
};

struct Viewing {
    const char* name;
    // How long the video runs before it is closed; the name becomes the suffix of the test's name.
    double secondsWatched;
};

class RewardedVideoTest : public RewardedWandTest, public testing::WithParamInterface<Viewing> {};

TEST_P(RewardedVideoTest, GrantsOneWandAndTheGiftWhoseClosingRefreshesTheCount) {
    Start(true);
    Watch();
    app->Step();
    EXPECT_TRUE(Shown("UITipVideoOpen"));
    ASSERT_NE(Video(), nullptr) << "the rewarded video is on screen";
    app->RunFor(GetParam().secondsWatched);
    // The ad counts its reward as earned after more than 5 seconds: 5.5 does and 1 does not. The
    // wand is given in both cases, so the grant depends on the closing and not on this flag.
    EXPECT_EQ(Video()->rewardEarned(), GetParam().secondsWatched > 5);
    Video()->BtnClose();
    SettleNetwork();
    app->RunFor(0.5);
    EXPECT_EQ(Wands(), 1);
    EXPECT_EQ(Dialog("UITipVideoOpen"), nullptr) << "the opening notice made way for the gift";
    EXPECT_EQ(Dialog("UITipVideoAddMagicWand"), nullptr);
    ASSERT_TRUE(Shown("UITipGetGift"));
    // The wand is already stored while the button still shows the plus sign; its text changes to 1
    // when the gift notice is claimed. Claiming adds no second wand.
    EXPECT_EQ(Text("mMagicWandCountText"), "+");

    PressBackKey();
    EXPECT_TRUE(Shown("UITipGetGift")) << "the gift notice ignores the back key";
    TapIn(Dialog("UITipGetGift"), "mBtnClaim");
    app->RunFor(0.5);
    EXPECT_EQ(Dialog("UITipGetGift"), nullptr);
    EXPECT_EQ(Text("mMagicWandCountText"), "1");
    EXPECT_EQ(Wands(), 1);
}

INSTANTIATE_TEST_SUITE_P(Viewings, RewardedVideoTest,
                         testing::Values(Viewing{"ToTheEnd", 5.5}, Viewing{"ClosedEarly", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a fill rate of 0 the accepted offer still closes, but the unavailable notice takes the
// place of the opening notice and the count stays at 0.
TEST_F(RewardedWandTest, WithNoVideoReadyTheUnavailableNoticeShowsAndNothingIsGiven) {
    Start(false);
    Watch();
    app->RunFor(1);
    EXPECT_EQ(Video(), nullptr);
    EXPECT_EQ(Dialog("UITipVideoAddMagicWand"), nullptr) << "the offer closed";
    EXPECT_TRUE(Shown("UITipVideoUnavailable"));
    EXPECT_FALSE(Shown("UITipVideoOpen"));
    TapIn(Dialog("UITipVideoUnavailable"), "mBtnOk");
    app->RunFor(0.5);
    EXPECT_EQ(Dialog("UITipVideoUnavailable"), nullptr);
    EXPECT_EQ(Wands(), 0);
    EXPECT_EQ(Text("mMagicWandCountText"), "+");
}

TEST_F(RewardedWandTest, CancelClosesTheOfferAndGivesNothing) {
    Start(true);
    TapElement("mBtnMagicWand");
    app->RunFor(0.5);
    TapIn(Dialog("UITipVideoAddMagicWand"), "mBtnCancel");
    app->RunFor(1);
    EXPECT_EQ(Dialog("UITipVideoAddMagicWand"), nullptr);
    EXPECT_EQ(Video(), nullptr);
    EXPECT_EQ(Wands(), 0);
}

}  // namespace
