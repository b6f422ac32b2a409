#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/AdBase.h"

namespace ads {

// The ad item of a provider name: "own" (self-promotion), "admob", "admob2", "admob3" and
// "admobm" (the primary network, given the test devices); null for any other name.
std::shared_ptr<AdBase> CreateAdItem(const std::string& name, const std::vector<std::string>& testDevices);

}  // namespace ads
