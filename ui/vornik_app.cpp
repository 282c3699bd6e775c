#include "ui/vornik_app.h"

#include "ui/about_dlg.h"
#include "ui/resources.h"
#include "ui/vornik_dlg.h"

CVornikApp theApp;

CVornikApp::CVornikApp() = default;

CVornikApp::~CVornikApp() = default;

const MessageMap& CVornikApp::GetMessageMap() const {
    static const MessageMap map{&CWinApp::GetMessageMap(),
                                {MapCommand<CVornikApp>(kIdHelp, &CVornikApp::OnHelpAbout)}};
    return map;
}

bool CVornikApp::InitInstance() {
    RegisterResources();
    CWinApp::InitInstance();
    // Nothing is kept under this name: the program reads and writes no settings.
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    {
        CVornikDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    return false;
}

void CVornikApp::OnHelpAbout() {
    ShowAboutBox();
}
