#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// The settings of the local service stand-ins live in "platform.json" of the persistent folder,
// one object per service. Each stand-in asks for its own section with the defaults it knows;
// keys missing from the file are added with those defaults and the file is written back, so a
// first run leaves a complete file that a developer can edit. The sections first read in one
// frame are written together at its end (stand-ins starting at once: one synced write, not one
// each); with no engine running on the calling thread, at once. A file that is not a JSON object
// is logged, left untouched and answered with the defaults; a section that is not an object is
// logged and replaced. The file is parsed once and again only when it has changed.
nlohmann::json PlatformSection(const std::string& name, const nlohmann::json& defaults);

std::string PlatformSettingsPath();
// How often the file has been parsed in this process.
int PlatformSettingsParses();

}  // namespace platform
