#pragma once

#include <optional>
#include <string>

#include "remoteconfig/RemoteMode.h"

namespace remoteconfig {

// The framework settings authored with the app, from the resource "VexaSdk/Settings".
struct VexaSdkSettings {
    bool isDebugLogEnable = true;
    bool isInfoLogEnable = true;
    bool isWarringLogEnable = true;
    bool isExceptionLogEnable = true;
    bool isLogEnable = false;
    RemoteMode remoteConfigMode = RemoteMode::Engine;
    bool isAdmobOpenbidding = false;

    static constexpr const char* kResource = "VexaSdk/Settings";

    // The settings, read on first use; null when the resource is missing or unreadable.
    static const VexaSdkSettings* Instance();
    // Parses a settings text; a field that is absent or of the wrong kind keeps its default.
    // Nothing when the text is not a JSON object.
    static std::optional<VexaSdkSettings> Parse(const std::string& text);
    // Forgets the loaded settings, so that the next Instance reads the resource again.
    static void ResetForTests();

    void LogInfo() const;
};

}  // namespace remoteconfig
