#pragma once

#include <optional>

#include "adtypes/AdResponseInfo.h"
#include "platform/adnet/AdNetTypes.h"

// The ad network client's values in the types the ad layer and its reports use.
namespace ads {

AdResponseInfo ToAdResponseInfo(const platform::adnet::ResponseInfo& info);
AdValue ToAdValue(const platform::adnet::AdValue& value);
AdError ToAdError(const platform::adnet::AdError& error);
// A request that asks for personalised adverts only when the player's consent allows them.
platform::adnet::AdRequest ConsentedRequest();

}  // namespace ads
