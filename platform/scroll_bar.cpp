#include "platform/scroll_bar.h"

#include <QWheelEvent>

#include <utility>

namespace {

QScrollBar* BarOf(QWidget* widget) {
    return qobject_cast<QScrollBar*>(widget);
}

} // namespace

int CScrollBar::SetScrollPos(int position, bool redraw) {
    QScrollBar* bar = BarOf(Widget());
    if (!bar)
        return 0;
    const int previous = bar->value();
    bar->setValue(position);
    bar->setSliderPosition(bar->value());
    if (redraw)
        bar->update();
    return previous;
}

int CScrollBar::GetScrollPos() const {
    const QScrollBar* bar = BarOf(Widget());
    return bar ? bar->value() : 0;
}

void CScrollBar::SetScrollRange(int minimum, int maximum, bool redraw) {
    QScrollBar* bar = BarOf(Widget());
    if (!bar)
        return;
    bar->setRange(minimum, maximum);
    if (redraw)
        bar->update();
}

void CScrollBar::GetScrollRange(int* minimum, int* maximum) const {
    const QScrollBar* bar = BarOf(Widget());
    *minimum = bar ? bar->minimum() : 0;
    *maximum = bar ? bar->maximum() : 0;
}

ScrollBarWidget::ScrollBarWidget(QWidget* parent, Notify notify)
    : QScrollBar(Qt::Vertical, parent), m_notify(std::move(notify)) {
    // The position changes only when the program sets it; the toolkit would otherwise move it
    // along with every action and with the dragged thumb.
    setTracking(false);
    setFocusPolicy(Qt::NoFocus);
    setPageStep(1);
    // A new bar has nothing to scroll until the program gives it a range; the toolkit's own
    // 0 to 99 would let an empty board page to row 99.
    setRange(0, 0);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBarWidget::OnAction);
    connect(this, &QAbstractSlider::sliderMoved, this,
            [this](int position) { m_notify(ScrollAction::ThumbTrack, position); });
    connect(this, &QAbstractSlider::sliderReleased, this, &ScrollBarWidget::OnReleased);
}

void ScrollBarWidget::OnAction(int action) {
    const int proposed = sliderPosition();
    // Undo the toolkit's own step before the program decides; whatever the program sets stays,
    // since the toolkit then applies the slider position that the handler left.
    setSliderPosition(value());
    switch (static_cast<SliderAction>(action)) {
    case SliderSingleStepSub:
        m_notify(ScrollAction::LineUp, 0);
        break;
    case SliderSingleStepAdd:
        m_notify(ScrollAction::LineDown, 0);
        break;
    case SliderPageStepSub:
        m_notify(ScrollAction::PageUp, 0);
        break;
    case SliderPageStepAdd:
        m_notify(ScrollAction::PageDown, 0);
        break;
    case SliderToMinimum:
        m_notify(ScrollAction::Top, 0);
        break;
    case SliderToMaximum:
        m_notify(ScrollAction::Bottom, 0);
        break;
    case SliderMove:
        // A drag is reported by sliderMoved and its end by sliderReleased; a move outside a
        // drag comes from the bar's menu ("scroll here") and gives its position like a release.
        if (!isSliderDown())
            m_notify(ScrollAction::ThumbPosition, proposed);
        break;
    case SliderNoAction:
        break;
    }
}

void ScrollBarWidget::wheelEvent(QWheelEvent* event) {
    // The wheel belongs to the dialog, which decides how far a turn scrolls.
    event->ignore();
}

void ScrollBarWidget::OnReleased() {
    m_notify(ScrollAction::ThumbPosition, sliderPosition());
    // The program did not take the released position: the thumb returns to the recorded one.
    if (sliderPosition() != value())
        setSliderPosition(value());
    m_notify(ScrollAction::EndScroll, 0);
}
