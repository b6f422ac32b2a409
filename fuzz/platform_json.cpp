// "platform.json" of the persistent folder, as a developer may edit it: the section reader and
// every stand-in that reads its own section from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "FuzzTempFolder.h"
#include "ads/SelfAd.h"
#include "engine/Resources.h"
#include "platform/adnet/AdNetSettings.h"
#include "platform/files/Files.h"
#include "platform/services/AppServices.h"
#include "platform/services/PlatformSettings.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/consent/ConsentPackage.h"
#include "platform/services/notifications/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzTempFolder temp;
    // Runs for the first input only, and after temp is built, so the resources point at a folder
    // that already exists.
    static const std::string folder = [] {
        FuzzQuietLogs();
        engine::SetResources(engine::Resources(temp.Path(), temp.Path(), temp.Path()));
        return temp.Path();
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Has to succeed before the readers below run, or they would work on the text of the previous
    // input.
    FUZZ_CHECK(platform::WriteFileAtomic(platform::PlatformSettingsPath(), text));
    // Written again for each input, so that nothing an earlier input left in this file carries
    // over.
    FUZZ_CHECK(platform::WriteFileAtomic(folder + "/consent.json", R"({"status": 2})"));

    const nlohmann::json section = platform::PlatformSection("fuzz", {{"flag", true}, {"name", "x"}});
    FUZZ_CHECK(section.is_object());
    // The results from here on are dropped: these calls only have to return, whatever the text
    // holds, without a crash or an escaping exception.
    ads::SelfAd::AssetServer();
    platform::RemoteConfigClient::FromPlatformSettings();
    platform::CheckDependencies();
    platform::adnet::AdNetSettings::Load();
    platform::LocalNotifications::Instance().CanScheduleExactAlarms();
    platform::ConsentPackage::Instance().IsConsentFormAvailable();
    return 0;
}
