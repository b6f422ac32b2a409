#pragma once

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/store/SqliteStore.h"

namespace app {

// The process-wide services of a run: the store in the persistent folder, the HTTP client and
// the given audio player, published through engine::GetServices() while this object lives.
class AppServices {
public:
    AppServices(std::unique_ptr<platform::SqliteStore> store, std::unique_ptr<engine::AudioPlayer> audio);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    platform::CurlHttpClient& http() { return http_; }

private:
    std::unique_ptr<platform::SqliteStore> store_;
    platform::CurlHttpClient http_;
    std::unique_ptr<engine::AudioPlayer> audio_;
};

// The store file inside the persistent folder.
constexpr const char* kStoreFile = "prefs.db";

}  // namespace app
