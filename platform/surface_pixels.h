// The device pixels behind a drawing surface.
//
// Services:
//   - SurfacePixels: pixels at device resolution, with the ratio that maps logical pixels onto
//     them. Pixels that are one colour (with a one-pixel black frame, for the framed statics) are
//     kept as that colour, without memory, until something else is drawn on them: most surfaces
//     start plain and many stay so for a while (an empty board, an empty preview box, the
//     background that an off-screen image is first filled with), and memory that is touched for
//     the first time is one of the dearest things a starting program does.
//   - Fill, Copy, CopyImage: the operations that can keep pixels plain; Image gives the pixels
//     themselves, made from the plain colour when first asked for.
//   - PaintOnto: the pixels shown on a window.
//   - PaintStaticFrame: the frame of a framed static, its outermost ring of logical pixels: black
//     on a light face, as the style's name ("black frame") says, and the desktop's text colour on
//     a dark one.
//
// Only platform/ uses these; the rest of the program draws through CDC.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>
#include <utility>

class QPainter;

void PaintStaticFrame(QPainter& painter, const QSize& logical);

class SurfacePixels {
public:
    // No pixels at all until Reset.
    SurfacePixels() = default;
    // Draws straight into an image that its owner keeps; such pixels are never plain.
    explicit SurfacePixels(QImage* external);

    SurfacePixels(const SurfacePixels&) = delete;
    SurfacePixels& operator=(const SurfacePixels&) = delete;

    // Makes the pixels plain: `colour` everywhere, under a black frame when `frame` is set. Memory
    // already held for the same size and format is kept for the next drawing.
    void Reset(QSize device, qreal ratio, QImage::Format format, QRgb colour, bool frame);
    void Release();

    bool IsNull() const { return DeviceSize().isEmpty(); }
    QSize DeviceSize() const;
    qreal Ratio() const;
    QImage::Format Format() const;
    // The logical size, as the window that shows the pixels measures it.
    QSize LogicalSize() const;

    // Plain pixels: one colour, and the black frame around it if HasPlainFrame.
    bool IsPlain() const { return m_bPlain; }
    QRgb PlainColour() const { return m_plainColour; }
    bool HasPlainFrame() const { return m_bPlainFrame; }

    // The pixels themselves; null when there are none or no memory could be had for them.
    QImage* Image();

    // Fills a rectangle of device pixels.
    void Fill(const QRect& device, QRgb colour);
    // Copies the part of source's device pixels to `at`, clipped to both; source may be this.
    void Copy(QPoint at, SurfacePixels& source, const QRect& part);
    // The same, changing only the device pixels in `clip`.
    void Copy(QPoint at, SurfacePixels& source, const QRect& part, const QRect& clip);
    // Copies a whole image to `at`, clipped; with `clip`, to those device pixels only.
    void CopyImage(QPoint at, const QImage& image);
    void CopyImage(QPoint at, const QImage& image, const QRect& clip);
    // The same for an opaque image, except that when the same image was the last thing put at
    // `at` and nothing has been drawn since, the pixels already show it and stay as they are.
    // Returns whether any pixel may have changed.
    bool PutImage(QPoint at, const QImage& image);

    // Shows the pixels under a logical rectangle of the window they belong to.
    void PaintOnto(QPainter& painter, const QRect& exposed) const;

private:
    bool IsExternal() const { return m_pExternal != nullptr; }
    // Whether a device rectangle holds only the plain colour, clear of any frame.
    bool PlainInside(const QRect& device) const;
    void DrawFrame(QImage& image) const;

    QImage* m_pExternal = nullptr;
    QImage m_image;
    QSize m_deviceSize;
    qreal m_ratio = 1.0;
    QImage::Format m_format = QImage::Format_RGB32;
    bool m_bPlain = false;
    QRgb m_plainColour = 0xFF000000u;
    bool m_bPlainFrame = false;
    // What PutImage put last (its cache key and place) while nothing else has been drawn since.
    // Never kept for external pixels, which their owner may draw on behind our back.
    std::optional<std::pair<qint64, QPoint>> m_lastPut;
};
