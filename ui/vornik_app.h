// The application object: it runs the main window as one modal dialog, with the battle file
// that the command line names, and answers the help command (F1 in any of the program's windows)
// with the About box.
#pragma once

#include "platform/app.h"

#include <functional>
#include <string>
#include <vector>

class CVornikDlg;

class CVornikApp : public CWinApp {
public:
    CVornikApp();
    ~CVornikApp() override;

    void InitLanguage() override;
    bool InitInstance() override;
    bool OnSessionEnd(const std::function<bool()>& mayAsk) override;
    const MessageMap& GetMessageMap() const override;

    virtual void OnHelpAbout();
};

extern CVornikApp theApp;

// Where a test build of the program attaches what drives it (ui/tests/test_drive.h): before the
// main window is made, and once it is up. The program as shipped attaches nothing.
struct ProgramHooks {
    std::function<void()> beforeMainWindow;
    std::function<void(CVornikDlg&)> mainWindowUp;
};
ProgramHooks& TheProgramHooks();

// The program: names it for the desktop, then runs the application object.
int VornikMain(int argc, char** argv);

// The battle file to open at start: the first argument that is not an option, or the first after
// "--"; empty for none.
std::u16string StartFile(const std::vector<std::u16string>& arguments);
