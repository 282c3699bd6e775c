#include "ui/vornik_app.h"

#include "recovery/recovery.h"
#include "ui/about_dlg.h"
#include "ui/language.h"
#include "ui/resources.h"
#include "ui/vornik_dlg.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <optional>

CVornikApp theApp;

ProgramHooks& TheProgramHooks() {
    static ProgramHooks hooks;
    return hooks;
}

int VornikMain(int argc, char** argv) {
    // Named before the toolkit starts, so the first window already carries it: the Wayland app
    // id and the desktop entry's name, by which a desktop matches the window to its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(VORNIK_APP_ID));
    // The settings are kept under these names: ~/.config/vornik/vornik.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("vornik"));
    QCoreApplication::setApplicationName(QStringLiteral("vornik"));
    return AfxWinMain(theApp, argc, argv);
}

CVornikApp::CVornikApp() {
    m_programText.name = u"vornik";
    m_programText.version = VORNIK_VERSION;
}

CVornikApp::~CVornikApp() = default;

const MessageMap& CVornikApp::GetMessageMap() const {
    static const MessageMap map{&CWinApp::GetMessageMap(),
                                {MapCommand<CVornikApp>(kIdHelp, &CVornikApp::OnHelpAbout)}};
    return map;
}

void CVornikApp::InitLanguage() {
    InstallTranslations();
    m_programText.description =
        QCoreApplication::translate(
            "CommandLine",
            "Vornik keeps one battle of a tabletop role-playing game for its game master: the "
            "units in initiative order, whose turn it is, their damage and their portraits.")
            .toStdU16String();
    m_programText.fileHelp =
        QCoreApplication::translate("CommandLine", "A battle file (.vornik) to open.")
            .toStdU16String();
}

bool CVornikApp::InitInstance() {
    RegisterResources();
    // The translations installed for the command line went with its core application.
    InstallTranslations();
    CWinApp::InitInstance();
    // Nothing is kept under this name: the recent battles have settings of their own.
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    {
        RecoveryStore recovery(DefaultRecoveryFolder());
        const std::u16string earlierFolder = EarlierRecoveryFolder();
        std::optional<RecoveryStore> earlier;
        if (!earlierFolder.empty() && earlierFolder != DefaultRecoveryFolder())
            earlier.emplace(earlierFolder);
        CVornikDlg dlg;
        dlg.UseRecovery(&recovery, earlier ? &*earlier : nullptr);
        dlg.m_strStartFile = StartFile(m_arguments);
        if (TheProgramHooks().beforeMainWindow)
            TheProgramHooks().beforeMainWindow();
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    return false;
}

bool CVornikApp::OnSessionEnd(const std::function<bool()>& mayAsk) {
    auto* dlg = dynamic_cast<CVornikDlg*>(m_pMainWnd);
    return !dlg || dlg->OnSessionEnd(mayAsk);
}

// Until "--" is met, an argument that starts with a dash is passed over, a lone "-" included. So
// "-x", "--", "-a.vornik" gives "-a.vornik".
std::u16string StartFile(const std::vector<std::u16string>& arguments) {
    bool optionsEnded = false;
    for (const std::u16string& argument : arguments) {
        if (argument.empty())
            continue;
        if (optionsEnded || argument[0] != u'-')
            return argument;
        if (argument == u"--")
            optionsEnded = true;
    }
    return {};
}

void CVornikApp::OnHelpAbout() {
    ShowAboutBox();
}
