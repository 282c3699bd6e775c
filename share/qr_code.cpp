/*
 * Turns the UTF-8 bytes of a text into a QR symbol with libqrencode and copies it, one pixel a
 * module, into the middle of a white greyscale image.
 */
#include "share/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace {

constexpr int kQuietZone = 4;

} // namespace

QImage QrCodeOf(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    if (!code)
        return {};
    const int side = code->width + 2 * kQuietZone;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < code->width; ++y) {
        uchar* line = image.scanLine(y + kQuietZone);
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit alone says whether a module is dark.
            if (code->data[y * code->width + x] & 1)
                line[x + kQuietZone] = 0;
        }
    }
    return image;
}
