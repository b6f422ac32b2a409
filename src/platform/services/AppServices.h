#pragma once

#include <optional>
#include <string>

namespace platform {

// The answer of the app-services dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

std::string DependencyStatusName(DependencyStatus status);

// "Available" unless the section "app_services" of platform.json names another status under
// "dependency_status", or code has set an answer.
DependencyStatus CheckDependencies();

// Fixes the answer of CheckDependencies (nothing: read platform.json again).
void SetDependencyStatusForTests(std::optional<DependencyStatus> status);

}  // namespace platform
