// Scroll bars.
//
// Services:
//   - CScrollBar: the range and the position of a scroll bar. Setting the range moves the position
//     into it. The bar moves only when the program sets its position: line, page, top and bottom
//     actions and the released thumb reach the dialog as scroll messages for the program to act
//     on, and a dragged thumb is drawn where it is dragged while the position stays.
//   - ScrollBarWidget: the bar itself, which turns the toolkit's slider actions into those
//     messages.
#pragma once

#include "platform/message.h"
#include "platform/wnd.h"

#include <QScrollBar>

#include <functional>

class CScrollBar : public CWnd {
public:
    int SetScrollPos(int position, bool redraw = true);
    int GetScrollPos() const;
    void SetScrollRange(int minimum, int maximum, bool redraw = true);
    void GetScrollRange(int* minimum, int* maximum) const;
};

class ScrollBarWidget : public QScrollBar {
public:
    using Notify = std::function<void(ScrollAction action, int thumbPosition)>;

    ScrollBarWidget(QWidget* parent, Notify notify);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnAction(int action);
    void OnReleased();

    Notify m_notify;
};
