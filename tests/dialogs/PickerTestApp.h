/*
 * Sets up a small headless app in which dialogs can be opened and tapped without the real game
 * behind them. What a dialog asks of its host ends up as text in RecordingHost, effects are listed
 * by CountingAudio, and addresses are kept by UrlOpener. PickerTest connects these to the global
 * services in its constructor and disconnects them in its destructor. A test opens a view with
 * Open, reaches its nodes with Find, acts with TapOn, and then reads the records.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioComponents.h"
#include "audio/SoundManager.h"
#include "dialogs/DialogHost.h"
#include "dialogs/PickerComponents.h"
#include "engine/Audio.h"
#include "engine/Services.h"
#include "engine/template/Template.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/url/UrlOpener.h"
#include "settings/LocalizedText.h"
#include "support/TestEnv.h"
#include "ui/BackKey.h"
#include "ui/DialogLayer.h"
#include "ui/UiComponents.h"
#include "ui/VexaView.h"
#include "ui/ViewFactory.h"

// Stands in for the app controller and the game screen: answers as a test sets it and keeps
// every call, in order.
class RecordingHost : public dialogs::DialogHost {
public:
    // Tests compare the exact text, for example "ShowDialog UITipLanguage anim"; without the
    // animation the last word is missing.
    void ShowDialog(const std::string& name, bool playAni) override {
        calls.push_back(std::string("ShowDialog ") + name + (playAni ? " anim" : ""));
    }
    void SetEffectsEnabled(bool on) override {
        calls.push_back(std::string("Effects ") + (on ? "on" : "off"));
    }
    void SetMusicEnabled(bool on) override { calls.push_back(std::string("Music ") + (on ? "on" : "off")); }
    void SetThemeBg(int index) override { calls.push_back("SetThemeBg " + std::to_string(index)); }
    // The queries answer from the public fields and leave no entry in calls, so a test can compare
    // the full list however often a dialog asks.
    bool IsDraw3Card() const override { return draw3; }
    bool IsPlayingGame() const override { return playing; }
    bool IsLoadingShowing() const override { return loading; }
    void RefreshHandType() override { calls.push_back("RefreshHandType"); }
    void RefreshWinnable() override { calls.push_back("RefreshWinnable"); }
    void RefreshModeText() override { calls.push_back("RefreshModeText"); }
    void SetCardBackSkin() override { calls.push_back("SetCardBackSkin"); }
    void SetCardFrontSkin() override { calls.push_back("SetCardFrontSkin"); }
    void StartDailyGame() override { calls.push_back("StartDailyGame"); }
    bool IsVideoReady() const override { return videoReady; }
    // Only keeps the callback; the video counts as running until EndVideo is called. A second
    // request before that replaces the first callback.
    void ShowRewardedVideo(std::function<void(bool)> done) override {
        calls.push_back("ShowRewardedVideo");
        videoDone = std::move(done);
    }
    void ShowSmartInterstitial(int playedGames) override {
        calls.push_back("ShowSmartInterstitial " + std::to_string(playedGames));
    }
    // Ends the video on show: watched to the end, or closed early.
    void EndVideo(bool watched) {
        // The stored callback is emptied before it runs, so one that requests another video can
        // store its successor, and a further EndVideo with nothing on show does nothing.
        if (auto done = std::exchange(videoDone, nullptr)) {
            done(watched);
        }
    }

    // Matches whole entries, so a call with arguments must be given complete, such as "SetThemeBg
    // 5".
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<std::string> calls;
    bool draw3 = false;
    bool playing = false;
    bool loading = false;
    bool videoReady = false;
    std::function<void(bool)> videoDone;
};

// Counts the effects played, by name.
class CountingAudio : public engine::SilentAudioPlayer {
public:
    void PlayEffect(const std::string& name, float volume) override {
        SilentAudioPlayer::PlayEffect(name, volume);
        played.push_back(name);
    }
    int Clicks() const {
        return static_cast<int>(std::count_if(played.begin(), played.end(), [](const std::string& n) {
            // Looks for the name anywhere in the string, so a path or suffix around it still
            // counts as a click.
            return n.find("se_btnclick") != std::string::npos;
        }));
    }
    std::vector<std::string> played;
};

// A headless 720x1280 game with the main and floating layers, the dialogs' components known,
// the recording host set, effects counted and addresses recorded instead of opened.
class PickerTest : public TestEnv {
protected:
    // Component types are registered before any dialog is created, because templates refer to them
    // by name. Clearing the template cache keeps templates loaded by an earlier test out of this
    // one.
    PickerTest() {
        ui::RegisterUiComponents();
        audio::RegisterAudioComponents();
        settings::RegisterSettingsComponents();
        dialogs::RegisterPickerComponents();
        engine::ClearTemplateCache();
        ui::SetDialogLayer(floatLayer);
        ui::ListenForBackKey(app.engine());
        dialogs::SetDialogHost(&host);
        engine::GetServices().audio = &audio;
        platform::UrlOpener::SetRecordOnly(true);
        platform::UrlOpener::ClearRecorded();
        audio::SoundManager::Instance();
        app.Step();
    }
    // The host, the audio player and the floating layer belong to this fixture while the pointers
    // to them are global, so they are reset before the members go.
    ~PickerTest() override {
        dialogs::SetDialogHost(nullptr);
        ui::SetDialogLayer(nullptr);
        engine::GetServices().audio = nullptr;
        platform::UrlOpener::ClearRecorded();
    }

    // Opens the dialog of that template as the controller does and lets its hooks run.
    template <class T>
    T* Open(const std::string& name) {
        T* view = ui::CreateView<T>(floatLayer, name);
        view->Show(true);
        // Half a second of running time lets the opening animation finish before a test taps
        // anything.
        app.RunFor(0.5);
        return view;
    }
    void PressBack() {
        app.Back();
        app.Step();
    }
    engine::Node* Find(ui::VexaView* view, const std::string& name) { return view->node()->FindDeep(name); }
    // A missing node fails the test here, but the assertion only leaves this function; the lines
    // after the call still run.
    void TapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        app.Tap(platform::HeadlessApp::ScreenPoint(*node));
        app.Step();
    }

    // Declared before the layers because their initialisers call it; members are built in the
    // order in which they are declared.
    platform::HeadlessApp app;
    engine::Node* mainLayer = app.engine().CreateLayer("canvas", 1);
    engine::Node* floatLayer = app.engine().CreateLayer("canvasFloat", 2);
    RecordingHost host;
    CountingAudio audio;
};
