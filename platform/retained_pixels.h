// Retained pixels of a window, kept like the window's own memory of what it shows.
//
// Services:
//   - RetainedPixels: the pixels of one window at device resolution, cleared to the window's
//     background (with its one-pixel black frame, for the framed statics) when created, resized
//     or erased; surfaces made by NewSurface draw into them at once and ask the window to show the
//     changed rectangle; PaintOnto puts them on the screen.
//   - HasRetainedPixels: the mark of a window that keeps such pixels.
//
// Only platform/ uses these; the rest of the program reaches them through CWnd::GetDC.
#pragma once

#include "platform/colour.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class CDC;
class QPainter;

class RetainedPixels {
public:
    // A window that is rarely drawn on (a dialog's own face) keeps no pixels until it is: until
    // then it shows its background.
    enum class Allocation { Now, OnFirstDraw };

    RetainedPixels(QWidget* owner, Colour background, bool blackFrame,
                   Allocation allocation = Allocation::Now);

    void Resize(const QSize& logicalSize, qreal ratio);
    void Erase(const QRect& logicalRect);
    void PaintOnto(QPainter& painter, const QRect& exposed) const;
    std::unique_ptr<CDC> NewSurface();

    const QImage& Pixels() const { return m_pixels; }
    Colour Background() const { return m_background; }

private:
    void Allocate();

    QPointer<QWidget> m_pOwner;
    QImage m_pixels;
    Colour m_background;
    bool m_bFrame;
    Allocation m_allocation;
    QSize m_size;
    qreal m_ratio = 1.0;
};

class HasRetainedPixels {
public:
    virtual ~HasRetainedPixels() = default;
    virtual RetainedPixels& Retained() = 0;
};
