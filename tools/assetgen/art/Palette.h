#pragma once

#include "assetgen/art/Paint.h"

namespace art {

// A colour from its light (top) to its dark (bottom) end, as buttons and badges shade it.
struct Tone {
    Rgba light;
    Rgba dark;
};

// The one palette of the interface.
struct UiPalette {
    Tone green;
    Tone blue;
    Tone orange;
    Tone red;
    Tone gray;
    Rgba panelTop;
    Rgba panelBottom;
    Rgba panelEdge;
    Rgba gold;
};

const UiPalette& Palette();

}  // namespace art
