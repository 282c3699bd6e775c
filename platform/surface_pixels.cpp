#include "platform/surface_pixels.h"

#include "platform/colour.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstring>

namespace {

bool IsPlain32Bit(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

// A row of pixels of one colour: a few a pixel at a time, then each copy doubling them, as a
// copy moves many pixels a step.
void FillRow(QRgb* row, int count, QRgb colour) {
    constexpr int kSeed = 16;
    const int seed = std::min(count, kSeed);
    std::fill(row, row + seed, colour);
    for (int filled = seed; filled < count; filled *= 2)
        std::memcpy(row + filled, row,
                    std::size_t(std::min(filled, count - filled)) * sizeof(QRgb));
}

// Sets device pixels straight in memory: lines are drawn a pixel at a time, and a painter per
// pixel would cost more than the whole rest of a board repaint.
void FillDevicePixels(QImage& image, const QRect& device, QRgb colour) {
    const QRect clipped = device & image.rect();
    if (clipped.isEmpty())
        return;
    if (!IsPlain32Bit(image)) {
        QPainter painter(&image);
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(clipped, QColor::fromRgb(colour));
        return;
    }
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Each row of a narrow rectangle (a line, which most fills are) a pixel at a time; of a wide
    // one, the first row and the rest copied from it, as a board repaint fills about as many
    // pixels as the board has.
    constexpr int kNarrow = 32;
    if (clipped.width() < kNarrow) {
        for (int row = clipped.top(); row <= clipped.bottom(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
            std::fill(line + clipped.left(), line + clipped.right() + 1, colour);
        }
        return;
    }
    auto* first = reinterpret_cast<QRgb*>(bits + clipped.top() * stride) + clipped.left();
    FillRow(first, clipped.width(), colour);
    const std::size_t bytes = std::size_t(clipped.width()) * sizeof(QRgb);
    for (int row = clipped.top() + 1; row <= clipped.bottom(); ++row)
        std::memcpy(reinterpret_cast<QRgb*>(bits + row * stride) + clipped.left(), first, bytes);
}

// Copies the part of source's device pixels unchanged to at, clipped to both images.
void CopyDevicePixels(QImage& target, QPoint at, const QImage& source, const QRect& part) {
    const QRect inSource = part & source.rect();
    if (inSource.isEmpty())
        return;
    // Where the source's edge cuts the part, the place in the target moves with it.
    at += inSource.topLeft() - part.topLeft();
    const QRect placed = QRect(at, inSource.size()) & target.rect();
    if (placed.isEmpty())
        return;
    const QPoint from = inSource.topLeft() + (placed.topLeft() - at);
    if (!IsPlain32Bit(target) || source.format() != target.format()) {
        QPainter painter(&target);
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(placed.topLeft(), source, QRect(from, placed.size()));
        return;
    }
    const int bytes = placed.width() * 4;
    uchar* to = target.bits();
    const uchar* bits = source.constBits();
    for (int row = 0; row < placed.height(); ++row) {
        std::memcpy(to + (placed.top() + row) * target.bytesPerLine() + placed.left() * 4,
                    bits + (from.y() + row) * source.bytesPerLine() + from.x() * 4, bytes);
    }
}

} // namespace

void PaintStaticFrame(QPainter& painter, const QSize& logical) {
    // The frame parts the face inside from the face around it, so it is text on the face. The
    // default palette's text colour is black, which keeps the frame's pixels there as they were.
    const Colour ink =
        ReadableOn(GetSysColour(SysColour::WindowText), GetSysColour(SysColour::ButtonFace));
    const QColor frame = QColor::fromRgb(0xFF000000u | ink);
    painter.fillRect(QRect(0, 0, logical.width(), 1), frame);
    painter.fillRect(QRect(0, logical.height() - 1, logical.width(), 1), frame);
    painter.fillRect(QRect(0, 0, 1, logical.height()), frame);
    painter.fillRect(QRect(logical.width() - 1, 0, 1, logical.height()), frame);
}

SurfacePixels::SurfacePixels(QImage* external) : m_pExternal(external) {}

void SurfacePixels::Reset(QSize device, qreal ratio, QImage::Format format, QRgb colour,
                          bool frame) {
    Q_ASSERT(!IsExternal());
    m_deviceSize = device;
    m_ratio = ratio;
    m_format = format;
    m_bPlain = true;
    m_plainColour = colour;
    m_bPlainFrame = frame;
    m_lastPut.reset();
    if (m_image.size() != device || m_image.format() != format)
        m_image = QImage();
}

void SurfacePixels::Release() {
    Q_ASSERT(!IsExternal());
    m_image = QImage();
    m_deviceSize = QSize();
    m_bPlain = false;
    m_lastPut.reset();
}

QSize SurfacePixels::DeviceSize() const {
    return IsExternal() ? m_pExternal->size() : m_deviceSize;
}

qreal SurfacePixels::Ratio() const {
    return IsExternal() ? m_pExternal->devicePixelRatio() : m_ratio;
}

QImage::Format SurfacePixels::Format() const {
    return IsExternal() ? m_pExternal->format() : m_format;
}

QSize SurfacePixels::LogicalSize() const {
    return (QSizeF(DeviceSize()) / Ratio()).toSize();
}

QImage* SurfacePixels::Image() {
    // Whoever asks for the pixels may draw on them.
    m_lastPut.reset();
    if (IsExternal())
        return m_pExternal->isNull() ? nullptr : m_pExternal;
    if (m_deviceSize.isEmpty())
        return nullptr;
    if (!m_bPlain)
        return &m_image;
    if (m_image.isNull()) {
        // Out of memory the pixels stay plain, and drawing on them draws nothing.
        m_image = QImage(m_deviceSize, m_format);
        if (m_image.isNull())
            return nullptr;
    }
    m_image.setDevicePixelRatio(m_ratio);
    FillDevicePixels(m_image, m_image.rect(), m_plainColour);
    if (m_bPlainFrame) {
        QPainter painter(&m_image);
        PaintStaticFrame(painter, LogicalSize());
    }
    m_bPlain = false;
    return &m_image;
}

bool SurfacePixels::PlainInside(const QRect& device) const {
    if (!m_bPlain)
        return false;
    if (!m_bPlainFrame)
        return true;
    // The frame is the outermost logical pixel; at a fractional ratio its device pixels end no
    // further in than the first whole device pixel past it.
    const QSize logical = LogicalSize();
    const int first = qCeil(m_ratio);
    const int right = qFloor(m_ratio * (logical.width() - 1));
    const int bottom = qFloor(m_ratio * (logical.height() - 1));
    return QRect(QPoint(first, first), QPoint(right - 1, bottom - 1)).contains(device);
}

void SurfacePixels::Fill(const QRect& device, QRgb colour) {
    const QRect clipped = device & QRect(QPoint(0, 0), DeviceSize());
    if (clipped.isEmpty())
        return;
    m_lastPut.reset();
    if (m_bPlain) {
        if (clipped.size() == m_deviceSize) {
            m_plainColour = colour;
            m_bPlainFrame = false;
            return;
        }
        if (colour == m_plainColour && PlainInside(clipped))
            return;
    }
    if (QImage* image = Image())
        FillDevicePixels(*image, clipped, colour);
}

void SurfacePixels::Copy(QPoint at, SurfacePixels& source, const QRect& part) {
    // The rectangle read and the one written, clipped as CopyDevicePixels clips them.
    const QRect inSource = part & QRect(QPoint(0, 0), source.DeviceSize());
    if (inSource.isEmpty())
        return;
    const QPoint shifted = at + (inSource.topLeft() - part.topLeft());
    const QRect placed = QRect(shifted, inSource.size()) & QRect(QPoint(0, 0), DeviceSize());
    if (placed.isEmpty())
        return;
    const QRect read(inSource.topLeft() + (placed.topLeft() - shifted), placed.size());
    if (source.PlainInside(read)) {
        Fill(placed, source.m_plainColour);
        return;
    }
    QImage* target = Image();
    if (!target)
        return;
    if (&source == this) {
        // A copy first, so that a surface may copy onto itself with overlapping rectangles.
        CopyDevicePixels(*target, at, target->copy(part), QRect(QPoint(0, 0), part.size()));
        return;
    }
    if (const QImage* pixels = source.Image())
        CopyDevicePixels(*target, at, *pixels, part);
}

void SurfacePixels::Copy(QPoint at, SurfacePixels& source, const QRect& part, const QRect& clip) {
    const QRect placed = QRect(at, part.size()) & clip;
    if (!placed.isEmpty())
        Copy(placed.topLeft(), source, placed.translated(part.topLeft() - at));
}

void SurfacePixels::CopyImage(QPoint at, const QImage& image) {
    if (QImage* target = Image())
        CopyDevicePixels(*target, at, image, image.rect());
}

void SurfacePixels::CopyImage(QPoint at, const QImage& image, const QRect& clip) {
    const QRect placed = QRect(at, image.size()) & clip;
    if (placed.isEmpty())
        return;
    if (QImage* target = Image())
        CopyDevicePixels(*target, placed.topLeft(), image, placed.translated(-at));
}

bool SurfacePixels::PutImage(QPoint at, const QImage& image) {
    Q_ASSERT(!image.hasAlphaChannel() && "blending an image over itself changes the pixels");
    const std::pair<qint64, QPoint> put(image.cacheKey(), at);
    if (m_lastPut == put)
        return false;
    CopyImage(at, image);
    if (!IsExternal())
        m_lastPut = put;
    return true;
}

void SurfacePixels::PaintOnto(QPainter& painter, const QRect& exposed) const {
    const QImage* shown = IsExternal() ? m_pExternal : &m_image;
    if (m_bPlain || shown->isNull()) {
        painter.fillRect(exposed, QColor::fromRgb(m_plainColour));
        if (m_bPlain && m_bPlainFrame)
            PaintStaticFrame(painter, LogicalSize());
        return;
    }
    const qreal ratio = shown->devicePixelRatio();
    const QRectF source(exposed.x() * ratio, exposed.y() * ratio, exposed.width() * ratio,
                        exposed.height() * ratio);
    painter.drawImage(QRectF(exposed), *shown, source);
}
