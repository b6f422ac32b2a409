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

namespace platform {
namespace {

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Now().time_since_epoch()).count();
}

std::string FetchedPath() {
    return engine::GetResources().PersistentPath("remote_config/fetched.json");
}

// A few kilobytes in practice; far larger answers would stall the game while they are read.
constexpr size_t kMaxAnswerBytes = 1 << 20;

// A value of the fetched object as text: strings as they are, anything else as its JSON text.
std::string AsText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// What a fetched answer holds: the values of its object, or why it was refused.
struct Answer {
    std::map<std::string, std::string> values;
    std::string refused;
};

// Runs on a thread of its own, so that a large answer costs the game no frame.
Answer ReadAnswer(const std::string& text) {
    Answer answer;
    if (!engine::JsonTextNestsWithin(text)) {
        answer.refused = "the answer nests deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
        return answer;
    }
    const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
    if (!body.is_object()) {
        answer.refused = "the answer is not a JSON object";
        return answer;
    }
    for (const auto& [key, value] : body.items()) {
        answer.values[key] = AsText(value);
    }
    return answer;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool ConfigValue::BooleanValue() const {
    static const std::set<std::string> truths = {"1", "true", "t", "yes", "y", "on"};
    return truths.count(Lower(text)) > 0;
}

double ConfigValue::DoubleValue() const {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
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
    if (hasFetched_ && info_.fetchTimeMs > 0 &&
        static_cast<double>(NowMs() - info_.fetchTimeMs) < cacheSeconds * 1000.0) {
        Finish(true, std::move(done));
        return;
    }
    engine::HttpClient* http = engine::GetServices().http;
    if (address_.empty() || !http) {
        Finish(false, std::move(done));
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    auto finished = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    http->Get(address_, [this, alive, finished,
                         done = std::move(done)](const engine::HttpResponse& response) {
        *finished = true;
        if (alive.expired()) {
            return;
        }
        if (!response.ok || response.body.size() > kMaxAnswerBytes) {
            engine::LogWarning("remote config fetch from " + address_ + " failed: " +
                               (response.ok
                                    ? "an answer of " + std::to_string(response.body.size()) +
                                          " bytes is over the limit of " + std::to_string(kMaxAnswerBytes)
                                    : "status " + std::to_string(response.status) + " " + response.error));
            Finish(false, done);
            return;
        }
        auto reading = std::make_shared<std::future<Answer>>(
            std::async(std::launch::async, ReadAnswer, response.Text()));
        RunWhenReady(
            [reading] { return reading->wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            [this, alive, reading, done] {
                Answer answer = reading->get();
                if (alive.expired()) {
                    return;
                }
                if (!answer.refused.empty()) {
                    engine::LogWarning("remote config fetch from " + address_ + " failed: " + answer.refused);
                    Finish(false, done);
                    return;
                }
                fetched_ = std::move(answer.values);
                hasFetched_ = true;
                info_.fetchTimeMs = NowMs();
                SaveFetched();
                Finish(true, done);
            });
    });
    PollHttpUntil([finished] { return *finished; });
}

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
    if (!record.is_object() || time == record.end() || !time->is_number_integer() || values == record.end() ||
        !values->is_object()) {
        engine::LogWarning("remote config: unreadable " + FetchedPath() + " ignored");
        return;
    }
    for (const auto& [key, value] : values->items()) {
        fetched_[key] = AsText(value);
    }
    info_.fetchTimeMs = time->get<int64_t>();
    hasFetched_ = true;
}

}  // namespace platform
