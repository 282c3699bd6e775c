// Retained pixels of a window, kept like the window's own memory of what it shows.
//
// Services:
//   - RetainedPixels: the pixels of one window at device resolution, cleared to the window's
//     background (with its one-pixel black frame, for the framed statics) when created, resized
//     or erased; surfaces made by NewSurface draw into them at once and ask the window to show the
//     changed rectangle; PaintOnto puts them on the screen. A window that shows only its
//     background holds no memory for it.
//   - HasRetainedPixels: the mark of a window that keeps such pixels.
//
// Only platform/ uses these; the rest of the program reaches them through CWnd::GetDC.
#pragma once

#include "platform/colour.h"
#include "platform/surface_pixels.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CDC;
class QPainter;

class RetainedPixels {
public:
    RetainedPixels(QWidget* owner, Colour background, bool blackFrame);

    void Resize(const QSize& logicalSize, qreal ratio);
    void Erase(const QRect& logicalRect);
    void PaintOnto(QPainter& painter, const QRect& exposed) const;
    std::unique_ptr<CDC> NewSurface();

private:
    QRgb BackgroundPixel() const { return 0xFF000000u | m_background; }

    QPointer<QWidget> m_pOwner;
    SurfacePixels m_pixels;
    Colour m_background;
    bool m_bFrame;
};

class HasRetainedPixels {
public:
    virtual ~HasRetainedPixels() = default;
    virtual RetainedPixels& Retained() = 0;
};
