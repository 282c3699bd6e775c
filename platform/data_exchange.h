// Data exchange between a dialog's members and its controls.
//
// Services:
//   - CDataExchange: the direction of one exchange (m_bSaveAndValidate: from the controls into
//     the members) and the dialog it runs on.
//   - DDX_Control: binds a control object to its control the first time; later does nothing.
//   - DDX_Text: a control's whole text; a control whose text is already equal is left untouched.
//   - DDX_Check: a check box's state 0, 1 or 2; a member outside that range writes 0.
//   - DDX_Scroll: a scroll bar's position; writing it redraws the bar.
//
// Nothing is validated. The dialog dispatches none of the notifications that an exchange causes.
#pragma once

#include <string>

class CDialog;
class CWnd;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Text(CDataExchange* pDX, int id, std::u16string& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_Scroll(CDataExchange* pDX, int id, int& value);
