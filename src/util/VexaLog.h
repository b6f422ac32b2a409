#pragma once

#include <string>

// The framework log: tagged, time-stamped lines filtered by a level mask.
namespace util::VexaLog {

inline constexpr const char* TAG = "[Vexa]";
inline constexpr const char* TAG_INTEGRATION = "[Vexa.Integration]";

inline constexpr int Enable_None = 0;
inline constexpr int Enable_Debug = 1;
inline constexpr int Enable_Info = 2;
inline constexpr int Enable_Warning = 4;
inline constexpr int Enable_Error = 8;

// The current mask; every level is on until start-up sets it.
int Flag();

void Debug(const std::string& text);
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
void Debug(const std::string& module, const std::string& text);
void Info(const std::string& module, const std::string& text);
void Warning(const std::string& module, const std::string& text);
void Error(const std::string& module, const std::string& text);

void IntegrationLog(const std::string& text);

// True when every bit of `permission` is set in the mask.
bool IsAllow(int permission);
// Sets the mask and switches the engine log on (mask not 0) or off (mask 0).
void SetLogType(int mask);

}  // namespace util::VexaLog
