/*
 * Tests when the rating prompt is asked for and what its buttons lead to. The fixture feeds a
 * ready-made configuration to the shared AdConfig, and the tests then read the outcome from the
 * live RateController, its saved record, the host's call list and the recorded store links. A test
 * that needs a prompt interval must configure it before it counts wins, because the interval comes
 * from there. The controller and the preferences outlive a single step, so a test that repeats a
 * scenario in a loop puts their state back itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "PickerTestApp.h"
#include "adconfig/AdConfig.h"
#include "ads/SelfAd.h"
#include "data/VexaPlayerPrefs.h"
#include "dialogs/rating/RateController.h"
#include "dialogs/rating/UITipRate.h"
#include "engine/widgets/Toggle.h"

namespace {

using dialogs::RateController;
using dialogs::UITipRate;

// A remote configuration that is ready at once with the given "app_opts".
class ReadyProvider : public remoteconfig::RemoteConfigProvider {
public:
    explicit ReadyProvider(std::string appOpts) : appOpts_(std::move(appOpts)) {}
    bool Ready() override { return true; }
    std::string GetValue(const std::string& key) override { return key == "app_opts" ? appOpts_ : ""; }
    remoteconfig::RemoteMode GetMode() const override { return remoteconfig::RemoteMode::Engine; }

private:
    std::string appOpts_;
};

class RatingTest : public PickerTest {
protected:
    // The package id is a static that ends up in the store link, so the destructor clears it again
    // to keep it out of the next test.
    RatingTest() { ads::SelfAd::appPackageId = "org.example.klondike"; }
    ~RatingTest() override { ads::SelfAd::appPackageId.clear(); }

    void ConfigureAppOpts(const std::string& appOpts) {
        ads::AdConfig::Instance()->Init(
            std::vector<ads::AdConfig::Provider>{std::make_shared<ReadyProvider>(appOpts)});
        // Frames are run so that the configuration can take in the provider. A failed assert
        // leaves just this helper, and the calling test goes on.
        app.RunFor(0.2);
        ASSERT_TRUE(ads::AdConfig::Instance()->ready);
    }
    // The answers of `wins` won games in a row.
    std::vector<bool> Asks(int wins) {
        std::vector<bool> answers;
        for (int i = 0; i < wins; ++i) {
            // Asking is not a plain query: until the player has rated, the call itself adds one to
            // the saved count, so the number of calls matters.
            answers.push_back(RateController::Instance()->IsShowRate());
        }
        return answers;
    }
    // Reads the record back from the preferences instead of the controller, which proves that a
    // change was really saved. A record must exist by then.
    static dialogs::RateCtrlSaveDate Stored() {
        return data::VexaPlayerPrefs::LoadFromJson<dialogs::RateCtrlSaveDate>(RateController::kKey).value();
    }
    UITipRate* OpenPrompt() { return Open<UITipRate>("UITipRate"); }
};

// With an interval of 3 the first two asks raise the count to 1 and 2 and answer false; the third
// reaches 3 and answers true. Opening the prompt is enough to set the rated flag, with no star
// tapped, and later asks leave the count at 3.
TEST_F(RatingTest, ThePromptComesOnTheThirdWinOnlyAndAfterThatTheCounterStops) {
    ConfigureAppOpts("force_redirect=0;rate_pop=3");
    EXPECT_EQ(Asks(3), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Stored().askedRateTime, 3);

    OpenPrompt();
    EXPECT_TRUE(RateController::Instance()->rated());
    EXPECT_EQ(Asks(3), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Stored().askedRateTime, 3);
    EXPECT_TRUE(Stored().isRated);
}

TEST_F(RatingTest, WithoutAPositiveIntervalThePromptNeverComesButTheAsksAreCounted) {
    // Zero, no rate_pop at all and a negative number must behave alike. The state is renewed in
    // each round because six asks give a count of 6 only from a fresh start; carried over, the
    // second round would read 12.
    for (const std::string appOpts : {"rate_pop=0", "force_redirect=0", "rate_pop=-2"}) {
        data::Singletons::ResetForTests();
        ReopenStore();
        data::VexaPlayerPrefs::SaveString(RateController::kKey, "");
        ConfigureAppOpts(appOpts);
        EXPECT_EQ(Asks(6), std::vector<bool>(6, false)) << appOpts;
        EXPECT_EQ(Stored().askedRateTime, 6) << appOpts;
    }
}

TEST_F(RatingTest, BeforeTheConfigurationIsReadyTheAskIsCountedAndRefused) {
    // Nothing is configured here, yet the count still moves to 3, so wins made before the
    // configuration arrives are not lost.
    EXPECT_EQ(Asks(3), std::vector<bool>(3, false));
    EXPECT_EQ(Stored().askedRateTime, 3);
}

TEST_F(RatingTest, AMissingRecordIsNotSavedUntilTheFirstChange) {
    RateController::Instance();
    EXPECT_EQ(data::VexaPlayerPrefs::GetString(RateController::kKey), "");
    // False is already the value in a fresh record, but setting it still writes the whole record,
    // with the count at 0.
    RateController::Instance()->SetRated(false);
    EXPECT_EQ(data::VexaPlayerPrefs::GetString(RateController::kKey),
              R"({"askedRateTime":0,"isRated":false})");
}

TEST_F(RatingTest, StarsRecordTheRatingAndOnlyFiveOpenTheStorePage) {
    for (int stars = 1; stars <= 5; ++stars) {
        host.calls.clear();
        platform::UrlOpener::ClearRecorded();
        // Each round leaves the flag set, so it is put back to false; otherwise the check below
        // could pass on the previous round's result.
        RateController::Instance()->SetRated(false);
        UITipRate* prompt = OpenPrompt();
        // The reference is taken before the tap and turns false once the node is destroyed,
        // whereas the prompt pointer may not be used after that.
        const engine::Node::Ref promptNode = prompt->node()->GetRef();
        TapOn(Find(prompt, "Star" + std::to_string(stars)));
        app.RunFor(0.6);
        EXPECT_FALSE(promptNode) << stars << " stars close the prompt";
        EXPECT_TRUE(RateController::Instance()->rated());
        EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowDialog UITipWin anim"})) << stars;
        const std::vector<std::string> store =
            stars == 5 ? std::vector<std::string>{"market://details?id=org.example.klondike"}
                       : std::vector<std::string>{};
        EXPECT_EQ(platform::UrlOpener::Recorded(), store) << stars;
        app.Step();
    }
}

// The close button runs the click callback once and leads on to the same win dialog as a star
// does, but opens no store page.
TEST_F(RatingTest, ClosingWithoutStarsStillCountsAsRatedAndShowsTheWinDialog) {
    UITipRate* prompt = OpenPrompt();
    int clicked = 0;
    prompt->onClickCallback = [&] { ++clicked; };
    TapOn(Find(prompt, "mBtnClose"));
    app.RunFor(0.6);
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(Stored().isRated);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowDialog UITipWin anim"}));
    EXPECT_TRUE(platform::UrlOpener::Recorded().empty());
}

TEST_F(RatingTest, ALayoutWithFourStarsLeavesThemUnboundAndOnlyTheCloseButtonWorks) {
    nlohmann::json layout = {{"name", "UITipRate"},
                             {"components",
                              {{{"type", "UITipRate"},
                                {"closeButton", "mBtnClose"},
                                {"mStars", {"Star1", "Star2", "Star3", "Star4"}}}}},
                             {"children", nlohmann::json::array()}};
    for (int k = 1; k <= 4; ++k) {
        // The stars stand 100 apart, from -50 for the first to 250 for the fourth, and are 90
        // wide, so a tap on one cannot land on its neighbour.
        layout["children"].push_back({{"name", "Star" + std::to_string(k)},
                                      {"rect", {{"position", {-150 + 100 * k, 0}}, {"size", {90, 90}}}},
                                      {"components", {{{"type", "Image"}}, {{"type", "Toggle"}}}}});
    }
    layout["children"].push_back({{"name", "mBtnClose"},
                                  {"rect", {{"position", {0, -300}}, {"size", {200, 80}}}},
                                  {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}});
    engine::Node* root = engine::InstantiateJson(layout, floatLayer, "Prefabs/UITipRate");
    auto* prompt = root->GetComponent<UITipRate>();
    const engine::Node::Ref alive = root->GetRef();
    prompt->Show(true);
    app.RunFor(0.3);
    // Four stars are not enough for the prompt to bind them, so init stays false even though the
    // dialog is shown.
    EXPECT_FALSE(prompt->init);

    TapOn(Find(prompt, "Star4"));
    app.RunFor(0.3);
    EXPECT_TRUE(alive) << "a star of an unbound layout does nothing";
    EXPECT_TRUE(host.calls.empty());

    TapOn(Find(prompt, "mBtnClose"));
    app.RunFor(0.3);
    EXPECT_FALSE(alive);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowDialog UITipWin anim"}));
}

}  // namespace
