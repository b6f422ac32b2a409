/*
 * Appends analytics events to one local text file per client. The file is opened and closed again
 * for each event, so no state is held between calls.
 */
#include "platform/services/AnalyticsLines.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "platform/files/Files.h"

namespace platform {

std::string AnalyticsLinesPath(const std::string& client) {
    return engine::GetResources().PersistentPath("analytics/" + client + ".jsonl");
}

void AppendAnalyticsLine(const std::string& client, nlohmann::ordered_json line) {
    const std::string path = AnalyticsLinesPath(client);
    // Assigning by key puts "time" after the event's own fields, or replaces a "time" the caller
    // passed.
    line["time"] = std::chrono::duration_cast<std::chrono::seconds>(engine::Now().time_since_epoch()).count();
    CreateDirectories(std::filesystem::path(path).parent_path().string());
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Without an indent, dump escapes line breaks inside texts, so one event stays on one line.
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default one
    // would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
        engine::LogWarning("analytics: could not append to " + path);
    }
}

}  // namespace platform
