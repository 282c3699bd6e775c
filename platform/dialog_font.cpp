/*
 * Sizes a dialog's font in whole pixels: 8 points come to 10.67 and round to 11.
 */
#include "platform/dialog_font.h"

#include <QString>
#include <QtMath>

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

} // namespace

QFont DialogFont(const std::u16string& face, int pointSize) {
    QFont font(QString::fromStdU16String(face));
    font.setPixelSize(qRound(pointSize * kPixelsPerPoint));
    return font;
}
