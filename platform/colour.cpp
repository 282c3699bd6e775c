#include "platform/colour.h"

#include <QGuiApplication>
#include <QPalette>

Colour GetSysColour(SysColour which) {
    switch (which) {
    case SysColour::ButtonFace: {
        // The dialogs' own background, so that drawn areas blend into the window around them.
        const QColor colour = QGuiApplication::palette().color(QPalette::Window);
        return Rgb(colour.red(), colour.green(), colour.blue());
    }
    }
    return Rgb(0, 0, 0);
}
