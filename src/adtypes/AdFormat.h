#pragma once

// The ad-format names carried by paid information and the ad-funnel reports.
namespace ads::AdFormat {

inline constexpr const char* Banner = "banner";
inline constexpr const char* Interstitial = "interstitial";
inline constexpr const char* RewardVideo = "reward_video";
inline constexpr const char* RewardedInterstitial = "rewarded_inti";
inline constexpr const char* OpenAd = "openad";

}  // namespace ads::AdFormat
