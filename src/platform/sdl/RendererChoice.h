#pragma once

#include <string>

namespace platform {

// How the window is drawn: by SDL's OpenGL renderer on the GPU, or by SDL's software renderer
// presenting through the window surface, which loads no GL library at all.
enum class RendererChoice { Gpu, Software };

// The choice for a machine: "gpu" or "software" in `asked` (the KLONDIKE_RENDERER variable)
// decide; anything else picks the GPU where the machine has one (a render node).
RendererChoice ChooseRenderer(const std::string& asked, bool hasRenderNode);

// Whether /dev/dri holds a render node, the mark of a GPU with a driver.
bool HasRenderNode();

}  // namespace platform
