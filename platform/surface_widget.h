// The window of a static frame or any other control that is drawn on.
//
// Services:
//   - SurfaceWidget: a child window whose face is its retained pixels. It takes no mouse input
//     of its own, so clicks fall through to the dialog beneath it in the dialog's coordinates.
#pragma once

#include "platform/retained_pixels.h"

#include <QWidget>

class SurfaceWidget : public QWidget, public HasRetainedPixels {
public:
    SurfaceWidget(QWidget* parent, Colour background, bool blackFrame);

    RetainedPixels& Retained() override { return m_retained; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    RetainedPixels m_retained;
};
