// The About box, and the one way of opening it that keeps a second copy from opening over it.
//
// ShowAboutBox opens the box modally unless a box it opened is still open (g_bAboutOpen); the
// window menu's item opens a CAboutDlg directly and leaves the flag alone.
#pragma once

#include "platform/dialog.h"

extern int g_bAboutOpen;

void ShowAboutBox();

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    const MessageMap& GetMessageMap() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
