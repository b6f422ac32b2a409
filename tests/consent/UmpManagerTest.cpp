/*
 * Runs the consent flow against a simulated consent service and checks the reported status, the
 * analytics events and what is kept between runs. A test writes the service's behaviour into
 * platform.json, sets the remote switches, starts the check and steps a few frames so that the
 * answers can arrive. Singletons are rebuilt to imitate a new start of the app while files stay on
 * disk. The consent package and its form presenter are shared by all tests, so the fixture clears
 * the presenter before and after each one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "analytics/AnalyticsManager.h"
#include "analytics/FirebaseAnalytics.h"
#include "consent/UIConsentForm.h"
#include "consent/UmpManager.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "notify/FakeRemoteConfig.h"
#include "platform/services/consent/ConsentPackage.h"
#include "platform/services/consent/DefaultPreferences.h"
#include "remoteconfig/ConfigTestEnv.h"

using consent::UmpManager;
using platform::ConsentPackage;

namespace {

class ConsentTest : public ConfigTestEnv {
protected:
    ConsentTest() {
        UseShippedAssets();
        ConsentPackage::Instance().SetPresenter(nullptr);
        NewRun();
    }
    ~ConsentTest() override { ConsentPackage::Instance().SetPresenter(nullptr); }

    // Fresh holders and analytics, as at the start of the app; the kept files stay.
    void NewRun() {
        // The old holders go first, so that the analytics back end is installed in the new manager
        // and not in the one being dropped.
        data::Singletons::ResetForTests();
        std::vector<std::unique_ptr<analytics::AnalyticsAbstract>> backEnds;
        backEnds.push_back(std::make_unique<analytics::FirebaseAnalytics>());
        analytics::AnalyticsManager::Instance()->Init(std::move(backEnds));
        results.clear();
        starts = 0;
    }

    // Takes the "consent" section as JSON text. The remote switches are sent as the strings "true"
    // and "false", and the step gives the app a frame with them before a check begins.
    void Configure(const std::string& consentSection, bool showCmp = true, bool cmpReset = false) {
        WritePersistent("platform.json", R"({"consent": )" + consentSection + "}");
        StartAdConfig({{"show_cmp", showCmp ? "true" : "false"}, {"cmp_reset", cmpReset ? "true" : "false"}});
        app->Step();
    }

    // Runs the consent check the way the start-up does, for a few frames.
    void Check() {
        UmpManager& ump = *UmpManager::Instance();
        ump.consentInfoStartCallback = [this] { ++starts; };
        ump.CheckConsentInformationByRemoteConfig([this](int status) { results.push_back(status); });
        app->StepFrames(5);
    }

    // "event:value" of each consent report, in order.
    static std::vector<std::string> ConsentEvents() {
        std::vector<std::string> events;
        for (const auto& line : ReadLines("firebase")) {
            // An event without parameters stays a bare name, such as "cmp_reset"; otherwise each
            // value is appended after a colon, as in "cmp_pop_show:update_fail".
            std::string text = line["event"];
            for (const auto& [name, value] : line["params"].items()) {
                text += ":" + value.get<std::string>();
            }
            events.push_back(text);
        }
        return events;
    }

    std::vector<int> results;
    int starts = 0;
};

TEST_F(ConsentTest, RemoteSwitchOffAnswersZeroAtOnceWithoutARequest) {
    Configure(R"({"status": "required"})", false);
    // Called directly instead of through Check, because the answer must be there before any frame
    // has run. The later frames show that no second answer follows.
    UmpManager::Instance()->CheckConsentInformationByRemoteConfig(
        [this](int status) { results.push_back(status); });
    EXPECT_EQ(results, std::vector<int>{0});
    app->StepFrames(5);
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_TRUE(ConsentEvents().empty());
    EXPECT_FALSE(platform::Exists(engine::GetResources().PersistentPath("consent.json")));
}

TEST_F(ConsentTest, StatusPaths) {
    struct Case {
        std::string section;
        // No value means that the callback must not be called at all within the stepped frames.
        std::optional<int> result;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {R"({"status": "not_required"})", 1, {"cmp_pop_show:not_request", "cmp_pop_status:not_request"}},
        {R"({"update_fails": true})", 0, {"cmp_pop_show:update_fail"}},
        {R"({"status": "unknown"})", std::nullopt, {}},
        {R"({"status": "required", "form_available": false})", 2, {}},
        {R"({"status": "required", "form_load_fails": true})", 2, {"cmp_pop_show:update_fail"}},
        // No place to show the form.
        {R"({"status": "required"})", 2, {"cmp_pop_show:show_fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // Events gather in a file that outlives a run, so it is removed to let each case compare
        // its own events alone. Reset likewise clears the state the shared package carries over
        // from the case before.
        platform::RemoveFile(platform::AnalyticsLinesPath("firebase"));
        ConsentPackage::Instance().Reset();
        NewRun();

        Configure(c.section);
        Check();
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(results, c.result ? std::vector<int>{*c.result} : std::vector<int>{});
        EXPECT_EQ(ConsentEvents(), c.events);
    }
}

TEST_F(ConsentTest, FormAnswerIsKeptBetweenRuns) {
    engine::Node* canvas = app->engine().CreateLayer("CanvasAd", 20);
    consent::InstallConsentForm(canvas);
    Configure(R"({"status": "required"})");
    // Nothing has been answered yet, so ads are not allowed. The same call after the restart below
    // gives true from the kept answer.
    EXPECT_FALSE(UmpManager::Instance()->CanRequestAds());
    Check();
    engine::Node* form = canvas->FindDeep("VexaConsentForm(Clone)");
    ASSERT_NE(form, nullptr);
    // The form is on screen but unanswered, so no status may be reported yet.
    EXPECT_TRUE(results.empty());
    auto* agree = engine::BindComponent<engine::Button>(form, "mBtnAgree");
    ASSERT_NE(agree, nullptr);
    agree->Click();
    // A second click on the form must not report a second status or event; the checks below expect
    // exactly one of each.
    agree->Click();
    app->StepFrames(3);
    EXPECT_EQ(results, std::vector<int>{3});
    EXPECT_EQ(ConsentEvents(),
              (std::vector<std::string>{"cmp_pop_show:show_success", "cmp_pop_status:obtained"}));
    EXPECT_EQ(platform::DefaultPreferences::GetString(ConsentPackage::kPurposeConsents, ""),
              ConsentPackage::kAllPurposes);

    // The next run may request ads before its update answers, and is not asked again.
    NewRun();
    EXPECT_TRUE(UmpManager::Instance()->CanRequestAds());
    Configure(R"({"status": "required"})");
    Check();
    EXPECT_EQ(results, std::vector<int>{3});
    // Also shows that the form answered in the first run has left the canvas.
    EXPECT_EQ(canvas->FindDeep("VexaConsentForm(Clone)"), nullptr);
}

TEST_F(ConsentTest, ObtainedConsentWithoutTheFirstPurposeIsRepairedOnlyWhenAllowed) {
    struct Case {
        std::string purposes;
        bool cmpReset;
        bool reset;
    };
    // The first character stands for the first purpose. "0111111111" and the empty string both
    // lack it and are reset when cmp_reset allows it, while "1011111111" has it and is left alone
    // even though a reset is allowed.
    const std::vector<Case> cases = {{"0111111111", true, true},
                                     {"", true, true},
                                     {"0111111111", false, false},
                                     {"1011111111", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purposes + (c.cmpReset ? " reset allowed" : ""));
        NewRun();
        // Puts the kept files into the state of an earlier run that ended with an answer; this has
        // to happen before the check reads them.
        WritePersistent("consent.json", R"({"status": 3, "answered": true})");
        platform::DefaultPreferences::SetString(ConsentPackage::kPurposeConsents, c.purposes);
        Configure(R"({"status": "required"})", true, c.cmpReset);
        Check();
        // The caller gets 3 even in the cases that are reset; the reset shows in the manager's
        // status afterwards.
        EXPECT_EQ(results, std::vector<int>{3});
        EXPECT_EQ(log.Contains("UmpManager Reset!"), c.reset);
        EXPECT_EQ(UmpManager::Instance()->GetConsentStatus(),
                  c.reset ? UmpManager::kUnknown : UmpManager::kObtained);
        // The log is shared by all cases, and a reset line left in it would make the next case
        // look reset.
        log.lines.clear();
    }
    const std::vector<std::string> events = ConsentEvents();
    // The event file is not removed between these cases, so it holds the resets of the whole
    // table: one from each of the first two rows.
    EXPECT_EQ(std::count(events.begin(), events.end(), "cmp_reset"), 2);
}

}  // namespace
