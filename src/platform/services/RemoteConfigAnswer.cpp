/*
 * Turns the text of an answer into a flat map of strings, or into a reason for refusing it.
 */
#include "platform/services/RemoteConfigAnswer.h"

#include "engine/OutsideJson.h"

namespace platform {

RemoteConfigAnswer ReadRemoteConfigAnswer(const std::string& text) {
    RemoteConfigAnswer answer;
    if (!engine::JsonTextNestsWithin(text)) {
        answer.refused = "the answer nests deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
        return answer;
    }
    // With exceptions off, malformed text gives a discarded value, which is refused below just
    // like a valid array.
    const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
    if (!body.is_object()) {
        answer.refused = "the answer is not a JSON object";
        return answer;
    }
    for (const auto& [key, value] : body.items()) {
        answer.values[key] = RemoteConfigValueText(value);
    }
    return answer;
}

std::string RemoteConfigValueText(const nlohmann::json& value) {
    // dump would keep the quotes around a string; a number such as 1.5 becomes "1.5" and null
    // becomes "null".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace platform
