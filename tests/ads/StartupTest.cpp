/*
 * Runs the game's start-up through AdLogicManager, from settings, analytics and remote
 * configuration to consent, ads and notifications, and checks mostly by the log that the parts ran
 * in the right order. A test may first edit the remote values, then calls Configure to publish
 * them and write platform.json, then Start, and then waits for a log line, as the work goes on
 * over later frames. The remaining tests call single parts of the manager directly: the quit
 * dialogs, the upgrade prompt, the item factory and the ad break.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/AdAdmob.h"
#include "ads/AdLogicManager.h"
#include "ads/AdSdk.h"
#include "ads/SelfAdQuitDialog.h"
#include "ads/SelfAdTestEnv.h"
#include "ads/SelfAdWrapper.h"
#include "ads/VexaAdBreak.h"
#include "ads/VexaQuitWindow.h"
#include "consent/UmpManager.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "notify/FakeRemoteConfig.h"
#include "platform/adnet/AdNetClient.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "remoteconfig/FirebaseRemoteConfig.h"
#include "settings/DataSetting.h"
#include "settings/Language.h"
#include "ui/VexaCommonMsgDialog.h"

using ads::AdLogicManager;
using ads::AdSdk;

namespace {

const std::string kList = R"({"icon": ["ia.png,1,com.maker.a"],
  "app": [{"id": "com.maker.a", "url": "https://store.example/a", "portrait_pic": ["pa.png"]}]})";

// The game's whole start-up on the shipped templates and defaults: the remote configuration
// and the campaigns come from the test server, the ad network answers at once.
class StartupTest : public SelfAdTestEnv {
protected:
    // Notifications and the ad network are process-wide instances, so they are reset before the
    // test touches them.
    StartupTest() {
        platform::LocalNotifications::Instance().ResetForTests();
        platform::adnet::AdNetSettings net;
        net.initLatencySeconds = 0;
        net.loadLatencySeconds = 0;
        platform::adnet::AdNetClient::Instance().Reset(net);
        // Points the data folder at the test's own directory, so that a device list can be written
        // there, while the templates still come from the shipped assets.
        engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, File("data"), File("persistent")));
        // The blank line in the middle is deliberate: start-up keeps it as an empty entry, which
        // HeadlessStartUpRunsInOrder checks.
        EXPECT_TRUE(platform::WriteFileAtomic(File("data/test_devices.txt"), "DEVICE-A\n\nDEVICE-B"));
        // Begins with the shipped defaults, so a test changes just the keys it is about. Such a
        // change has to come before Configure, which takes a snapshot of the map.
        remoteConfig = remoteconfig::FirebaseRemoteConfig::LoadDefaults();
        ServeList(kList);
        ServePicture("/remote_config/icon/ia.png");
        ServePicture("/remote_config/pic/pa.png");
    }
    ~StartupTest() override {
        platform::LocalNotifications::Instance().ResetForTests();
        // This mode is a global that outlives the fixture, so it is set back to Engine for the
        // tests that follow.
        ads::REMOTECONFIG_MODE = remoteconfig::RemoteMode::Engine;
    }

    // platform.json for the stand-ins, and the remote configuration on the server.
    void Configure(const std::string& consentStatus) {
        nlohmann::json values = remoteConfig;
        server.Route("/config", 200, values.dump(), "application/json");
        // This replaces the platform.json written by the base fixture, so the asset server has to
        // be named again or the campaigns would have no address.
        nlohmann::json settings = {{"self_promotion", {{"asset_server", server.Url("/")}}},
                                   {"remote_config", {{"address", server.Url("/config")}}},
                                   {"consent", {{"status", consentStatus}}}};
        WritePersistent("platform.json", settings.dump());
    }

    // Sets start-up going and returns before it is done; the tests wait with Started or with a
    // condition of their own.
    void Start() {
        AdLogicManager::Instance()->InitWithCmpCheck(
            canvas,
            [] {
                return notify::VexaNotificationSetting{true, ""};
            },
            false, true, true);
    }

    bool Started() {
        return RunUntil([this] { return log.Contains("Init...NotificationManager Ready"); });
    }

    // Line indices of each part, in the order given; -1 for a missing part.
    std::vector<long> Order(const std::vector<std::string>& parts) const {
        std::vector<long> found;
        for (const std::string& part : parts) {
            const size_t at = LogIndex(part);
            // LogIndex gives the number of lines when nothing matches. That would look like a very
            // late position, so it is turned into -1 and a missing part can be told from a late
            // one.
            found.push_back(at == log.lines.size() ? -1 : static_cast<long>(at));
        }
        return found;
    }

    // Counts lines, so a line that holds the text twice still counts once.
    int Count(const std::string& part) const {
        int count = 0;
        for (const auto& line : log.lines) {
            count += line.second.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // The message box shown on the ad canvas, if any.
    ui::VexaCommonMsgDialog* OpenMessageBox() const {
        for (const auto& child : canvas->children()) {
            auto* box = child->GetComponent<ui::VexaCommonMsgDialog>();
            // A closed box may still hang on the canvas, hidden or marked as destroyed, and must
            // not be taken for an open one.
            if (box && !child->IsDestroyed() && child->activeSelf()) {
                return box;
            }
        }
        return nullptr;
    }

    std::map<std::string, std::string> remoteConfig;
};

// Checks the full sequence of log lines when no consent is needed, and then the state it leaves
// behind.
TEST_F(StartupTest, HeadlessStartUpRunsInOrder) {
    Configure("not_required");
    Start();
    // The second call must have no effect; the count of "InitSetting..." below shows that start-up
    // ran once.
    Start();
    ASSERT_TRUE(RunUntil([this] { return LogIndex("Init...NotificationManager Ready") < log.lines.size(); }));
    // Campaign downloads run beside the start-up sequence, so its last log line does not mean that
    // they are finished.
    ASSERT_TRUE(RunUntil([] {
        return !ads::AssetDownloader::Instance()->isRunning &&
               ads::SelfAd::Instance()->selfAdUnitList.size() == 1;
    }));

    const std::vector<long> order = Order(
        {"InitSetting...", "Setting, isDebugLogEnable", "InitExceptAd...",
         "Init...Firebase CheckAndFixDependenciesAsync...", "Init...Firebase IsFirebaseRady: True",
         "Init...InitAnalytics...", "Init...InitRemoteConfig...", "Init...AdConfig...",
         "Init...AdConfig, remoteConfig config ready. moed:Firebase", "Init...OnAdConfigReady ",
         "Init...CheckConsentInformation Start", "Init...CheckConsentInformation ByRemoteConfig result:0",
         "Init...AdSdk...", "Init...NotificationManager...", "Init...NotificationManager Ready"});
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_GE(order[i], 0) << i;
        if (i > 0) {
            // Strictly greater, so one log line cannot stand for two steps.
            EXPECT_GT(order[i], order[i - 1]) << i;
        }
    }
    EXPECT_EQ(Count("InitSetting..."), 1);
    AdLogicManager& manager = *AdLogicManager::Instance();
    EXPECT_TRUE(manager.FirebaseReady);
    EXPECT_TRUE(manager.adsInited);
    EXPECT_EQ(manager.GetAdMobTestDevices(), (std::vector<std::string>{"DEVICE-A", "", "DEVICE-B"}));
    // The ad core may finish its own initialisation after the notification line, so this is a
    // separate wait.
    ASSERT_TRUE(RunUntil([] { return AdSdk::Instance()->isAdInited; }));
    std::vector<std::string> items;
    for (const auto& [name, item] : AdSdk::Instance()->adList) {
        items.push_back(name);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"admob", "own"}));
    // Reminders and analytics reached their stand-ins' files.
    EXPECT_FALSE(platform::LocalNotifications::Instance().Scheduled().empty());
    EXPECT_FALSE(ReadLines("gameanalytics").empty());
    EXPECT_FALSE(ReadLines("firebase").empty());
}

// Start-up has to stop at the consent form and go on after the player's answer.
TEST_F(StartupTest, RequiredConsentHoldsTheAdLayerUntilTheFormIsAnswered) {
    remoteConfig["show_cmp"] = "true";
    Configure("required");
    Start();
    ASSERT_TRUE(RunUntil([this] { return canvas->FindDeep("VexaConsentForm(Clone)") != nullptr; }));
    // Two seconds give a start that does not wait for the answer time to happen, so the check
    // below means something.
    app->RunFor(2);
    EXPECT_FALSE(AdLogicManager::Instance()->adsInited);
    EXPECT_TRUE(log.Contains("Init...CheckConsentInformation Start canReqAds:False"));

    engine::BindComponent<engine::Button>(canvas->FindDeep("VexaConsentForm(Clone)"), "mBtnAgree")->Click();
    ASSERT_TRUE(Started());
    EXPECT_TRUE(log.Contains("Init...CheckConsentInformation ByRemoteConfig result:3"));
    EXPECT_TRUE(AdLogicManager::Instance()->adsInited);
}

// A stored consent state lets ads start at once, while the consent check is still running. When
// the check ends it reaches the same start a second time, and that must do nothing.
TEST_F(StartupTest, ConsentFromAnEarlierRunStartsAdsOnceFromBothHooks) {
    remoteConfig["show_cmp"] = "true";
    Configure("not_required");
    // Has to be on disk before Start, which reads it as the result of an earlier run.
    WritePersistent("consent.json", R"({"status": 1, "answered": false})");
    Start();
    ASSERT_TRUE(Started());
    // Started can return before the consent check has reported, so the second hook gets one more
    // second to run.
    app->RunFor(1);
    EXPECT_TRUE(log.Contains("Init...CheckConsentInformation Start canReqAds:True"));
    // Notifications begin before the check's result is logged, which shows that the first start
    // did not wait for it.
    EXPECT_LT(LogIndex("Init...NotificationManager..."),
              LogIndex("Init...CheckConsentInformation ByRemoteConfig result:1"));
    EXPECT_EQ(Count("Init...NotificationManager..."), 1);
    EXPECT_FALSE(log.Contains("AdSdk Already init ads!"));
}

// The manager picks between two dialogs: the one with a campaign picture if there is one for the
// screen's orientation, else the plain one.
TEST_F(StartupTest, QuitDialogs) {
    Configure("not_required");
    AdLogicManager& manager = *AdLogicManager::Instance();
    // Before start-up the request is simply dropped.
    manager.ShowQuit();
    EXPECT_FALSE(manager.IsQuitDialogActive());

    Start();
    ASSERT_TRUE(Started());
    // The campaign dialog needs its picture in the cache, so the quit request waits for the
    // downloads.
    ASSERT_TRUE(RunUntil([] {
        return !ads::AssetDownloader::Instance()->isRunning &&
               ads::SelfAd::Instance()->selfAdUnitList.size() == 1;
    }));
    app->StepFrames(5);

    // A campaign with a picture: the self-promotion quit dialog.
    manager.ShowQuit();
    app->RunFor(0.5);
    ASSERT_NE(manager.uiQuitDialog, nullptr);
    EXPECT_TRUE(manager.IsQuitDialogActive());
    EXPECT_TRUE(manager.uiQuitDialog->uiChild->activeSelf());
    EXPECT_FALSE(manager.CanShowQuit());
    // A click on the picture opens the campaign's link and also closes the dialog.
    manager.uiQuitDialog->uiAdImg->Click();
    app->RunFor(0.5);
    EXPECT_FALSE(manager.IsQuitDialogActive());
    EXPECT_EQ(platform::UrlOpener::Recorded(), std::vector<std::string>{"https://store.example/a"});

    // Landscape has no campaign pictures: the plain quit dialog, shown once however often asked.
    app->platform().SetScreenSize({1280, 720});
    manager.ShowQuit();
    app->RunFor(0.5);
    manager.ShowQuit();
    ASSERT_NE(manager.uiQuit, nullptr);
    EXPECT_TRUE(manager.IsQuitDialogActive());
    // The first node found by that name is the one the manager holds, so the repeated request did
    // not put another window in front of it.
    EXPECT_EQ(canvas->FindDeep("VexaQuitWindow(Clone)"), manager.uiQuit->node());
    manager.uiQuit->Cancel();
    app->RunFor(0.5);
    EXPECT_FALSE(manager.IsQuitDialogActive());
    EXPECT_TRUE(manager.CanShowQuit());
}

// The value of force_redirect decides the prompt: 3 gives one button, 2 gives two, and 1 or no
// value gives no prompt. The address may be percent-encoded, as in the first case, and is decoded
// before it is opened.
TEST_F(StartupTest, UpgradePromptByForceRedirect) {
    struct Case {
        std::string appOpts;
        // Zero means that no dialog may appear at all.
        size_t buttons;
        std::string opened;
    };
    const std::vector<Case> cases = {
        {"force_redirect=3;redirect_url=https%3A%2F%2Fstore.example%2Fnew", 1, "https://store.example/new"},
        {"force_redirect=3;redirect_url=", 1, ""},
        {"force_redirect=2;redirect_url=https://store.example/new", 2, "https://store.example/new"},
        {"force_redirect=2;redirect_url=file:///etc/passwd", 2, ""},
        {"force_redirect=1;redirect_url=https://store.example/new", 0, ""},
        {"redirect_url=https://store.example/new", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appOpts);
        // Each case needs a fresh configuration and manager. The URL recorder is cleared by its
        // own call.
        data::Singletons::ResetForTests();
        platform::UrlOpener::ClearRecorded();
        StartAdConfig({{"app_opts", c.appOpts}});
        app->Step();
        AdLogicManager::Instance()->ShowUpgradeDialog(canvas);
        app->RunFor(0.5);
        ui::VexaCommonMsgDialog* dialog = OpenMessageBox();
        if (c.buttons == 0) {
            EXPECT_EQ(dialog, nullptr);
            continue;
        }
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->buttons.size(), c.buttons);
        EXPECT_EQ(dialog->uiTitle->text(), "Upgrade");
        // The last button is the one that accepts; with two buttons the first is Cancel. It closes
        // the prompt even if there is no address that can be opened.
        dialog->buttons.back()->GetComponent<engine::Button>()->Click();
        app->RunFor(0.5);
        EXPECT_EQ(OpenMessageBox(), nullptr);
        EXPECT_EQ(platform::UrlOpener::Recorded(),
                  c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
    }
}

// Title, text and buttons must all follow the language, which is set before the dialog is built.
TEST_F(StartupTest, TheUpgradePromptSpeaksThePlayersLanguage) {
    settings::DataSetting::Instance()->SetLanguage(settings::Language::Russian);
    StartAdConfig({{"app_opts", "force_redirect=2;redirect_url=https://store.example/new"}});
    app->Step();
    AdLogicManager::Instance()->ShowUpgradeDialog(canvas);
    app->RunFor(0.5);
    ui::VexaCommonMsgDialog* dialog = OpenMessageBox();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->uiTitle->text(), "Обновление");
    EXPECT_EQ(dialog->uiContent->text(), "Доступна новая версия.\nОбновитесь прямо сейчас!");
    ASSERT_EQ(dialog->buttons.size(), 2u);
    // A button's caption is on a child node, so it is looked up there by name.
    const auto label = [](engine::Node* button) {
        return button->FindDeep("textLabel")->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(label(dialog->buttons[0]), "Отмена");
    EXPECT_EQ(label(dialog->buttons[1]), "ОК");
}

// Calls the factories without running start-up, so the test fills in the fields they read.
TEST_F(StartupTest, ItemFactoryAndAdBreak) {
    AdLogicManager& manager = *AdLogicManager::Instance();
    // Set before the items are made, because the factory hands the list to each AdMob item as it
    // creates it.
    manager.testDevices = {"DEVICE-A"};
    EXPECT_NE(std::dynamic_pointer_cast<ads::SelfAdWrapper>(manager.OnCreateAdItem("own")), nullptr);
    for (const std::string name : {"admob", "admob2", "admob3", "admobm"}) {
        const auto item = std::dynamic_pointer_cast<ads::AdAdmob>(manager.OnCreateAdItem(name));
        ASSERT_NE(item, nullptr) << name;
        // All four names pass the cast to AdAdmob, so the reported name is what shows that the
        // right kind was made.
        EXPECT_EQ(item->ToString(), name);
        EXPECT_EQ(item->testDeviceIds, std::vector<std::string>{"DEVICE-A"});
    }
    EXPECT_EQ(manager.OnCreateAdItem("unity"), nullptr);

    // The built-in ad break is attached to this canvas, as the parent check below shows.
    manager.canvasGo = canvas->GetRef();
    engine::Node* adBreak = manager.GetAdBreakItem();
    ASSERT_NE(adBreak, nullptr);
    EXPECT_NE(adBreak->GetComponent<ads::VexaAdBreak>(), nullptr);
    EXPECT_EQ(adBreak->parent(), canvas);
    engine::Node own("GameAdBreak");
    // A callback from the game takes precedence: its node is returned as it is, in place of the
    // built-in one.
    manager.adBreakItemCallback = [&own] { return &own; };
    EXPECT_EQ(manager.GetAdBreakItem(), &own);
}

}  // namespace
