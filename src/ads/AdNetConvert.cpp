/*
 * Copies the network client's structures into the ad layer's own types field by field, and builds
 * requests that carry the player's consent.
 */
#include "ads/AdNetConvert.h"

#include "consent/UmpManager.h"

namespace ads {

AdResponseInfo ToAdResponseInfo(const platform::adnet::ResponseInfo& info) {
    AdResponseInfo out;
    out.responseId = info.responseId;
    out.extras = info.extras;
    if (info.loadedAdapter) {
        const platform::adnet::AdapterResponseInfo& adapter = *info.loadedAdapter;
        // Filled by position: the first three values are names, so their order must match the
        // target type.
        out.loadedAdapter =
            AdapterResponseInfo{adapter.adSourceName, adapter.adSourceInstanceName, adapter.adapterClassName,
                                adapter.latencyMillis, adapter.errorCode};
    }
    return out;
}

AdValue ToAdValue(const platform::adnet::AdValue& value) {
    // The amount stays in micros.
    return {value.micros, value.currencyCode};
}

AdError ToAdError(const platform::adnet::AdError& error) {
    AdError out;
    out.code = error.code;
    out.message = error.message;
    if (error.responseInfo) {
        out.responseInfo = ToAdResponseInfo(*error.responseInfo);
    }
    return out;
}

platform::adnet::AdRequest ConsentedRequest() {
    platform::adnet::AdRequest request;
    // Read on each call, so a request follows the consent held at that moment.
    request.nonPersonalized = !consent::UmpManager::Instance()->AdsMayBePersonalized();
    return request;
}

}  // namespace ads
