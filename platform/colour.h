// Colours of drawing surfaces.
//
// Services:
//   - Colour: an opaque red-green-blue value, packed as 0x00RRGGBB.
//   - Rgb: a colour from its three channels.
//   - GetSysColour: the colours of the desktop's own controls (the button face, which is also the
//     dialogs' background, and the text drawn on it).
//   - ContrastRatio: how far two colours stand apart, as WCAG 2 measures it, from 1 to 21.
//   - WithContrast: a colour of the same hue made lighter or darker until it stands a given ratio
//     apart from a background.
//   - IsDark, ReadableOn: whether a background is dark, and a colour made readable on it.
#pragma once

#include <cstdint>

using Colour = std::uint32_t;

constexpr Colour Rgb(int red, int green, int blue) {
    return (static_cast<Colour>(red & 0xFF) << 16) | (static_cast<Colour>(green & 0xFF) << 8) |
           static_cast<Colour>(blue & 0xFF);
}

enum class SysColour { ButtonFace, WindowText };

Colour GetSysColour(SysColour which);

// WCAG 2's least contrast for text of normal size.
constexpr double kReadableContrast = 4.5;

// WCAG 2's relative luminance: 0 for black, 1 for white.
double RelativeLuminance(Colour colour);
double ContrastRatio(Colour a, Colour b);

// `colour` when it stands at least `ratio` to 1 apart from `background`; otherwise the colour of
// its hue and saturation whose lightness is nearest to its own and does, lighter on a dark
// background and darker on a light one. When no lightness does, the one that comes closest.
Colour WithContrast(Colour colour, Colour background, double ratio);

// Whether white text stands out more on `background` than black text does.
bool IsDark(Colour background);

// `colour` for text or lines on `background`, brought to kReadableContrast when the background is
// dark.
Colour ReadableOn(Colour colour, Colour background);
