/*
 * Holds what a window shows between paints. Resize, Erase and the surfaces from NewSurface change
 * the pixels and ask the owner to repaint, and PaintOnto then supplies the exposed part.
 */
#include "platform/retained_pixels.h"

#include "platform/dc.h"

#include <QPainter>
#include <QtMath>

RetainedPixels::RetainedPixels(QWidget* owner, Colour background, bool blackFrame)
    : m_pOwner(owner), m_background(background), m_bFrame(blackFrame) {}

void RetainedPixels::Resize(const QSize& logicalSize, qreal ratio) {
    // Rounded up so that a part pixel at the edge is covered: 101 wide at ratio 1.25 is 126.25, so
    // 127.
    const QSize device(qCeil(logicalSize.width() * ratio), qCeil(logicalSize.height() * ratio));
    if (m_pixels.DeviceSize() == device && m_pixels.Ratio() == ratio)
        return;
    // A resized window is erased whole, as its frame moves with its edges.
    m_pixels.Reset(device, ratio, QImage::Format_RGB32, BackgroundPixel(), m_bFrame);
    if (m_pOwner)
        m_pOwner->update();
}

void RetainedPixels::Erase(const QRect& logicalRect) {
    const QRect whole(QPoint(0, 0), m_pixels.LogicalSize());
    const QRect area = logicalRect.intersected(whole);
    if (area.isEmpty())
        return;
    // Erasing everything returns to a plain colour without drawing; a part is drawn only if the
    // pixels are not already this plain background and frame.
    if (area == whole) {
        m_pixels.Reset(m_pixels.DeviceSize(), m_pixels.Ratio(), m_pixels.Format(),
                       BackgroundPixel(), m_bFrame);
    } else if (!m_pixels.IsPlain() || m_pixels.PlainColour() != BackgroundPixel() ||
               m_pixels.HasPlainFrame() != m_bFrame) {
        if (QImage* image = m_pixels.Image()) {
            QPainter painter(image);
            painter.setClipRect(area);
            painter.fillRect(area, QColor::fromRgb(BackgroundPixel()));
            // The clip limits this to the frame pixels inside the erased area.
            if (m_bFrame)
                PaintStaticFrame(painter, whole.size());
        }
    }
    if (m_pOwner)
        m_pOwner->update(area);
}

void RetainedPixels::PaintOnto(QPainter& painter, const QRect& exposed) const {
    m_pixels.PaintOnto(painter, exposed);
}

std::unique_ptr<CDC> RetainedPixels::NewSurface() {
    // The guarded pointer lets a surface outlive the widget, but it draws into m_pixels and so
    // must not outlive this object.
    QPointer<QWidget> owner = m_pOwner;
    return std::make_unique<CDC>(&m_pixels, [owner](const QRect& changed) {
        if (owner)
            owner->update(changed);
    });
}
