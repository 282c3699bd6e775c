// Colours of drawing surfaces.
//
// Services:
//   - Colour: an opaque red-green-blue value, packed as 0x00RRGGBB.
//   - Rgb: a colour from its three channels.
//   - GetSysColour: the colours of the desktop's own controls (the button face, which is also the
//     dialogs' background).
#pragma once

#include <cstdint>

using Colour = std::uint32_t;

constexpr Colour Rgb(int red, int green, int blue) {
    return (static_cast<Colour>(red & 0xFF) << 16) | (static_cast<Colour>(green & 0xFF) << 8) |
           static_cast<Colour>(blue & 0xFF);
}

enum class SysColour { ButtonFace };

Colour GetSysColour(SysColour which);
