/*
 * Maps a provider name to a new item by exact comparison and hands the given test devices to the
 * network items before returning them.
 */
#include "ads/AdItemFactory.h"

#include "ads/AdAdmob.h"
#include "ads/AdAdmob2.h"
#include "ads/AdAdmob3.h"
#include "ads/AdAdmobM.h"
#include "ads/SelfAdWrapper.h"

namespace ads {

std::shared_ptr<AdBase> CreateAdItem(const std::string& name, const std::vector<std::string>& testDevices) {
    std::shared_ptr<AdBase> item;
    if (name == "own") {
        // Returns early, so this item gets no test devices.
        return std::make_shared<SelfAdWrapper>();
    }
    if (name == "admob") {
        item = std::make_shared<AdAdmob>();
    } else if (name == "admob2") {
        item = std::make_shared<AdAdmob2>();
    } else if (name == "admob3") {
        item = std::make_shared<AdAdmob3>();
    } else if (name == "admobm") {
        item = std::make_shared<AdAdmobM>();
    }
    if (item) {
        item->AddTestDevices(testDevices);
    }
    return item;
}

}  // namespace ads
