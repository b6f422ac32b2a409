/*
 * Gives each error of the ad layer a fixed number and a text. AdSdkErrorName has one case for each
 * enumerator, so a new error needs a case there too.
 */
#pragma once

#include <string>

namespace ads {

// Errors of the ad layer itself, broadcast as "MESSAGE_ADSDK_ERROR_EVENT".
enum class AdSdkError {
    undefine = 0,
    fetch_remoteconfig_error = 1,
    interstitial_show_nofill = 2,
    rewardvideo_show_nofill = 3,
    rewardinti_show_nofill = 4,
};

inline std::string AdSdkErrorName(AdSdkError error) {
    switch (error) {
        case AdSdkError::undefine:
            return "undefine";
        case AdSdkError::fetch_remoteconfig_error:
            return "fetch_remoteconfig_error";
        case AdSdkError::interstitial_show_nofill:
            return "interstitial_show_nofill";
        case AdSdkError::rewardvideo_show_nofill:
            return "rewardvideo_show_nofill";
        case AdSdkError::rewardinti_show_nofill:
            return "rewardinti_show_nofill";
    }
    // Reached by a value cast from a number that has no enumerator: 9 gives "9".
    return std::to_string(static_cast<int>(error));
}

}  // namespace ads
