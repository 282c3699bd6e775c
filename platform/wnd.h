// Windows: the main window, dialogs and their controls, as the program sees them.
//
// Services:
//   - CWnd: a program object bound to one window of the toolkit. It gives the control
//     identifier, the client rectangle and the outer rectangle in screen pixels, turns a screen
//     rectangle into client coordinates (ScreenToClient), moves a child to a rectangle of its
//     parent's client area, invalidates a client rectangle (with erase: the retained pixels there
//     go back to the background, framed statics keep their frame), gets and sets the window text,
//     tells whether the window is minimised or maximised, sets its icons and the keyboard focus,
//     activates its top-level window, names it for screen readers,
//     and gives the window's drawing surfaces (GetDC, ReleaseDC).
//   - GetSystemMenu: the window menu of a top-level window that has one, null otherwise.
//
// A surface from GetDC belongs to this object until ReleaseDC or the object's end; surfaces of a
// window without retained pixels draw nothing.
#pragma once

#include "platform/cmd_target.h"
#include "platform/icon.h"
#include "platform/rect.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CDC;
class CMenu;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    // Binding to a toolkit window; the dialog and its data exchange do this.
    void Attach(QWidget* widget, int controlId);
    bool IsBound() const { return !m_pWidget.isNull(); }
    QWidget* Widget() const { return m_pWidget.data(); }

    int GetDlgCtrlID() const { return m_nControlId; }
    void GetClientRect(CRect* rect) const;
    void GetWindowRect(CRect* rect) const;
    void ScreenToClient(CRect* rect) const;
    void MoveWindow(const CRect& rect, bool repaint = true);
    virtual void InvalidateRect(const CRect* rect, bool erase = true);
    void Invalidate(bool erase = true) { InvalidateRect(nullptr, erase); }

    void SetWindowText(const std::u16string& text);
    std::u16string GetWindowText() const;

    bool IsIconic() const;
    // Brings the window's top-level window to the front with the keyboard.
    void ActivateWindow();
    void SetIcon(HICON icon, bool bigIcon);
    virtual CMenu* GetSystemMenu(bool revert);

    CDC* GetDC();
    int ReleaseDC(CDC* dc);

private:
    QPointer<QWidget> m_pWidget;
    int m_nControlId = 0;
    std::vector<std::unique_ptr<CDC>> m_surfaces;
};
