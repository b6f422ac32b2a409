#pragma once

// Bus messages of the ad layer and the types of their arguments. The first listener or broadcast
// of a name fixes its types on the bus, so every sender and listener uses exactly these.
namespace ads::AdMessages {

// Arguments: (std::string item name, AdEvent). The item is named by its ToString(), which is
// all that any listener uses of it.
inline constexpr const char* MESSAGE_ADSDK_EVENT = "MESSAGE_ADSDK_EVENT";
// Argument: AdSdkError.
inline constexpr const char* MESSAGE_ADSDK_ERROR_EVENT = "MESSAGE_ADSDK_ERROR_EVENT";
// No arguments.
inline constexpr const char* MESSAGE_ADSDK_ADITEMS_READY = "MESSAGE_ADSDK_ADITEMS_READY";
inline constexpr const char* MESSAGE_REWARDED_VIDEO_COMPLETE = "MESSAGE_REWARDED_VIDEO_COMPLETE";
inline constexpr const char* MESSAGE_ADCONFIG_READY = "MESSAGE_ADCONFIG_READY";
// Argument: AdPaidInfo.
inline constexpr const char* Msg_AdAdmob_OnPaidInfoEvent = "Msg_AdAdmob_OnPaidInfoEvent";

}  // namespace ads::AdMessages
