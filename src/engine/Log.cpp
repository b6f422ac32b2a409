/*
 * Formats log lines and sends them to the installed sink or to standard error. One mutex guards
 * the sink and the enabled flag, and Write holds it for the whole line, so lines from different
 * threads do not mix.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex gMutex;
LogSink gSink;
bool gEnabled = true;

void Write(LogLevel level, const std::string& text) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gEnabled) {
        return;
    }
    if (gSink) {
        // The sink runs under the lock, so it must not log or call the setters here: the mutex is
        // not recursive.
        gSink(level, text);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

}  // namespace

// With a limit of 40, a 40-byte text is quoted whole; a 100-byte one becomes its first 40 bytes
// followed by ..." (100 bytes).
std::string QuotedPrefix(std::string_view text, size_t limit) {
    if (text.size() <= limit) {
        return "\"" + std::string(text) + "\"";
    }
    return "\"" + std::string(text.substr(0, limit)) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

void Log(const std::string& text) {
    Write(LogLevel::Info, text);
}
void LogWarning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void LogError(const std::string& text) {
    Write(LogLevel::Error, text);
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(gMutex);
    LogSink previous = std::move(gSink);
    gSink = std::move(sink);
    return previous;
}

void SetLogEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(gMutex);
    gEnabled = enabled;
}

bool IsLogEnabled() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gEnabled;
}

}  // namespace engine
