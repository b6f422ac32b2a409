/*
 * Moves configuration values through three maps: defaults set by the caller, values fetched or
 * loaded from disk, and active values. A fetch replaces only the fetched map, so lookups change no
 * earlier than the next Activate, which copies that map over the active one. Values loaded at
 * construction need an Activate too. Callbacks are put off to a later frame and hold a weak
 * pointer to alive_, so they are dropped once the client is gone.
 */
#include "platform/services/RemoteConfigClient.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/OutsideJson.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "platform/files/Files.h"
#include "platform/services/MainLoop.h"
#include "platform/services/PlatformSettings.h"
#include "platform/services/RemoteConfigAnswer.h"

namespace platform {
namespace {

// How long one fetch may take before it counts as failed.
constexpr double kFetchTimeoutSeconds = 30.0;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Now().time_since_epoch()).count();
}

std::string FetchedPath() {
    return engine::GetResources().PersistentPath("remote_config/fetched.json");
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool ConfigValue::BooleanValue() const {
    // The text is lowered but not trimmed, so "TRUE" is true while " true" is false.
    static const std::set<std::string> truths = {"1", "true", "t", "yes", "y", "on"};
    return truths.count(Lower(text)) > 0;
}

double ConfigValue::DoubleValue() const {
    // stod throws when no number starts the text or the number is out of range; both count as 0.
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        // stod stops at the first character it cannot use. "12 " leaves only a blank and gives 12,
        // while "12px" leaves "px" and gives 0.
        const bool restBlank = std::all_of(text.begin() + static_cast<long>(used), text.end(),
                                           [](unsigned char c) { return std::isspace(c) != 0; });
        return restBlank ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

RemoteConfigClient::RemoteConfigClient(std::string address) : address_(std::move(address)) {
    LoadFetched();
}

// Destroying the alive_ member is what makes the weak pointers in waiting callbacks expire.
RemoteConfigClient::~RemoteConfigClient() {
    *alive_ = false;
}

std::unique_ptr<RemoteConfigClient> RemoteConfigClient::FromPlatformSettings() {
    const nlohmann::json section = PlatformSection("remote_config", {{"address", ""}});
    const auto found = section.find("address");
    const std::string address = found != section.end() && found->is_string() ? found->get<std::string>() : "";
    return std::make_unique<RemoteConfigClient>(address);
}

void RemoteConfigClient::SetDefaults(std::map<std::string, std::string> defaults,
                                     std::function<void()> done) {
    defaults_ = std::move(defaults);
    std::weak_ptr<bool> alive = alive_;
    RunNextFrame([alive, done = std::move(done)] {
        if (!alive.expired() && done) {
            done();
        }
    });
}

void RemoteConfigClient::Fetch(double cacheSeconds, std::function<void(TaskOutcome)> done) {
    // The age is compared in milliseconds: with cacheSeconds 3600, values fetched ten minutes ago
    // (600000 < 3600000) are answered from memory. With 0, an age of zero or more is not below the
    // limit, so a request is made.
    if (hasFetched_ && info_.fetchTimeMs > 0 &&
        static_cast<double>(NowMs() - info_.fetchTimeMs) < cacheSeconds * 1000.0) {
        // The fetch time stays as it was, so answering from the cache does not extend its
        // lifetime.
        Finish(true, std::move(done));
        return;
    }
    engine::HttpClient* http = engine::GetServices().http;
    // Tested after the cache, so values that are still fresh are answered even without an address
    // or an HTTP client.
    if (address_.empty() || !http) {
        Finish(false, std::move(done));
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // Shared between the response handler and the polling condition, since both may outlive this
    // call. The handler sets it before anything else, so polling can end even when the client is
    // gone.
    auto finished = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    // The handler holds a plain this, so it must test alive before it touches a member.
    auto arrived = [this, alive, finished, done = std::move(done)](const engine::HttpResponse& response) {
        *finished = true;
        if (alive.expired()) {
            return;
        }
        if (!response.ok) {
            engine::LogWarning("remote config fetch from " + address_ + " failed: status " +
                               std::to_string(response.status) + " " + response.error);
            Finish(false, done);
            return;
        }
        // The answer is parsed on another thread. The future is held through a shared pointer
        // because it can only be moved, while std::function needs captures that can be copied.
        auto reading = std::make_shared<std::future<RemoteConfigAnswer>>(
            std::async(std::launch::async, ReadRemoteConfigAnswer, response.Text()));
        // A wait of zero seconds only asks for the state, so the main loop does not block on the
        // parsing.
        RunWhenReady(
            [reading] { return reading->wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            [this, alive, reading, done] {
                // The future is ready here, so get does not wait; it may be called only once.
                RemoteConfigAnswer answer = reading->get();
                if (alive.expired()) {
                    return;
                }
                if (!answer.refused.empty()) {
                    engine::LogWarning("remote config fetch from " + address_ + " failed: " + answer.refused);
                    Finish(false, done);
                    return;
                }
                // Only an accepted answer gets this far; after a failure the earlier values and
                // their time remain. The map is replaced whole, so a key missing from the new
                // answer disappears with the next activation.
                fetched_ = std::move(answer.values);
                hasFetched_ = true;
                // Set before SaveFetched, which writes this time beside the values.
                info_.fetchTimeMs = NowMs();
                SaveFetched();
                Finish(true, done);
            });
    };
    http->Get(address_, std::move(arrived), kFetchTimeoutSeconds, kMaxRemoteConfigAnswerBytes);
    // The condition holds as soon as the handler starts; the parsing is waited for separately by
    // RunWhenReady.
    PollHttpUntil([finished] { return *finished; });
}

// The status changes at once and the callback follows next frame, so Info already shows the
// outcome when done runs, unless another fetch has started in between.
void RemoteConfigClient::Finish(bool success, std::function<void(TaskOutcome)> done) {
    info_.lastFetchStatus = success ? LastFetchStatus::Success : LastFetchStatus::Failure;
    info_.lastFetchFailureReason = success ? FetchFailureReason::Invalid : FetchFailureReason::Error;
    std::weak_ptr<bool> alive = alive_;
    RunNextFrame([alive, success, done = std::move(done)] {
        if (!alive.expired() && done) {
            done(success ? TaskOutcome::Completed : TaskOutcome::Faulted);
        }
    });
}

void RemoteConfigClient::Activate(std::function<void(bool)> done) {
    // Compared before the copy below makes both maps equal. A second Activate without new values
    // therefore reports false.
    const bool activated = hasFetched_ && active_ != fetched_;
    if (hasFetched_) {
        active_ = fetched_;
    }
    std::weak_ptr<bool> alive = alive_;
    RunNextFrame([alive, activated, done = std::move(done)] {
        if (!alive.expired() && done) {
            done(activated);
        }
    });
}

std::vector<std::string> RemoteConfigClient::Keys() const {
    // The set merges keys present in both maps and gives the sorted order.
    std::set<std::string> keys;
    for (const auto& entry : defaults_) {
        keys.insert(entry.first);
    }
    for (const auto& entry : active_) {
        keys.insert(entry.first);
    }
    return {keys.begin(), keys.end()};
}

ConfigValue RemoteConfigClient::GetValue(const std::string& key) const {
    // Presence decides, not content: an active value with empty text still hides the default.
    if (const auto found = active_.find(key); found != active_.end()) {
        return {found->second};
    }
    if (const auto found = defaults_.find(key); found != defaults_.end()) {
        return {found->second};
    }
    return {};
}

void RemoteConfigClient::SaveFetched() const {
    const nlohmann::json record = {{"fetch_time_ms", info_.fetchTimeMs}, {"values", fetched_}};
    // A failed write costs only the copy for later runs; the values in memory stay usable.
    if (!WriteFileAtomic(FetchedPath(), record.dump() + "\n")) {
        engine::LogWarning("remote config: could not keep the fetched values in " + FetchedPath());
    }
}

void RemoteConfigClient::LoadFetched() {
    const auto text = ReadFile(FetchedPath());
    if (!text) {
        return;
    }
    const nlohmann::json record = engine::ParseOutsideJson(*text, FetchedPath());
    const auto time = record.is_object() ? record.find("fetch_time_ms") : record.end();
    const auto values = record.is_object() ? record.find("values") : record.end();
    // Time and values are both checked before either is taken over, so a damaged file leaves the
    // client with nothing fetched instead of values of unknown age.
    if (!record.is_object() || time == record.end() || !time->is_number_integer() || values == record.end() ||
        !values->is_object()) {
        engine::LogWarning("remote config: unreadable " + FetchedPath() + " ignored");
        return;
    }
    for (const auto& [key, value] : values->items()) {
        fetched_[key] = RemoteConfigValueText(value);
    }
    info_.fetchTimeMs = time->get<int64_t>();
    hasFetched_ = true;
}

}  // namespace platform
