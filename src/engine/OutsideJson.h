#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Files, answers and templates from outside nest a few levels at most; far deeper text would
// exhaust the stack of every recursive reader, writer and copy of the value.
inline constexpr int kMaxJsonDepth = 64;

// Whether the arrays and objects of the JSON text nest at most `limit` deep (texts inside strings
// do not count). Text that is not JSON may pass; the parser refuses it.
bool JsonTextNestsWithin(std::string_view text, int limit = kMaxJsonDepth);
// The same for a parsed value.
bool JsonNestsWithin(const nlohmann::json& value, int limit = kMaxJsonDepth);

// Parses JSON text from outside: text nested too deep is refused with one warning naming `what`,
// and like text that is not JSON gives a discarded value.
nlohmann::json ParseOutsideJson(std::string_view text, const std::string& what);

}  // namespace engine
