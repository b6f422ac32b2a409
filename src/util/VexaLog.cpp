/*
 * Filters messages by a process-wide bit mask and hands those that pass to the engine log. The
 * one-argument forms add the default tag and call the two-argument forms, which test the level bit
 * before they build the line. Debug and Info share the engine's plain log call.
 */
#include "util/VexaLog.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace util::VexaLog {
namespace {

int gFlag = Enable_Debug | Enable_Info | Enable_Warning | Enable_Error;

std::string Line(const std::string& module, const std::string& text) {
    const engine::LocalDateTime t = engine::ToLocal(engine::Now());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return std::string(stamp) + " " + module + " " + text;
}

}  // namespace

int Flag() {
    return gFlag;
}

void Debug(const std::string& text) {
    Debug(TAG, text);
}
void Info(const std::string& text) {
    Info(TAG, text);
}
void Warning(const std::string& text) {
    Warning(TAG, text);
}
void Error(const std::string& text) {
    Error(TAG, text);
}

void Debug(const std::string& module, const std::string& text) {
    if (gFlag & Enable_Debug) {
        engine::Log(Line(module, text));
    }
}

void Info(const std::string& module, const std::string& text) {
    if (gFlag & Enable_Info) {
        engine::Log(Line(module, text));
    }
}

void Warning(const std::string& module, const std::string& text) {
    if (gFlag & Enable_Warning) {
        engine::LogWarning(Line(module, text));
    }
}

void Error(const std::string& module, const std::string& text) {
    if (gFlag & Enable_Error) {
        engine::LogError(Line(module, text));
    }
}

void IntegrationLog(const std::string& text) {
    Info(TAG_INTEGRATION, text);
}

bool IsAllow(int permission) {
    // Compares with all of `permission`, not with zero: under mask 5, 4 and 5 are allowed but 6 is
    // not, since bit 2 is missing. Enable_None passes under every mask.
    return (gFlag & permission) == permission;
}

void SetLogType(int mask) {
    // The mask is stored first because the report lines below read it through IsAllow. They go
    // straight to the engine log, so a mask without the info bit does not filter them.
    gFlag = mask;
    engine::SetLogEnabled(mask != 0);
    const auto state = [](int bit) { return IsAllow(bit) ? "True" : "False"; };
    engine::Log(std::string("IsAllow Enable_Debug") + state(Enable_Debug));
    engine::Log(std::string("IsAllow Enable_Info") + state(Enable_Info));
    engine::Log(std::string("IsAllow Enable_Warning") + state(Enable_Warning));
    engine::Log(std::string("IsAllow Enable_Error") + state(Enable_Error));
}

}  // namespace util::VexaLog
