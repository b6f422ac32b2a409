/*
 * Picks between GPU and software drawing from a setting and from what the system's device
 * directory holds.
 */
#include "platform/sdl/RendererChoice.h"

#include <filesystem>

namespace platform {

RendererChoice ChooseRenderer(const std::string& asked, bool hasRenderNode) {
    if (asked == "gpu") {
        return RendererChoice::Gpu;
    }
    if (asked == "software") {
        return RendererChoice::Software;
    }
    return hasRenderNode ? RendererChoice::Gpu : RendererChoice::Software;
}

bool HasRenderNode() {
    std::error_code error;
    // With the error code, a missing directory gives an empty loop and so false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
