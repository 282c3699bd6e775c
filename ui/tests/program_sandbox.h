// The real program as a child process in a sandbox of its own: every home and state folder inside
// a temporary folder, offscreen, with the test drive of ui/tests/test_drive.h to work it, answer
// its questions and report what it shows. No display and none of the user's own files are touched.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Starting and ending are quick, but a sanitizer build on a busy machine is slow to start.
inline constexpr int kProcessTimeoutMs = 60000;
inline constexpr int kPollMs = 10;

struct JournalEntry {
    qint64 ms = 0;
    std::string state;
};

inline QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A line the kill cut short is left out, as its state cannot be read whole.
inline std::vector<JournalEntry> ReadJournal(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<JournalEntry> entries;
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0;
         start = end + 1, end = bytes.indexOf('\n', start)) {
        const std::string line = bytes.mid(start, end - start).toStdString();
        const std::size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        entries.push_back({std::stoll(line.substr(0, space)), line.substr(space + 1)});
    }
    return entries;
}

inline std::string JournalTail(const std::vector<JournalEntry>& journal, std::size_t lines) {
    std::string text;
    const std::size_t from = journal.size() > lines ? journal.size() - lines : 0;
    for (std::size_t i = from; i < journal.size(); ++i)
        text += "  [" + std::to_string(i) + "] " + std::to_string(journal[i].ms) + ' ' +
                journal[i].state + '\n';
    return text;
}

// A folder of its own for every child's home and state, with the drive's journal and the dump.
class Sandbox {
public:
    Sandbox() {
        for (const char* name : {"state", "home", "config", "data", "cache", "runtime"})
            QDir(m_root.path()).mkpath(QLatin1String(name));
        // Qt refuses a runtime folder that others may read.
        QFile::setPermissions(Path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Path(const char* name) const {
        return QDir(m_root.path()).filePath(QLatin1String(name));
    }
    QString JournalPath() const { return Path("journal.txt"); }
    QString StateFolder() const { return QDir(Path("state")).filePath(QStringLiteral("vornik")); }

    QString MessagesPath() const { return Path("messages.txt"); }
    // What the program's message boxes said, one a line.
    QString Messages() const { return ReadText(MessagesPath()); }
    // Another variable for every child from now on.
    void SetVariable(const QString& name, const QString& value) { m_variables[name] = value; }
    // The folder every child starts in from now on; without one, the test's own.
    void SetWorkingFolder(const QString& folder) { m_workingFolder = folder; }
    // A command the program runs under (`unshare ...`, say); the program and its arguments follow.
    void SetWrapper(const QStringList& wrapper) { m_wrapper = wrapper; }

    // Starts the program as a user would, without any test hook: its questions are real boxes.
    std::unique_ptr<QProcess> Start(const QStringList& arguments = {}) {
        auto process = NewProcess(Environment(), arguments);
        process->start();
        EXPECT_TRUE(process->waitForStarted(kProcessTimeoutMs))
            << process->errorString().toStdString();
        return process;
    }

    // Starts a battle that steps by itself and journals every step.
    std::unique_ptr<QProcess> StartDrive(unsigned seed, const QStringList& arguments = {}) {
        QProcessEnvironment environment = Environment();
        environment.insert(QStringLiteral("VORNIK_TEST_DRIVE"), QString::number(seed));
        environment.insert(QStringLiteral("VORNIK_TEST_JOURNAL"), JournalPath());
        auto process = NewProcess(environment, arguments);
        process->start();
        EXPECT_TRUE(process->waitForStarted(kProcessTimeoutMs))
            << process->errorString().toStdString();
        return process;
    }

    // Starts the program as a user who answers Restore, and returns the battle it showed before
    // it closed the normal way; empty when it did not end well.
    std::string RunToDump(const QStringList& arguments = {}) {
        DumpRun run = StartToDump(arguments);
        return FinishDump(run);
    }

    // A run that reports its state once it is up, to a file of its own, then closes.
    struct DumpRun {
        std::unique_ptr<QProcess> process;
        QString dump;
    };
    DumpRun StartToDump(const QStringList& arguments,
                        const std::map<QString, QString>& variables = {},
                        const char* dumpName = "dump.txt") {
        DumpRun run;
        run.dump = Path(dumpName);
        QFile::remove(run.dump);
        QProcessEnvironment environment = Environment();
        environment.insert(QStringLiteral("VORNIK_TEST_ANSWER"), QStringLiteral("restore"));
        environment.insert(QStringLiteral("VORNIK_TEST_DUMP"), run.dump);
        environment.insert(QStringLiteral("VORNIK_TEST_MESSAGES"), MessagesPath());
        for (const auto& [name, value] : variables)
            environment.insert(name, value);
        run.process = NewProcess(environment, arguments);
        run.process->start();
        return run;
    }
    // Waits for the run to end and returns the state it showed; empty when it did not end well.
    std::string FinishDump(DumpRun& run) {
        const bool finished = run.process->waitForFinished(kProcessTimeoutMs);
        if (!finished)
            run.process->kill();
        EXPECT_TRUE(finished && run.process->exitStatus() == QProcess::NormalExit &&
                    run.process->exitCode() == 0)
            << "the restarted program did not end well (exit code " << run.process->exitCode()
            << "); it said:\n"
            << Output().toStdString();
        std::string state = ReadText(run.dump).toStdString();
        if (!state.empty() && state.back() == '\n')
            state.pop_back();
        EXPECT_FALSE(state.empty()) << "no state was dumped";
        return state;
    }

    // What the state folder holds beyond an empty portraits folder.
    QStringList LeftBehind() const {
        QStringList left;
        const QDir folder(StateFolder());
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        for (const QFileInfo& entry : folder.entryInfoList(all)) {
            const bool emptyPortraits = entry.fileName() == QLatin1String("portraits") &&
                                        entry.isDir() &&
                                        QDir(entry.filePath()).entryList(all).isEmpty();
            if (!emptyPortraits)
                left.append(entry.fileName());
        }
        return left;
    }

    QString Output() const { return ReadText(Path("output.txt")); }

private:
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "VORNIK_TEST_DRIVE",
                                 "VORNIK_TEST_JOURNAL", "VORNIK_TEST_ANSWER", "VORNIK_TEST_DUMP"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), Path("state"));
        environment.insert(QStringLiteral("HOME"), Path("home"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Path("data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), Path("cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("runtime"));
        for (const auto& [name, value] : m_variables)
            environment.insert(name, value);
        return environment;
    }

    std::unique_ptr<QProcess> NewProcess(const QProcessEnvironment& environment,
                                         const QStringList& arguments) const {
        auto process = std::make_unique<QProcess>();
        const QString program = QString::fromUtf8(VORNIK_PROGRAM);
        if (m_wrapper.isEmpty()) {
            process->setProgram(program);
            process->setArguments(arguments);
        } else {
            process->setProgram(m_wrapper.front());
            process->setArguments(m_wrapper.mid(1) + QStringList{program} + arguments);
        }
        process->setProcessEnvironment(environment);
        if (!m_workingFolder.isEmpty())
            process->setWorkingDirectory(m_workingFolder);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(Path("output.txt"), QIODevice::Append);
        process->setStandardInputFile(QProcess::nullDevice());
        return process;
    }

    QTemporaryDir m_root;
    std::map<QString, QString> m_variables;
    QStringList m_wrapper;
    QString m_workingFolder;
};

// Waits until the journal holds more than `count` steps; false when the program stopped first.
inline bool WaitForStepsBeyond(const Sandbox& sandbox, QProcess& process, std::size_t count) {
    for (int waited = 0; waited < kProcessTimeoutMs; waited += kPollMs) {
        if (ReadJournal(sandbox.JournalPath()).size() > count)
            return true;
        if (process.state() != QProcess::Running)
            return false;
        QThread::msleep(kPollMs);
    }
    return false;
}

inline void Kill(QProcess& process, const Sandbox& sandbox) {
    ASSERT_EQ(process.state(), QProcess::Running)
        << "the driven program ended by itself; it said:\n"
        << sandbox.Output().toStdString();
    process.kill();
    ASSERT_TRUE(process.waitForFinished(kProcessTimeoutMs));
    ASSERT_EQ(process.exitStatus(), QProcess::CrashExit);
}
