/*
 * Runs the About box modally under a flag that is raised before DoModal and lowered only after the
 * inner block has destroyed the dialog, so a nested call returns at once.
 */
#include "ui/about_dlg.h"

#include "ui/resources.h"

int g_bAboutOpen = 0;

void ShowAboutBox() {
    if (g_bAboutOpen)
        return;
    g_bAboutOpen = 1;
    {
        CAboutDlg aboutDlg;
        aboutDlg.DoModal();
    }
    g_bAboutOpen = 0;
}

CAboutDlg::CAboutDlg() : CDialog(AboutTemplate()) {}

CAboutDlg::~CAboutDlg() = default;

const MessageMap& CAboutDlg::GetMessageMap() const {
    static const MessageMap map{&CDialog::GetMessageMap(), {}};
    return map;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}
