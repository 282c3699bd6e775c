// The application object: it runs the main window as one modal dialog, and answers the help
// command (F1 in any of the program's windows) with the About box.
#pragma once

#include "platform/app.h"

class CVornikApp : public CWinApp {
public:
    CVornikApp();
    ~CVornikApp() override;

    bool InitInstance() override;
    const MessageMap& GetMessageMap() const override;

    virtual void OnHelpAbout();
};

extern CVornikApp theApp;
