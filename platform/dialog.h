// Dialogs built from templates, run modally or opened for tests, with message maps and data
// exchange.
//
// Services:
//   - CDialog: a dialog made from a DialogTemplate. DoModal runs it modally over the active
//     window of the program (which is disabled meanwhile; runs nest) and returns IDOK or IDCANCEL
//     (or what EndDialog was given); Create opens it without a modal run. OnInitDialog runs the
//     first exchange towards the controls, and the focus goes to the first tab stop when it
//     returns true. UpdateData exchanges members and controls (see data_exchange.h) while the
//     dialog dispatches none of the notifications that the exchange causes. GetDlgItem gives any
//     control by identifier.
//   - Keys: PreTranslateMessage sees every key press in the dialog before its controls do. The
//     base version is the dialog's keyboard handling: Tab and Shift+Tab move through the tab
//     stops in template order; Enter presses the focused push button, or else sends IDOK (OnOK);
//     Escape sends IDCANCEL (OnCancel); F1 without Shift, Ctrl or Alt sends the help command to
//     the main window, which passes it on to the application object; Alt+Space opens the window
//     menu; Alt+F4 is the window menu's Close.
//   - No push button is ever a default button, so Enter means only what is said above.
//   - Clicks on the dialog and on its static controls reach the LButtonDown and RButtonDown
//     handlers in client coordinates, every press counted however fast it follows the last; the
//     vertical wheel reaches MouseWheel (a sideways turn or swipe does not); size changes reach
//     Size (maximised, restored, minimised); the paint handler runs when the window is first shown,
//     resized, restored or invalidated.
//   - Files dragged from a file manager, for a dialog whose map names DragOver: DragOver is asked
//     at every point of a drag of local files over the dialog (the files and the point in client
//     coordinates) and answers whether a drop there would be taken, which the drag shows;
//     DropFiles receives a drop that DragOver takes at the drop's point. Anything else is refused
//     without asking: text, addresses on other machines, a drag that only offers to move, and
//     every drag while a modal dialog is open over this one. A drop is always taken as a copy,
//     so the source keeps its files.
//   - The window menu (GetSystemMenu) of a dialog with kSysMenu: restore, minimise, maximise,
//     close; its commands reach SysCommand, whose base handling carries them out (Close is
//     Cancel). The close box sends Close as well.
//   - A dialog without a sizing border keeps its client size: a resize that is neither a
//     maximise nor a restore is undone.
#pragma once

#include "platform/data_exchange.h"
#include "platform/dialog_template.h"
#include "platform/key_message.h"
#include "platform/message.h"
#include "platform/wnd.h"

#include <QPointer>

#include <map>
#include <memory>

class CMenu;
class DialogWindow;
class QWidget;

class CDialog : public CWnd {
public:
    explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual int DoModal();
    bool Create();
    void DestroyWindow();
    void EndDialog(int result);

    bool UpdateData(bool saveAndValidate = true);
    CWnd* GetDlgItem(int id);

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual bool PreTranslateMessage(const KeyMessage& message);

    const MessageMap& GetMessageMap() const override;
    CMenu* GetSystemMenu(bool revert) override;
    void InvalidateRect(const CRect* rect, bool erase = true) override;

    // The window's side: every message the window receives goes through here to the map.
    void Dispatch(Message& message);
    bool IsExchanging() const { return m_nExchangeDepth > 0; }
    void Bind(int id, CWnd& control);
    void RunPendingPaint();
    void SchedulePaint();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    // Base handling of the window menu's commands and of painting.
    void OnSysCommand(unsigned id, long param);
    void OnPaint();

    const DialogTemplate& m_template;
    CWnd* m_pParentWnd;

private:
    bool Initialise();
    bool BuildWindow();
    QWidget* CreateControl(const ControlTemplate& control);
    void MoveFocus(bool forward);
    void SendHelp();

    QPointer<DialogWindow> m_pWindow;
    std::map<int, std::unique_ptr<CWnd>> m_items;
    std::map<int, CWnd*> m_bound;
    int m_nExchangeDepth = 0;
    bool m_bPaintPending = false;
    bool m_bEnded = false;
    int m_nEndResult = IDCANCEL;
};
