// A picture drawn onto a device context: the picture keeps its drawing for the size, the device
// context puts it in place.
#include "picture/image.h"

#include "platform/dc.h"

#include <QImage>
#include <QSize>

bool CImage::Draw(CDC* pDC, int x, int y, int width, int height) const {
    if (IsNull() || !pDC || width <= 0 || height <= 0)
        return false;
    const qreal ratio = pDC->DevicePixelRatio();
    const QImage drawn = Drawing(QSize(qRound(width * ratio), qRound(height * ratio)), ratio);
    if (drawn.isNull())
        return false;
    return pDC->DrawImage(x, y, width, height, drawn);
}
