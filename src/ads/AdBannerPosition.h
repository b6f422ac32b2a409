/*
 * Places for a banner, with fixed values 0 to 2.
 */
#pragma once

namespace ads {

enum class AdBannerPosition { Top = 0, Bottom = 1, Custom = 2 };

}  // namespace ads
