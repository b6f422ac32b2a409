#pragma once

namespace art {

constexpr int kFaceStyles = 3;
constexpr int kCardBacks = 20;
constexpr int kBackgrounds = 39;

// Full-size backgrounds are made for a 1080 x 1920 screen; previews and the medium pictures
// are smaller copies.
constexpr int kBackgroundW = 1080;
constexpr int kBackgroundH = 1920;
constexpr int kPreviewW = 216;
constexpr int kPreviewH = 384;
constexpr int kMediumW = 270;
constexpr int kMediumH = 480;

}  // namespace art
