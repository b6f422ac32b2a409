#pragma once

#include <memory>
#include <string>

namespace util {

// A platform's answer to whether another app is installed.
class PlatformUtilsAbstract {
public:
    virtual ~PlatformUtilsAbstract() = default;
    virtual bool IsPackageInstalled(const std::string& packageName) = 0;
};

namespace PackageInstalledUtils {

// The identifier of this app; an empty identifier matches no package.
void SetAppPackageId(std::string packageId);
// Registers the platform probe (none by default) and forgets the answers of the previous one.
void SetProbe(std::shared_ptr<PlatformUtilsAbstract> probe);

// This app itself, a package the probe once reported, or one the probe reports now.
bool IsInstalled(const std::string& packageName);

}  // namespace PackageInstalledUtils
}  // namespace util
