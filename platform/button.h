// Buttons: push buttons and automatic check boxes.
//
// Services:
//   - CButton: the check state of a check box (0 unmarked, 1 marked, 2 indeterminate), read live
//     from the box and set on it. Clicks reach the dialog's message map as commands.
#pragma once

#include "platform/wnd.h"

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int state);
};
