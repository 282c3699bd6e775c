// The application object and the program's start.
//
// Services:
//   - CWinApp: the one application object. Its InitInstance runs the program (the base does
//     nothing and returns false); m_pMainWnd names the main window, to which F1 sends the help
//     command, and commands the main window does not handle come on to the application's own
//     message map; SetRegistryKey records a name under which settings would be kept (nothing
//     is stored under it: the program's own settings are CSettings'); LoadIcon gives a registered
//     icon.
//   - m_arguments: the files the command line names, after "--" so that a name beginning with a
//     dash stays a name; the options have been answered or left to the toolkit by then.
//   - m_programText: the program's name, version and description, for --help and --version.
//   - InitLanguage: called before the command line is read, with a core application that lasts
//     until the toolkit starts (the base does nothing): where the program installs its
//     translations and puts m_programText in the user's language.
//   - OnSessionEnd: the desktop session is ending (logout, shutdown) and asks the program to keep
//     what it holds. `mayAsk` tells whether the program may ask the user now (calling it asks the
//     session for the right to); returning false asks the session not to end.
//   - AfxGetApp: the application object, null before it is constructed.
//   - AfxWinMain: the program's start. It reads the command line first (see command_line.h) and
//     ends there when that has been answered. Without a display it says so in one sentence, with
//     the way to use the window over VNC instead, and returns 1; otherwise it starts the toolkit
//     with the font substitutions the layout needs, calls InitInstance and returns 0.
#pragma once

#include "platform/cmd_target.h"
#include "platform/command_line.h"
#include "platform/icon.h"

#include <functional>
#include <string>
#include <vector>

class CWnd;

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    virtual void InitLanguage();
    virtual bool InitInstance();
    virtual bool OnSessionEnd(const std::function<bool()>& mayAsk);

    void SetRegistryKey(const std::u16string& key) { m_strRegistryKey = key; }
    const std::u16string& RegistryKey() const { return m_strRegistryKey; }
    HICON LoadIcon(int resourceId) const { return LoadIconResource(resourceId); }

    CWnd* m_pMainWnd = nullptr;
    std::vector<std::u16string> m_arguments;
    ProgramText m_programText;

private:
    std::u16string m_strRegistryKey;
};

CWinApp* AfxGetApp();

// Maps faces the layout names onto metric-compatible faces the system has. Called by AfxWinMain
// and by test programs that make their own application.
void InstallFontSubstitutions();

int AfxWinMain(CWinApp& app, int argc, char** argv);
