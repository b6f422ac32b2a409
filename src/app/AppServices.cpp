/*
 * Publishes raw pointers to the services this object owns; the destructor body clears them before
 * the members they point to are destroyed.
 */
#include "app/AppServices.h"

#include "engine/Services.h"

namespace app {

AppServices::AppServices(std::unique_ptr<platform::SqliteStore> store,
                         std::unique_ptr<engine::AudioPlayer> audio)
    : store_(std::move(store)), audio_(std::move(audio)) {
    engine::Services& s = engine::GetServices();
    s.store = store_.get();
    s.http = &http_;
    s.audio = audio_.get();
}

AppServices::~AppServices() {
    engine::GetServices() = {};
}

}  // namespace app
