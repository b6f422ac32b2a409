#pragma once

#include <cstdint>
#include <string>

#include "adtypes/AdResponseInfo.h"
#include "platform/services/AnalyticsParameter.h"

// Builds the ad-funnel events ("flow_seq" "01" to "13") and the revenue event, and posts them
// on the bus as "Msg_Halberd_AdEvent" (event name, parameters). The events that need the
// network's response information are sent only when it names a serving adapter.
namespace analytics::HalberdMsg {

using Parameters = platform::AnalyticsParameters;

inline constexpr const char* Msg_Halberd_AdEvent = "Msg_Halberd_AdEvent";
inline constexpr const char* AdFormat_Banner = "banner";
inline constexpr const char* AdFormat_Inti = "interstitial";
inline constexpr const char* AdFormat_Rewarded = "reward_video";

void SendSdkInitStart();
void SendSdkInitComplete();
void SendAdReqMsg(const std::string& adFormat);
void SendAdLoadMsg(const std::string& adUnit, const std::string& adFormat, const ads::AdResponseInfo* info);
// The typed load reports take the response information of the error when there is one, else
// that of the loaded ad; with neither nothing is sent.
void SendBannerAdLoadMsg(const std::string& adUnit, const ads::AdResponseInfo* view,
                         const ads::AdError* error);
void SendIntiAdLoadMsg(const std::string& adUnit, const ads::AdResponseInfo* ad, const ads::AdError* error);
void SendRewardedAdLoadMsg(const std::string& adUnit, const ads::AdResponseInfo* ad,
                           const ads::AdError* error);
// `errorCode` empty: the show succeeded.
void SendAdShowMsg(const std::string& adUnit, const std::string& adFormat, const std::string& errorCode = "");
void SendAdClickMsg(const std::string& adUnit, const std::string& adFormat, const ads::AdResponseInfo* info,
                    const ads::AdValue* adValue);
// `startTimeStamp`: Unix seconds when the ad opened, 0 or less when unknown.
void SendAdCloseMsg(const std::string& adUnit, const std::string& adFormat, const ads::AdResponseInfo* info,
                    int64_t startTimeStamp);
void SendAdRewardedMsg(const std::string& adUnit, const std::string& adFormat,
                       const ads::AdResponseInfo* info, const ads::AdValue* adValue);
void SendAdImpressionRevenueMsg(const std::string& adUnit, const std::string& adFormat,
                                const ads::AdResponseInfo* info, double value, const std::string& currency);

// The parameter lists of the screen steps "06" to "09", which the game logs directly.
Parameters AdEnterScreenParameters(const std::string& adPage, const std::string& adFormat);
Parameters FlowOnly(const char* flowSeq);

}  // namespace analytics::HalberdMsg
