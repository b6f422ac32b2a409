#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Resources.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/AnalyticsLines.h"
#include "platform/services/AppServices.h"
#include "platform/services/EngineRemoteSettings.h"
#include "remoteconfig/FirebaseReady.h"
#include "remoteconfig/VexaSdkSettings.h"
#include "support/TestEnv.h"

// TestEnv with its own packaged-resources and persistent folders, the app services usable, and
// a headless engine on a virtual clock.
class ConfigTestEnv : public TestEnv {
protected:
    ConfigTestEnv() {
        UseAssets(File("assets"));
        remoteconfig::VexaSdkSettings::ResetForTests();
        remoteconfig::SetFirebaseReady(true);
        platform::SetDependencyStatusForTests(std::nullopt);
        platform::EngineRemoteSettings::Instance().Load();
        app = std::make_unique<platform::HeadlessApp>();
    }

    ~ConfigTestEnv() override {
        app.reset();
        remoteconfig::VexaSdkSettings::ResetForTests();
        remoteconfig::SetFirebaseReady(false);
        engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, KLONDIKE_DATA_DIR, "."));
    }

    void UseAssets(const std::string& dir) {
        engine::SetResources(engine::Resources(dir, KLONDIKE_DATA_DIR, File("persistent")));
    }
    void UseShippedAssets() { UseAssets(KLONDIKE_ASSETS_DIR); }

    void WriteAsset(const std::string& name, const std::string& text) {
        ASSERT_TRUE(platform::WriteFileAtomic(File("assets/" + name), text));
    }
    void WritePersistent(const std::string& name, const std::string& text) {
        ASSERT_TRUE(platform::WriteFileAtomic(engine::GetResources().PersistentPath(name), text));
    }

    // Runs frames, giving real time to threads that answer, until `done`; false when it still
    // fails after ten seconds of real time, however loaded the machine. Callers assert it.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // The events a stand-in client wrote, oldest first, without their time stamps.
    static std::vector<nlohmann::json> ReadLines(const std::string& client) {
        std::vector<nlohmann::json> lines;
        const auto text = platform::ReadFile(platform::AnalyticsLinesPath(client));
        std::istringstream in(text.value_or(""));
        for (std::string line; std::getline(in, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            event.erase("time");
            lines.push_back(event);
        }
        return lines;
    }

    size_t LogIndex(const std::string& part) const {
        for (size_t i = 0; i < log.lines.size(); ++i) {
            if (log.lines[i].second.find(part) != std::string::npos) {
                return i;
            }
        }
        return log.lines.size();
    }

    std::unique_ptr<platform::HeadlessApp> app;
};
