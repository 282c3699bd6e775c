#include "platform/dc.h"

#include <QPainter>

#include <utility>

CDC::CDC(QImage* pixels, ChangeHook onChange)
    : m_pPixels(pixels), m_onChange(std::move(onChange)) {}

CDC::~CDC() = default;

qreal CDC::DevicePixelRatio() const {
    return m_pPixels ? m_pPixels->devicePixelRatio() : 1.0;
}

bool CDC::DrawImage(int x, int y, int width, int height, const QImage& image) {
    if (!m_pPixels || m_pPixels->isNull() || image.isNull() || width <= 0 || height <= 0)
        return false;
    const QRect target(x, y, width, height);
    {
        QPainter painter(m_pPixels);
        painter.drawImage(target, image);
    }
    Changed(target);
    return true;
}

void CDC::Changed(const QRect& logicalRect) const {
    if (m_onChange)
        m_onChange(logicalRect);
}
