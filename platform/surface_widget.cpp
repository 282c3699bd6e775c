#include "platform/surface_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

SurfaceWidget::SurfaceWidget(QWidget* parent, Colour background, bool blackFrame)
    : QWidget(parent), m_retained(this, background, blackFrame) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel comes from the retained image, so the dialog need not paint beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_retained.Resize(size(), devicePixelRatioF());
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_retained.PaintOnto(painter, event->rect());
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    m_retained.Resize(event->size(), devicePixelRatioF());
}
