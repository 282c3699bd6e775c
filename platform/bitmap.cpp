#include "platform/bitmap.h"

#include "platform/dc.h"

#include <QColor>
#include <QtMath>

bool CBitmap::CreateCompatibleBitmap(const CDC* like, int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    const qreal ratio = like ? like->DevicePixelRatio() : 1.0;
    const QImage* model = like ? like->GetPixels() : nullptr;
    const QImage::Format format =
        model && !model->isNull() ? model->format() : QImage::Format_RGB32;
    QImage image(qCeil(width * ratio), qCeil(height * ratio), format);
    if (image.isNull())
        return false;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    m_image = std::move(image);
    return true;
}
