/*
 * Renders a draw list off screen into a memory surface and writes that surface as a PNG.
 */
#include "platform/sdl/RenderToPng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/Log.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

bool RenderToPng(const engine::DrawList& list, const std::string& path) {
    const int w = static_cast<int>(std::lround(list.screenSize.x));
    const int h = static_cast<int>(std::lround(list.screenSize.y));
    if (w <= 0 || h <= 0) {
        engine::LogError("screenshot: nothing drawn yet");
        return false;
    }
    // JPEG support is asked for too, but only a missing PNG part stops the picture.
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0) {
        engine::LogError(std::string("screenshot: SDL_image: ") + IMG_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool saved = false;
    if (renderer) {
        {
            // Lives in its own scope so that it is gone before the renderer it draws with is
            // destroyed.
            SdlRenderer drawer(renderer);
            drawer.Draw(list);
            // SDL may batch draw commands; without the flush the surface could be saved before
            // they ran.
            SDL_RenderFlush(renderer);
        }
        saved = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_DestroyRenderer(renderer);
    }
    if (!saved) {
        engine::LogError("screenshot: cannot write " + path + " (" + SDL_GetError() + ")");
    }
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace platform
