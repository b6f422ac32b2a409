// "platform.json" of the persistent folder, as a developer may edit it: the section reader and
// every stand-in that reads its own section from it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzQuiet.h"
#include "ads/SelfAd.h"
#include "engine/Resources.h"
#include "platform/adnet/AdNetSettings.h"
#include "platform/files/Files.h"
#include "platform/services/AppServices.h"
#include "platform/services/PlatformSettings.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/consent/ConsentPackage.h"
#include "platform/services/notifications/LocalNotifications.h"

namespace {

std::string TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klondike-fuzz-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string(".");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        FuzzQuietLogs();
        const std::string dir = TemporaryFolder();
        engine::SetResources(engine::Resources(dir, dir, dir));
        return dir;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(platform::WriteFileAtomic(platform::PlatformSettingsPath(), text));
    FUZZ_CHECK(platform::WriteFileAtomic(folder + "/consent.json", R"({"status": 2})"));

    const nlohmann::json section = platform::PlatformSection("fuzz", {{"flag", true}, {"name", "x"}});
    FUZZ_CHECK(section.is_object());
    ads::SelfAd::AssetServer();
    platform::RemoteConfigClient::FromPlatformSettings();
    platform::CheckDependencies();
    platform::adnet::AdNetSettings::Load();
    platform::LocalNotifications::Instance().CanScheduleExactAlarms();
    platform::ConsentPackage::Instance().IsConsentFormAvailable();
    return 0;
}
