// The self-promotion campaign list as the asset server may send it, parsed by the main-loop task
// of the running game. Nothing is fetched (there is no HTTP client); every campaign kept must
// name only pictures on the asset server.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "FuzzTempFolder.h"
#include "ads/SelfAd.h"
#include "data/Singletons.h"
#include "engine/Resources.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

const std::string kIcons = "https://assets.example/remote_config/icon/";
const std::string kPictures = "https://assets.example/remote_config/pic/";

// A picture's address is its folder on the asset server and one plain name, never "." or "..".
bool OnServer(const std::string& url, const std::string& folder) {
    return url.rfind(folder, 0) == 0 && url.size() > folder.size() && url[folder.size()] != '.' &&
           url.find_first_of("/\\?#", folder.size()) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzTempFolder temp;
    static platform::HeadlessApp* app = [] {
        FuzzQuietLogs();
        engine::SetResources(engine::Resources(temp.Path(), temp.Path(), temp.Path()));
        ads::SelfAd::appPackageId = "com.vexa.klondike";
        return new platform::HeadlessApp();
    }();
    ads::SelfAd* self = ads::SelfAd::Instance();
    self->mIconUrl = kIcons;
    self->mPicUrl = kPictures;
    const engine::TaskHandle task =
        self->node()->StartTask(self->ParseList(std::string(reinterpret_cast<const char*>(data), size)));
    while (task.IsRunning()) {
        app->Step();
    }
    for (const auto& campaign : self->GetAllAds()) {
        FUZZ_CHECK(campaign->id != ads::SelfAd::appPackageId);
        for (const auto& asset : campaign->assetsIcon) {
            FUZZ_CHECK(OnServer(asset->assetUrl, kIcons));
        }
        for (const auto& asset : campaign->assetsPortrait) {
            FUZZ_CHECK(OnServer(asset->assetUrl, kPictures));
        }
    }
    data::Singletons::ResetForTests();
    app->Step();
    return 0;
}
