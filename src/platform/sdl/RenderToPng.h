#pragma once

#include <string>

#include "engine/DrawList.h"

namespace platform {

// Draws the list with SDL's software renderer into a picture of the list's screen size and saves
// it as PNG. Needs no display: only SDL_ttf and SDL_image are initialised. False (logged) when
// the picture cannot be made or written.
bool RenderToPng(const engine::DrawList& list, const std::string& path);

}  // namespace platform
