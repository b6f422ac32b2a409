/*
 * Starts the ad core for a test against a network client with fixed settings and records what the
 * core reports. Params builds a parameter map, and StartCore takes it, makes the configuration
 * ready, starts the core and steps the app. Messages on the engine's bus then fill the event and
 * error lists, which the two Count overloads read.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "adconfig/AdConfig.h"
#include "adconfig/RemoteConfigMode.h"
#include "ads/AdAdmob.h"
#include "ads/AdAdmob2.h"
#include "ads/AdAdmobM.h"
#include "ads/AdSdk.h"
#include "adtypes/AdMessages.h"
#include "platform/adnet/AdNetClient.h"
#include "remoteconfig/ConfigTestEnv.h"

// A provider that is ready at once with the values the test gives.
class ReadyProvider : public remoteconfig::RemoteConfigProvider {
public:
    explicit ReadyProvider(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    bool Ready() override { return true; }
    std::string GetValue(const std::string& key) override {
        const auto found = values_.find(key);
        // A key the test did not give reads as an empty string, not as an error.
        return found != values_.end() ? found->second : "";
    }
    remoteconfig::RemoteMode GetMode() const override { return remoteconfig::RemoteMode::Engine; }

private:
    std::map<std::string, std::string> values_;
};

// The ad core over the local network: answers at once (still from the network's thread), every
// load filled, a 5-second countdown, the shipped templates, and an ad canvas.
class AdTestEnv : public ConfigTestEnv {
protected:
    AdTestEnv() {
        UseShippedAssets();
        ads::REMOTECONFIG_MODE = remoteconfig::RemoteMode::Engine;
        // The client is one instance for the whole process, so it is reset here and again in the
        // destructor; settings changed by one test do not reach the next.
        platform::adnet::AdNetClient::Instance().Reset(NetSettings());
        canvas = app->engine().CreateLayer("CanvasAd", 100);
        auto& bus = app->engine().bus();
        // The listeners are added before StartCore can run, so events sent during the core's own
        // start are recorded too.
        bus.AddListener(
            ads::AdMessages::MESSAGE_ADSDK_EVENT,
            std::function<void(std::string, ads::AdEvent)>([this](std::string name, ads::AdEvent event) {
                events.emplace_back(std::move(name), event);
                // Pushed together with the event, so entry i is the thread on which events[i] was
                // delivered.
                eventThreads.push_back(std::this_thread::get_id());
            }));
        bus.AddListener(
            ads::AdMessages::MESSAGE_ADSDK_ERROR_EVENT,
            std::function<void(ads::AdSdkError)>([this](ads::AdSdkError e) { errors.push_back(e); }));
    }

    ~AdTestEnv() override { platform::adnet::AdNetClient::Instance().Reset(NetSettings()); }

    static platform::adnet::AdNetSettings NetSettings() {
        platform::adnet::AdNetSettings s;
        s.initLatencySeconds = 0;
        s.loadLatencySeconds = 0;
        // Changes the formats already in the default map; a format missing there is not added.
        for (auto& [format, rate] : s.fillRate) {
            rate = 1;
        }
        s.seed = 7;
        return s;
    }

    // The ad configuration of a free game with one "admob" item, changed by `overrides`.
    static std::map<std::string, std::string> Params(std::map<std::string, std::string> overrides = {}) {
        std::map<std::string, std::string> values = {
            {"ad_provider", "admob=1"},
            {"ad_opts",
             "banner_on=1;full_on=1;rewardedvideo_on=1;rvfull_on=1;retry_times=2;retry_interval=5"},
            {"full_opts_extra", "times=3;video_menu=10"},
            {"admob_ids", "admob_b=unit-b;admob_f=unit-f;admob_v=unit-v;admob_rf=unit-rf"},
            {"banner_opts", "admob_b=1"},
            {"full_opts", "admob_f=1"},
            {"video_opts", "admob_v=1"},
            {"rfull_opts", "admob_rf=1"},
        };
        // An override replaces the whole value and is not merged into it: {"ad_opts",
        // "banner_on=1"} also drops full_on, retry_times and the rest of that string.
        for (auto& [key, value] : overrides) {
            values[key] = value;
        }
        return values;
    }

    void ConfigReady(std::map<std::string, std::string> values) {
        ads::AdConfig::Instance()->Init(
            std::vector<ads::AdConfig::Provider>{std::make_shared<ReadyProvider>(std::move(values))});
        app->Step();
    }

    // Static, so that its address can be passed to Init as the item factory. A name without a
    // class here gives null.
    static std::shared_ptr<ads::AdBase> MakeItem(const std::string& name) {
        if (name == "admob") {
            return std::make_shared<ads::AdAdmob>();
        }
        if (name == "admob2") {
            return std::make_shared<ads::AdAdmob2>();
        }
        if (name == "admobm") {
            return std::make_shared<ads::AdAdmobM>();
        }
        return nullptr;
    }

    // The core started over the configuration `values`, its items created.
    ads::AdSdk& StartCore(std::map<std::string, std::string> values) {
        // The configuration has to be ready before Init, because the core starts from its values.
        ConfigReady(std::move(values));
        ads::AdSdk& sdk = *ads::AdSdk::Instance();
        sdk.Init(canvas, &AdTestEnv::MakeItem, true);
        app->StepFrames(2);
        return sdk;
    }

    // Both the item name and the event must match; the default name is the single item that Params
    // configures.
    int Count(ads::AdEvent event, const std::string& item = "admob") const {
        int n = 0;
        for (const auto& [name, e] : events) {
            n += (name == item && e == event) ? 1 : 0;
        }
        return n;
    }
    int Count(ads::AdSdkError error) const {
        int n = 0;
        for (ads::AdSdkError e : errors) {
            n += e == error ? 1 : 0;
        }
        return n;
    }

    // The full-screen test advert on the ad canvas, or null.
    engine::Node* Overlay() const { return canvas->Find("TestAdFullScreen(Clone)"); }

    // Taps the centre of a node as a player would.
    void TapNode(const engine::Node& node) {
        // Taps at the node's place on the screen instead of calling its click handler, so the
        // input takes the path of a real touch.
        app->Tap(platform::HeadlessApp::ScreenPoint(node));
        app->StepFrames(2);
    }

    engine::Node* canvas = nullptr;
    std::vector<std::pair<std::string, ads::AdEvent>> events;
    std::vector<std::thread::id> eventThreads;
    std::vector<ads::AdSdkError> errors;
};
