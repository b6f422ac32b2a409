#pragma once

#include <functional>
#include <string>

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

}  // namespace engine
