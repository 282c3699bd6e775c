// The built program's command line, run as a child with no display at all: what it prints, where,
// and the exit code, for the options every desktop program answers the same way.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Starts the built program as a child process without display settings and compares its exit code,
// standard output and standard error with a table of expected results. RunProgram waits for the
// child and gathers all three into a ProgramRun, and the test runs it once for each row. Reaching
// the display step counts as a result too: it shows that the arguments before it were accepted.
struct ProgramRun {
    // Stays -1 when the child doesn't start, runs out of time or crashes; no row expects that
    // value, so each of these fails the test.
    int exitCode = -1;
    QString out;
    QString err;
};

// Without `language`, in English whatever the machine's locale.
ProgramRun RunProgram(const QStringList& arguments, const QString& language = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL",
                             "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    if (!language.isEmpty())
        env.insert(QStringLiteral("LANGUAGE"), language);
    // Qt 6 expects a UTF-8 character set, as every desktop has, and from 6.8 warns on standard
    // error without one; the character set says nothing of the language.
    env.insert(QStringLiteral("LC_CTYPE"), QStringLiteral("C.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VORNIK_PROGRAM), arguments);
    ProgramRun run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

TEST(CommandLine, AnswersLikeEveryDesktopProgramWithoutADisplay) {
    // Past the command line, a program without a display says so and ends with 1.
    constexpr int kNoDisplay = 1;
    struct Row {
        const char* what;
        QStringList arguments;
        int exitCode;
        // The lists hold fragments that must, or must not, appear somewhere in the stream, not
        // whole outputs.
        QStringList inOut;
        QStringList inErr;
        QStringList notInErr;
    };
    // Exit code 2 marks arguments that were refused. After a bare -- the name -odd.vornik is a
    // file, so neither complaint may appear.
    const Row rows[] = {
        {"--help",
         {"--help"},
         0,
         {"Usage: vornik [options] [FILE]", "tabletop role-playing game", "--version", "FILE"},
         {},
         {}},
        {"-h, and -platform left to the toolkit",
         {"-platform", "offscreen", "-h"},
         0,
         {"Usage: vornik"},
         {},
         {}},
        {"--version", {"--version"}, 0, {"vornik 0.1.0\n"}, {}, {}},
        {"an unknown option",
         {"--frobnicate", "a.vornik"},
         2,
         {},
         {"frobnicate", "Try 'vornik --help'"},
         {}},
        {"two files: the first is used",
         {"a.vornik", "b.vornik"},
         kNoDisplay,
         {},
         {"ignored: b.vornik", "no display"},
         {}},
        {"-- before a name that starts with a dash",
         {"--", "-odd.vornik"},
         kNoDisplay,
         {},
         {"no display"},
         {"Unknown option", "ignored"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ProgramRun run = RunProgram(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err.toStdString();
        for (const QString& text : row.inOut)
            EXPECT_TRUE(run.out.contains(text)) << text.toStdString() << " in:\n"
                                                << run.out.toStdString();
        for (const QString& text : row.inErr)
            EXPECT_TRUE(run.err.contains(text)) << text.toStdString() << " in:\n"
                                                << run.err.toStdString();
        for (const QString& text : row.notInErr)
            EXPECT_FALSE(run.err.contains(text)) << text.toStdString();
        // Help and version answers have to leave standard error empty, so a stray toolkit warning
        // fails the row as well.
        if (row.exitCode == 0) {
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        }
    }
}

// The answers before any window are in the user's language too, Qt's own lines of --help with
// them.
TEST(CommandLine, AnswersInTheUsersLanguage) {
    const ProgramRun help = RunProgram({"--help"}, QStringLiteral("de"));
    EXPECT_EQ(help.exitCode, 0);
    for (const char* text : {"Aufruf: vornik [Optionen] [DATEI]", "Spielleitung",
                             "Zeigt Hilfe zu den Kommandozeilenoptionen an.", "Eine Kampfdatei"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(text))) << text << " in:\n"
                                                                << help.out.toStdString();

    const ProgramRun noDisplay = RunProgram({}, QStringLiteral("fr"));
    EXPECT_EQ(noDisplay.exitCode, 1);
    EXPECT_TRUE(noDisplay.err.startsWith(
        QString::fromUtf8("Il n’y a pas d’écran où afficher la fenêtre ; pour l’utiliser plutôt "
                          "depuis une visionneuse VNC, lancez :\n  QT_QPA_PLATFORM=vnc:")))
        << noDisplay.err.toStdString();
}

} // namespace
