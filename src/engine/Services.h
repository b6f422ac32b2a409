#pragma once

namespace engine {

class KeyValueStore;
class HttpClient;
class AudioPlayer;

// The process-wide services that code above the platform reaches. The app fills them at start;
// tests fill them with fresh instances per test.
struct Services {
    KeyValueStore* store = nullptr;
    HttpClient* http = nullptr;
    AudioPlayer* audio = nullptr;
};

Services& GetServices();

}  // namespace engine
