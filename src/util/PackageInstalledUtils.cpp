/*
 * Answers whether a package is installed from three sources in turn: the app's own identifier, the
 * names already confirmed, and the platform probe. The cheap checks come first, so the probe is
 * asked just for names still unknown.
 */
#include "util/PackageInstalledUtils.h"

#include <set>
#include <utility>

#include "util/VexaLog.h"

namespace util::PackageInstalledUtils {
namespace {

std::string gAppPackageId;
std::shared_ptr<PlatformUtilsAbstract> gProbe;
std::set<std::string> gInstalled;

bool Check(const std::string& packageName) {
    if (!packageName.empty() && packageName == gAppPackageId) {
        return true;
    }
    if (gInstalled.count(packageName) > 0) {
        return true;
    }
    if (gProbe && gProbe->IsPackageInstalled(packageName)) {
        // Positive answers alone are kept; a missing package is asked for again, so a later
        // installation is noticed.
        gInstalled.insert(packageName);
        return true;
    }
    return false;
}

}  // namespace

void SetAppPackageId(std::string packageId) {
    gAppPackageId = std::move(packageId);
}

void SetProbe(std::shared_ptr<PlatformUtilsAbstract> probe) {
    gProbe = std::move(probe);
    gInstalled.clear();
}

bool IsInstalled(const std::string& packageName) {
    const bool installed = Check(packageName);
    VexaLog::Debug((installed ? "Is Installed : " : "Not Installed : ") + packageName);
    return installed;
}

}  // namespace util::PackageInstalledUtils
