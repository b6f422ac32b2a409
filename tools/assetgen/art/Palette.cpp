/*
 * Builds the interface colours once, on the first call of Palette(), and gives each later caller
 * the same constant table by reference.
 */
#include "assetgen/art/Palette.h"

namespace art {

const UiPalette& Palette() {
    static const UiPalette palette{
        {Hex(0x5FD36E), Hex(0x23963F)},  // green
        {Hex(0x5AA8F5), Hex(0x2463C2)},  // blue
        {Hex(0xFFC64A), Hex(0xF0861C)},  // orange
        {Hex(0xFF7464), Hex(0xCF2F2C)},  // red
        {Hex(0xC8CFDA), Hex(0x8A94A3)},  // gray
        Hex(0xFFFFFF),
        Hex(0xE9EEF5),
        Hex(0xC9D3E0),
        Hex(0xF5C542),
    };
    return palette;
}

}  // namespace art
