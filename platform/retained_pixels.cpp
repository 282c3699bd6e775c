#include "platform/retained_pixels.h"

#include "platform/dc.h"

#include <QPainter>
#include <QtMath>

namespace {

QColor ToQColor(Colour colour) {
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

} // namespace

RetainedPixels::RetainedPixels(QWidget* owner, Colour background, bool blackFrame,
                               Allocation allocation)
    : m_pOwner(owner), m_background(background), m_bFrame(blackFrame), m_allocation(allocation) {}

void RetainedPixels::Resize(const QSize& logicalSize, qreal ratio) {
    m_size = logicalSize;
    m_ratio = ratio;
    if (m_pixels.isNull() && m_allocation == Allocation::OnFirstDraw)
        return;
    Allocate();
}

void RetainedPixels::Allocate() {
    const QSize device(qCeil(m_size.width() * m_ratio), qCeil(m_size.height() * m_ratio));
    if (m_pixels.size() == device && m_pixels.devicePixelRatio() == m_ratio)
        return;
    // A resized window is erased whole, as its frame moves with its edges.
    m_pixels = QImage(device, QImage::Format_RGB32);
    m_pixels.setDevicePixelRatio(m_ratio);
    Erase(QRect(QPoint(0, 0), m_size));
}

void RetainedPixels::Erase(const QRect& logicalRect) {
    if (m_pixels.isNull()) {
        if (m_pOwner)
            m_pOwner->update(logicalRect);
        return;
    }
    const QRect whole(QPoint(0, 0), m_pixels.deviceIndependentSize().toSize());
    const QRect area = logicalRect.intersected(whole);
    if (area.isEmpty())
        return;
    {
        QPainter painter(&m_pixels);
        painter.setClipRect(area);
        painter.fillRect(area, ToQColor(m_background));
        if (m_bFrame) {
            const QColor black(Qt::black);
            painter.fillRect(QRect(0, 0, whole.width(), 1), black);
            painter.fillRect(QRect(0, whole.height() - 1, whole.width(), 1), black);
            painter.fillRect(QRect(0, 0, 1, whole.height()), black);
            painter.fillRect(QRect(whole.width() - 1, 0, 1, whole.height()), black);
        }
    }
    if (m_pOwner)
        m_pOwner->update(area);
}

void RetainedPixels::PaintOnto(QPainter& painter, const QRect& exposed) const {
    if (m_pixels.isNull()) {
        painter.fillRect(exposed, ToQColor(m_background));
        return;
    }
    const qreal ratio = m_pixels.devicePixelRatio();
    const QRectF source(exposed.x() * ratio, exposed.y() * ratio, exposed.width() * ratio,
                        exposed.height() * ratio);
    painter.drawImage(QRectF(exposed), m_pixels, source);
}

std::unique_ptr<CDC> RetainedPixels::NewSurface() {
    if (m_pixels.isNull())
        Allocate();
    QPointer<QWidget> owner = m_pOwner;
    return std::make_unique<CDC>(&m_pixels, [owner](const QRect& changed) {
        if (owner)
            owner->update(changed);
    });
}
