#include "platform/dialog_font.h"

#include <QFontMetrics>
#include <QString>
#include <QtMath>

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr int kQuartersAcross = 4;
constexpr int kEighthsDown = 8;

} // namespace

QFont DialogFont(const std::u16string& face, int pointSize) {
    QFont font(QString::fromStdU16String(face));
    font.setPixelSize(qRound(pointSize * kPixelsPerPoint));
    return font;
}

DialogUnits MeasureDialogUnits(const std::u16string& face, int pointSize) {
    const QFontMetrics metrics(DialogFont(face, pointSize));
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int letterCount = static_cast<int>(letters.size());
    const int total = metrics.horizontalAdvance(letters);
    // Rounded to the nearest whole pixel, halves up, as the width over 26 plus one, halved.
    const int averageWidth = (total * 2 / letterCount + 1) / 2;
    return DialogUnits{DialogUnit{averageWidth, kQuartersAcross},
                       DialogUnit{metrics.height(), kEighthsDown}};
}
