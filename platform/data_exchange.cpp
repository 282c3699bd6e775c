/*
 * Carries values between a dialog's members and its controls, one control per call, in the
 * direction the exchange object holds. The text, check and scroll functions look their control up
 * by id and leave both sides alone when the dialog has none, while the binding function hands its
 * work to the dialog.
 */
#include "platform/data_exchange.h"

#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/scroll_bar.h"

#include <QLineEdit>

namespace {

CWnd* ItemOf(CDataExchange* pDX, int id) {
    return pDX->m_pDlgWnd->GetDlgItem(id);
}

} // namespace

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    pDX->m_pDlgWnd->Bind(id, control);
}

void DDX_Text(CDataExchange* pDX, int id, std::u16string& value) {
    CWnd* item = ItemOf(pDX, id);
    if (!item)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = item->GetWindowText();
        return;
    }
    // Rewriting an equal text would move the caret of a box the user is typing in.
    if (item->GetWindowText() != value)
        item->SetWindowText(value);
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    CWnd* item = ItemOf(pDX, id);
    if (!item)
        return;
    // The lookup yields a plain CWnd, so a local CButton is attached to the same widget for its
    // check state calls.
    CButton button;
    button.Attach(item->Widget(), id);
    if (pDX->m_bSaveAndValidate) {
        value = button.GetCheck();
        return;
    }
    constexpr int kHighestState = 2;
    if (value < 0 || value > kHighestState)
        value = 0;
    button.SetCheck(value);
}

void DDX_Scroll(CDataExchange* pDX, int id, int& value) {
    CWnd* item = ItemOf(pDX, id);
    if (!item)
        return;
    CScrollBar bar;
    bar.Attach(item->Widget(), id);
    if (pDX->m_bSaveAndValidate)
        value = bar.GetScrollPos();
    else
        bar.SetScrollPos(value, /*redraw=*/true);
}
