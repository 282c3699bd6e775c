#include "platform/app.h"

#include "platform/display_check.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QSessionManager>

#include <cassert>
#include <cstdio>
#include <variant>

namespace {

CWinApp* g_pTheApp = nullptr;

} // namespace

CWinApp::CWinApp() {
    assert(!g_pTheApp && "there is one application object");
    g_pTheApp = this;
}

CWinApp::~CWinApp() {
    // With asserts compiled out, a second object takes over the pointer; the first one's
    // destruction must then leave it alone.
    if (g_pTheApp == this)
        g_pTheApp = nullptr;
}

bool CWinApp::InitInstance() {
    return false;
}

void CWinApp::InitLanguage() {}

bool CWinApp::OnSessionEnd(const std::function<bool()>& /*mayAsk*/) {
    return true;
}

CWinApp* AfxGetApp() {
    return g_pTheApp;
}

void InstallFontSubstitutions() {
    // Metric-compatible faces: text set in them advances exactly as wide as the layout counts.
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("MS Shell Dlg"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

int AfxWinMain(CWinApp& app, int argc, char** argv) {
    std::variant<CommandLineFiles, int> line;
    {
        // The command line is answered, and a missing display told, in the user's language, before
        // any window system is asked for: a core application carries the translations until then.
        QCoreApplication language(argc, argv);
        app.InitLanguage();
        line = ReadCommandLine(argc, argv, app.m_programText);
        if (const int* exitCode = std::get_if<int>(&line))
            return *exitCode;
        const DisplayEnvironment env = ReadDisplayEnvironment();
        const std::string program =
            argc > 0 && argv[0] ? argv[0]
                                : QString::fromStdU16String(app.m_programText.name).toStdString();
        if (const auto message = NoDisplayMessage(env, program)) {
            std::fputs(message->c_str(), stderr);
            return 1;
        }
        if (const auto message = VncAddressMessage(env))
            std::fputs(message->c_str(), stderr);
    }
    QApplication toolkit(argc, argv);
    // The program ends when its main dialog's modal run ends, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
#if QT_CONFIG(sessionmanager)
    QObject::connect(&toolkit, &QGuiApplication::commitDataRequest, &toolkit,
                     [&app](QSessionManager& manager) {
                         if (!app.OnSessionEnd([&manager] { return manager.allowsInteraction(); }))
                             manager.cancel();
                     });
#endif
    app.m_arguments = {u"--"};
    for (const std::u16string& file : std::get<CommandLineFiles>(line))
        app.m_arguments.push_back(file);
    app.InitInstance();
    return 0;
}
