/*
 * Answers the dependency check from an override held in memory or, without one, from a setting.
 * One table of names serves both directions: status to text for callers, and configured text to
 * status. The setting is asked for on each check, so no answer is remembered here.
 */
#include "platform/services/AppServices.h"

#include <array>
#include <utility>

#include "engine/Log.h"
#include "platform/services/PlatformSettings.h"

namespace platform {
namespace {

// The array size is written out, so a new status needs its row here and the count raised. Without
// a row, its name can't be configured and it prints as "UnavailableOther".
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames = {{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

std::optional<DependencyStatus>& Forced() {
    static std::optional<DependencyStatus> forced;
    return forced;
}

}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : kNames) {
        if (value == status) {
            return name;
        }
    }
    // Reached only by a value that has no row in the table.
    return "UnavailableOther";
}

DependencyStatus CheckDependencies() {
    if (Forced()) {
        return *Forced();
    }
    // A missing or non-text value counts as "Available", while a text that matches no row ends in
    // the warning below.
    const nlohmann::json section = PlatformSection("app_services", {{"dependency_status", "Available"}});
    const auto found = section.find("dependency_status");
    const std::string configured =
        found != section.end() && found->is_string() ? found->get<std::string>() : std::string("Available");
    // The comparison is exact, including case: "available" matches nothing and gives
    // UnavailableOther.
    for (const auto& [value, name] : kNames) {
        if (configured == name) {
            return value;
        }
    }
    engine::LogWarning("platform.json: unknown dependency_status '" + configured + "'");
    return DependencyStatus::UnavailableOther;
}

void SetDependencyStatusForTests(std::optional<DependencyStatus> status) {
    Forced() = status;
}

}  // namespace platform
