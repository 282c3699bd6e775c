#include "platform/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// The toolkit takes these out of the command line itself once it starts; the parser only has to
// let them pass. Those that take a value name it, so the value is not taken for a file.
const char* const kToolkitOptionsWithValue[] = {
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "session",       "display",
    "geometry",      "style",
    "stylesheet",    "name",
    "title",
};
const char* const kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QString Q(const std::u16string& text) {
    return QStringView(text).toString();
}

} // namespace

std::variant<CommandLineFiles, int> ReadCommandLine(int argc, char** argv,
                                                    const ProgramText& text) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    if (arguments.isEmpty())
        arguments << Q(text.name);

    QCommandLineParser parser;
    // The toolkit's options are single words after one dash, as in "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Q(text.description));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const char* name : kToolkitOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kToolkitFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QCoreApplication::translate("CommandLine", "FILE"),
                                 Q(text.fileHelp),
                                 QCoreApplication::translate("CommandLine", "[FILE]"));

    const QString name = Q(text.name);
    if (!parser.parse(arguments)) {
        Print(stderr, QCoreApplication::translate("CommandLine",
                                                  "%1: %2\nTry '%1 --help' for more information.\n")
                          .arg(name, parser.errorText()));
        return 2;
    }
    // --help-all would add the toolkit's options, which are not the program's to explain.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // The usage line names the program as it is installed, whatever path started it.
        QString usage = parser.helpText();
        const qsizetype end = usage.indexOf(QLatin1Char('\n'));
        usage.replace(
            0, end,
            QCoreApplication::translate("CommandLine", "Usage: %1 [options] [FILE]").arg(name));
        Print(stdout, usage);
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(name, Q(text.version)));
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        Print(stderr, QCoreApplication::translate(
                          "CommandLine", "%1: only the first file is opened; ignored: %2\n")
                          .arg(name, files.mid(1).join(QLatin1String(", "))));
    }
    CommandLineFiles out;
    for (const QString& file : files)
        out.push_back(file.toStdU16String());
    return out;
}
