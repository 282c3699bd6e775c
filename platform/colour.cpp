#include "platform/colour.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

Colour FromQColor(const QColor& colour) {
    return Rgb(colour.red(), colour.green(), colour.blue());
}

double LinearChannel(Colour colour, int shift) {
    const double c = static_cast<double>((colour >> shift) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

Colour GetSysColour(SysColour which) {
    const QPalette palette = QGuiApplication::palette();
    switch (which) {
    case SysColour::ButtonFace:
        // The dialogs' own background, so that drawn areas blend into the window around them.
        return FromQColor(palette.color(QPalette::Window));
    case SysColour::WindowText:
        return FromQColor(palette.color(QPalette::WindowText));
    }
    return Rgb(0, 0, 0);
}

double RelativeLuminance(Colour colour) {
    return 0.2126 * LinearChannel(colour, 16) + 0.7152 * LinearChannel(colour, 8) +
           0.0722 * LinearChannel(colour, 0);
}

double ContrastRatio(Colour a, Colour b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Colour WithContrast(Colour colour, Colour background, double ratio) {
    if (ContrastRatio(colour, background) >= ratio)
        return colour;
    const QColor start = QColor::fromRgb(static_cast<QRgb>(colour));
    const float hue = start.hslHueF();
    const float saturation = start.hslSaturationF();
    // Lightness in steps of one channel value, so the colour returned is the first whole one that
    // reaches the ratio rather than one that misses it by a rounding.
    const int from = start.lightness();
    const int step = IsDark(background) ? 1 : -1;
    Colour best = colour;
    for (int lightness = from + step; lightness >= 0 && lightness <= 255; lightness += step) {
        const Colour candidate =
            FromQColor(QColor::fromHslF(hue, saturation, static_cast<float>(lightness) / 255.0f));
        if (ContrastRatio(candidate, background) > ContrastRatio(best, background))
            best = candidate;
        if (ContrastRatio(candidate, background) >= ratio)
            return candidate;
    }
    return best;
}

bool IsDark(Colour background) {
    return ContrastRatio(Rgb(255, 255, 255), background) > ContrastRatio(Rgb(0, 0, 0), background);
}

// The program's look is fixed pixel for pixel on a light face, where its black and red were
// chosen, so a light background keeps every colour exactly as given, even the red's 3.5:1 on the
// default face. A dark one sinks black and red to little more than 1:1, so only there colours move,
// in their own hue, and only as far as reading needs.
Colour ReadableOn(Colour colour, Colour background) {
    return IsDark(background) ? WithContrast(colour, background, kReadableContrast) : colour;
}
