// The application object: it runs the main window as one modal dialog, with the battle file
// that the command line names, and answers the help command (F1 in any of the program's windows)
// with the About box.
#pragma once

#include "platform/app.h"

#include <string>
#include <vector>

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

// The battle file to open at start: the first argument that is not an option, or the first after
// "--"; empty for none.
std::u16string StartFile(const std::vector<std::u16string>& arguments);
