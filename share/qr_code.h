// A QR code of a text, as dark modules on a light square with the quiet zone around it.
#pragma once

#include <QImage>
#include <QString>

// One pixel a module, quiet zone included; null when the text does not fit a QR code.
QImage QrCodeOf(const QString& text);
