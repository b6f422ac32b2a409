/*
 * Takes the engine's log sink on construction and hands the previous one back on destruction, so
 * nested captures must end in reverse order.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

// Collects engine log lines for the lifetime of the object.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so the object must stay in place while it
        // captures.
        previous_ = engine::SetLogSink([this](engine::LogLevel level, const std::string& text) {
            lines.emplace_back(level, text);
        });
    }
    ~LogCapture() { engine::SetLogSink(std::move(previous_)); }

    bool Contains(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.second.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::LogSink previous_;
};
