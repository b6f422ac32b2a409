/*
 * Guards against deep nesting before a JSON value is built: a flat scan of the characters counts
 * open brackets, and text within the limit goes on to the parser. A recursive check applies the
 * same limit to a value that is already parsed.
 */
#include "engine/OutsideJson.h"

#include "engine/Log.h"

namespace engine {

bool JsonTextNestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escaped quote must not end the string: in "a\"[" the bracket is still text.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool JsonNestsWithin(const nlohmann::json& value, int limit) {
    if (!value.is_structured()) {
        return true;
    }
    // With limit 1, [1] passes, but [[]] fails because the inner array arrives here with limit 0.
    if (limit <= 0) {
        return false;
    }
    for (const auto& child : value) {
        if (!JsonNestsWithin(child, limit - 1)) {
            return false;
        }
    }
    return true;
}

nlohmann::json ParseOutsideJson(std::string_view text, const std::string& what) {
    if (!JsonTextNestsWithin(text)) {
        LogWarning(what + " refused: JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // The final false turns off exceptions, so malformed text comes back as a discarded value.
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace engine
