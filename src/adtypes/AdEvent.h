/*
 * Numbers the ad events and turns each number into its text. The enum, the count and the name
 * table form one unit: an enum value is the index of its name, so all three must change together
 * and keep the same order.
 */
#pragma once

#include <array>
#include <string>

namespace ads {

// The events an ad item reports. Their names are written into log lines and analytics ids.
enum class AdEvent {
    // The values count up from here without gaps: banner_show is 4 and banner_is_show, the last,
    // is 33.
    banner_request = 0,
    banner_loaded,
    banner_failed,
    banner_click,
    banner_show,
    interstitial_request,
    interstitial_loaded,
    interstitial_failed,
    interstitial_opened,
    interstitial_click,
    interstitial_closed,
    interstitial_show_success,
    interstitial_show_failed,
    rewardvideo_request,
    rewardvideo_loaded,
    rewardvideo_failed,
    rewardvideo_click,
    rewardvideo_opened,
    rewardvideo_finished,
    rewardvideo_show_failed,
    rewardvideo_closed,
    rvinterstitial_request,
    rvinterstitial_loaded,
    rvinterstitial_failed,
    rvinterstitial_click,
    rvinterstitial_opened,
    rvinterstitial_show_failed,
    rvinterstitial_finished,
    rvinterstitial_closed,
    rectangle_request,
    rectangle_loaded,
    rectangle_failed,
    mediation_inited,
    banner_is_show,
};

// One more than the last enum value; it does not grow by itself when an event is added.
inline constexpr int kAdEventCount = 34;

inline std::string AdEventName(AdEvent event) {
    // A list longer than the count fails to compile, but a shorter one compiles and leaves null
    // pointers at the end, from which no string may be built.
    static constexpr std::array<const char*, kAdEventCount> names = {
        "banner_request",
        "banner_loaded",
        "banner_failed",
        "banner_click",
        "banner_show",
        "interstitial_request",
        "interstitial_loaded",
        "interstitial_failed",
        "interstitial_opened",
        "interstitial_click",
        "interstitial_closed",
        "interstitial_show_success",
        "interstitial_show_failed",
        "rewardvideo_request",
        "rewardvideo_loaded",
        "rewardvideo_failed",
        "rewardvideo_click",
        "rewardvideo_opened",
        "rewardvideo_finished",
        "rewardvideo_show_failed",
        "rewardvideo_closed",
        "rvinterstitial_request",
        "rvinterstitial_loaded",
        "rvinterstitial_failed",
        "rvinterstitial_click",
        "rvinterstitial_opened",
        "rvinterstitial_show_failed",
        "rvinterstitial_finished",
        "rvinterstitial_closed",
        "rectangle_request",
        "rectangle_loaded",
        "rectangle_failed",
        "mediation_inited",
        "banner_is_show",
    };
    const int index = static_cast<int>(event);
    // A number outside the table, such as 40, comes back as the text "40" instead of reading past
    // the array.
    return index >= 0 && index < kAdEventCount ? names[static_cast<size_t>(index)] : std::to_string(index);
}

}  // namespace ads
