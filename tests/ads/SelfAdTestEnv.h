#pragma once

#include <memory>
#include <string>

#include "ads/AdViews.h"
#include "ads/AssetDownloader.h"
#include "ads/SelfAd.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/services/url/UrlOpener.h"
#include "remoteconfig/ConfigTestEnv.h"
#include "support/HttpTestServer.h"
#include "ui/DialogLayer.h"
#include "ui/UiComponents.h"

// The shipped templates, a real HTTP client with an asset server on 127.0.0.1, the ad canvas,
// and a URL opener that records.
class SelfAdTestEnv : public ConfigTestEnv {
protected:
    SelfAdTestEnv() {
        UseShippedAssets();
        engine::GetServices().http = &http;
        ui::RegisterUiComponents();
        ads::RegisterAdViews();
        canvas = app->engine().CreateLayer("CanvasAd", 30);
        ui::SetDialogLayer(canvas);
        platform::UrlOpener::SetRecordOnly(true);
        platform::UrlOpener::ClearRecorded();
        ads::AssetDownloader::requestTimeoutSeconds = 0.3;
        ads::SelfAd::appPackageId = "com.vexa.klondike";
        WritePersistent("platform.json",
                        R"({"self_promotion": {"asset_server": ")" + server.Url("/") + R"("}})");
    }
    ~SelfAdTestEnv() override {
        data::Singletons::ResetForTests();
        app.reset();
        engine::GetServices().http = nullptr;
        ads::SelfAd::appPackageId.clear();
        ads::AssetDownloader::requestTimeoutSeconds = 20;
        platform::UrlOpener::ClearRecorded();
    }

    static std::string Png() { return std::string("\x89PNG\r\n\x1a\n", 8) + "picture"; }

    // Serves a campaign list and the pictures it names.
    void ServeList(const std::string& list) { server.Route("/remote_config/conf/normal.conf", 200, list); }
    void ServePicture(const std::string& path) { server.Route(path, 200, Png(), "image/png"); }

    // Starts the campaigns and waits until the queue is idle and the list parsed.
    void StartSelfAd(size_t campaigns) {
        ads::SelfAd::Instance()->Init("", "", "");
        ASSERT_TRUE(RunUntil([campaigns] {
            return ads::SelfAd::Instance()->selfAdUnitList.size() >= campaigns &&
                   !ads::AssetDownloader::Instance()->isRunning;
        }));
        app->StepFrames(5);
    }

    HttpTestServer server;
    platform::CurlHttpClient http;
    engine::Node* canvas = nullptr;
};
