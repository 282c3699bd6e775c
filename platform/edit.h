// Edit boxes.
//
// Services:
//   - CEdit: the program's object for an edit box; its text comes through CWnd's window text.
//   - EditWidget: the box itself. A digits-only box refuses typed characters other than the
//     digits 0 to 9, but takes pasted text of any kind; a box limits the length of its text only
//     where its template says so.
#pragma once

#include "platform/wnd.h"

#include <QLineEdit>

class CEdit : public CWnd {};

class EditWidget : public QLineEdit {
public:
    EditWidget(QWidget* parent, bool digitsOnly);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_bDigitsOnly;
};
