/*
 * Builds the parameter lists of the ad events and broadcasts them on the engine bus, where
 * HalberdManager listens and logs them. Senders that take response information first look up its
 * serving adapter and return without posting when there is none. Click, close and reward events
 * then extend a common head, while the load and show events build their own lists. The module
 * keeps no state, so the caller supplies the ad unit, the format and the opening time with each
 * call.
 */
#include "analytics/HalberdMsg.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "util/TimerUtils.h"
#include "util/VexaLog.h"

namespace analytics::HalberdMsg {
namespace {

using platform::AnalyticsParameter;

// Without a running engine the event is dropped silently. The list is taken by value so that it
// can be moved into the broadcast.
void Post(const std::string& eventName, Parameters parameters) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->bus().Broadcast(Msg_Halberd_AdEvent, eventName, std::move(parameters));
    }
}

// The serving adapter of a response, or null when there is none to report.
const ads::AdapterResponseInfo* Adapter(const ads::AdResponseInfo* info) {
    // The result points into `info` itself, so it must not be used after the response information
    // is gone.
    return info && info->loadedAdapter ? &*info->loadedAdapter : nullptr;
}

std::string SourceName(const ads::AdapterResponseInfo& adapter) {
    return adapter.adSourceName.empty() ? "No Ad Source" : adapter.adSourceName;
}

// "ad_source", "ad_response_id", "ad_format", "ad_unit": the head of the click, close and
// reward events.
Parameters ResponseHead(const char* flowSeq, const std::string& adUnit, const std::string& adFormat,
                        const ads::AdResponseInfo& info, const ads::AdapterResponseInfo& adapter) {
    return {{"flow_seq", std::string(flowSeq)},
            {"ad_source", SourceName(adapter)},
            {"ad_response_id", info.responseId},
            {"ad_format", adFormat},
            {"ad_unit", adUnit}};
}

void SendTypedLoad(const std::string& adUnit, const std::string& adFormat, const ads::AdResponseInfo* ad,
                   const ads::AdError* error) {
    // An error takes precedence over the ad. If the error carries no response information the
    // result is null even when `ad` is set, so nothing is sent.
    const ads::AdResponseInfo* info = error ? (error->responseInfo ? &*error->responseInfo : nullptr) : ad;
    if (info) {
        SendAdLoadMsg(adUnit, adFormat, info);
    }
}

}  // namespace

Parameters FlowOnly(const char* flowSeq) {
    return {{"flow_seq", std::string(flowSeq)}};
}

void SendSdkInitStart() {
    Post("admob_sdk_init_start", FlowOnly("01"));
}

void SendSdkInitComplete() {
    Post("admob_sdk_init_complete", FlowOnly("02"));
}

void SendAdReqMsg(const std::string& adFormat) {
    Post("admob_ad_request", {{"flow_seq", std::string("03")}, {"ad_format", adFormat}});
}

void SendAdLoadMsg(const std::string& adUnit, const std::string& adFormat, const ads::AdResponseInfo* info) {
    const ads::AdapterResponseInfo* adapter = Adapter(info);
    if (!adapter) {
        return;
    }
    // An exception thrown while building or posting the event ends as a log warning and does not
    // reach the ad callback that called.
    try {
        Parameters parameters = {
            {"flow_seq", std::string("04")}, {"ad_format", adFormat}, {"ad_unit", adUnit}};
        // An adapter error replaces the source, response id and latency. With an error code of 3
        // the list is flow_seq, ad_format, ad_unit, error_code=3; without one it has six entries.
        if (adapter->errorCode) {
            parameters.push_back({"error_code", static_cast<int64_t>(*adapter->errorCode)});
        } else {
            parameters.push_back({"ad_source", SourceName(*adapter)});
            parameters.push_back({"ad_response_id", info->responseId});
            parameters.push_back({"latency", adapter->latencyMillis});
        }
        Post("admob_ad_load", std::move(parameters));
    } catch (const std::exception& e) {
        util::VexaLog::Warning(std::string("SendAdLoadMsg e:") + e.what());
    }
}

void SendBannerAdLoadMsg(const std::string& adUnit, const ads::AdResponseInfo* view,
                         const ads::AdError* error) {
    SendTypedLoad(adUnit, AdFormat_Banner, view, error);
}

void SendIntiAdLoadMsg(const std::string& adUnit, const ads::AdResponseInfo* ad, const ads::AdError* error) {
    SendTypedLoad(adUnit, AdFormat_Inti, ad, error);
}

void SendRewardedAdLoadMsg(const std::string& adUnit, const ads::AdResponseInfo* ad,
                           const ads::AdError* error) {
    SendTypedLoad(adUnit, AdFormat_Rewarded, ad, error);
}

Parameters AdEnterScreenParameters(const std::string& adPage, const std::string& adFormat) {
    return {{"flow_seq", std::string("06")}, {"ad_page", adPage}, {"ad_format", adFormat}};
}

void SendAdShowMsg(const std::string& adUnit, const std::string& adFormat, const std::string& errorCode) {
    Parameters parameters = {{"flow_seq", std::string("10")}, {"ad_format", adFormat}, {"ad_unit", adUnit}};
    // This event needs no response information, so a failed show is posted too. The parameter is
    // left out on success, which means its mere presence marks a failure.
    if (!errorCode.empty()) {
        parameters.push_back({"error_code", errorCode});
    }
    Post("admob_ad_show", std::move(parameters));
}

void SendAdClickMsg(const std::string& adUnit, const std::string& adFormat, const ads::AdResponseInfo* info,
                    const ads::AdValue* adValue) {
    const ads::AdapterResponseInfo* adapter = Adapter(info);
    if (!adapter) {
        return;
    }
    // Adapter returns non-null only for a non-null `info`, so `info` can be dereferenced here
    // without a check of its own.
    Parameters parameters = ResponseHead("11", adUnit, adFormat, *info, *adapter);
    // Unlike in the load event, the error code is added to the source and response id and does not
    // replace them.
    if (adapter->errorCode) {
        parameters.push_back({"error_code", static_cast<int64_t>(*adapter->errorCode)});
    }
    // A null `adValue` leaves the parameter out, so an unknown value is not reported as zero.
    if (adValue) {
        parameters.push_back({"ad_value", adValue->Value()});
    }
    Post("admob_ad_click", std::move(parameters));
}

void SendAdCloseMsg(const std::string& adUnit, const std::string& adFormat, const ads::AdResponseInfo* info,
                    int64_t startTimeStamp) {
    const ads::AdapterResponseInfo* adapter = Adapter(info);
    if (!adapter) {
        return;
    }
    // Seconds the ad was open. Opened at 1000 and closed at 1030 gives 30; if the device clock was
    // set back to 990 meanwhile, the negative difference becomes 0. An unknown start also gives 0,
    // because subtracting it would report the whole Unix time as the duration.
    const int64_t duration =
        startTimeStamp > 0 ? std::max<int64_t>(0, util::TimerUtils::GetTimeStamp() - startTimeStamp) : 0;
    Parameters parameters = ResponseHead("12", adUnit, adFormat, *info, *adapter);
    parameters.push_back({"ad_duration", duration});
    Post("admob_ad_close", std::move(parameters));
}

void SendAdRewardedMsg(const std::string& adUnit, const std::string& adFormat,
                       const ads::AdResponseInfo* info, const ads::AdValue* adValue) {
    const ads::AdapterResponseInfo* adapter = Adapter(info);
    if (!adapter) {
        return;
    }
    Parameters parameters = ResponseHead("13", adUnit, adFormat, *info, *adapter);
    // Value and currency go together: without `adValue` the reward is still reported, but with
    // neither of them.
    if (adValue) {
        parameters.push_back({"ad_value", adValue->Value()});
        parameters.push_back({"currency", adValue->currencyCode});
    }
    Post("admob_reward_earn", std::move(parameters));
}

void SendAdImpressionRevenueMsg(const std::string& adUnit, const std::string& adFormat,
                                const ads::AdResponseInfo* info, double value, const std::string& currency) {
    const ads::AdapterResponseInfo* adapter = Adapter(info);
    if (!adapter) {
        return;
    }
    // This list has no flow_seq, as revenue is not a step of the funnel. Value and currency come
    // as plain arguments and are therefore present in each event posted here.
    Parameters parameters = {{"ad_network", adapter->adSourceInstanceName},
                             {"ad_source_instance", adapter->adSourceInstanceName},
                             {"ad_format", adFormat},
                             {"ad_unit", adUnit},
                             {"value", value},
                             {"currency", currency}};
    // The group is optional in the extras. It is looked up with find, since `info` is const and a
    // missing key must only omit the parameter.
    if (const auto group = info->extras.find("mediation_group_name"); group != info->extras.end()) {
        parameters.push_back({"mediation_group", group->second});
    }
    Post("ad_impression_revenue", std::move(parameters));
}

}  // namespace analytics::HalberdMsg
