#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's plain log. Lines go to standard error unless a sink is installed (tests capture
// lines this way). When disabled, nothing is written.
void Log(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Installs a sink and returns the previous one; an empty sink restores standard error.
LogSink SetLogSink(LogSink sink);
void SetLogEnabled(bool enabled);
bool IsLogEnabled();

// Outside input as a log line quotes it: in double quotes, cut to its first `limit` bytes with
// "..." and its length when longer, so that a huge input never makes a huge line.
std::string QuotedPrefix(std::string_view text, size_t limit = 40);

}  // namespace engine
