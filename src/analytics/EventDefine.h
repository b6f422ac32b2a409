/*
 * Fixed strings that become part of reported event names and ids, so changing one changes what the
 * back ends receive. AnalyticsManager pairs an ad form with an action for each ad event it
 * reports, and puts the error words behind a prefix.
 */
#pragma once

// The analytics vocabulary shared by the facade and its callers.
namespace analytics::EventDefine {

// Form and action travel separately to the back ends: FirebaseAnalytics logs the form as the event
// and the action as a parameter name, while GaAnalytics joins them, as in "ADBanner:Click:" plus
// the item name.
inline constexpr const char* ADInterstitial = "ADInterstitial";
inline constexpr const char* ADBanner = "ADBanner";
inline constexpr const char* ADRewardVideo = "ADRewardVideo";
inline constexpr const char* AdActionRequest = "Request";
inline constexpr const char* AdActionLoaded = "Loaded";
inline constexpr const char* AdActionOpen = "Open";
inline constexpr const char* AdActionFail = "Fail";
// Paired with ADRewardVideo only; the other two forms have no finished event.
inline constexpr const char* AdActionFinished = "Finished";
inline constexpr const char* AdActionClick = "Click";

inline constexpr const char* AD_RECOMMEND_QUIT = "AD_RECOMMEND_QUIT";
inline constexpr const char* AD_RECOMMEND_ICON = "AD_RECOMMEND_ICON";
inline constexpr const char* AD_RECOMMEND_INTERSTITIAL = "AD_RECOMMEND_INTERSTITIAL";

// In this group the text differs from the constant's name: Game_Day_7 holds "day7_login".
inline constexpr const char* Game_Day_1 = "day1_login";
inline constexpr const char* Game_Day_2 = "day2_login";
inline constexpr const char* Game_Day_3 = "day3_login";
inline constexpr const char* Game_Day_4 = "day4_login";
inline constexpr const char* Game_Day_5 = "day5_login";
inline constexpr const char* Game_Day_6 = "day6_login";
inline constexpr const char* Game_Day_7 = "day7_login";
inline constexpr const char* Game_Day_14 = "day14_login";
inline constexpr const char* Game_Day_30 = "day30_login";
inline constexpr const char* Game_Day_60 = "day60_login";
inline constexpr const char* Game_Day_90 = "day90_login";

inline constexpr const char* First_Game_Start = "First_Game_Start";
inline constexpr const char* First_Game_Complete = "First_Game_Complete";
inline constexpr const char* Game_Complete_2 = "Game_Complete_2";
inline constexpr const char* Game_Complete_3 = "Game_Complete_3";
inline constexpr const char* Game_Complete_5 = "Game_Complete_5";
inline constexpr const char* Game_Complete_10 = "Game_Complete_10";
inline constexpr const char* Game_Complete_15 = "Game_Complete_15";
inline constexpr const char* Game_Complete_20 = "Game_Complete_20";
inline constexpr const char* Game_Complete_30 = "Game_Complete_30";

// Second halves of an id: OnAdSdkErrorEvent puts "SdkError:" in front, giving
// "SdkError:ShowInti_Nofill" for example.
inline constexpr const char* SdkError_Remoteconfig_Fetch = "Remoteconfig_Fetch";
inline constexpr const char* SdkError_ShowInti_Nofill = "ShowInti_Nofill";
inline constexpr const char* SdkError_ShowRewardVideo_Nofill = "ShowRewardVideo_Nofill";

}  // namespace analytics::EventDefine
