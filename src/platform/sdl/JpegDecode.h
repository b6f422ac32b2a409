#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// True when the file starts like a JPEG.
bool LooksLikeJpeg(const std::string& path);

// A JPEG file decoded straight into 32-bit ARGB (opaque). SDL_image decodes to 24 bits first and
// needs a converted copy beside it: 14 MB at once for a full-size background instead of 8 MB.
// Null with `error` set when the file cannot be read as a JPEG this way (e.g. CMYK).
SDL_Surface* DecodeJpeg(const std::string& path, std::string& error);

}  // namespace platform
