// The real program killed in the middle of a seeded battle and started again, as after a crash:
// the battle comes back at most about a second behind, a second instance never takes the battle
// of one that still runs, and a normal end leaves nothing in the state folder.
//
// Each child runs offscreen with every home folder inside a temporary folder, so no display
// and none of the user's own files are ever touched.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The writer keeps the file at most about a second behind; the margin is for a loaded machine.
constexpr qint64 kLostTailMs = VORNIK_SANITIZED ? 2000 : 1500;
// Starting and ending are quick, but a sanitizer build on a busy machine is slow to start.
constexpr int kProcessTimeoutMs = 60000;
constexpr int kPollMs = 10;

struct JournalEntry {
    qint64 ms = 0;
    std::string state;
};

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A line the kill cut short is left out, as its state cannot be read whole.
std::vector<JournalEntry> ReadJournal(const QString& path) {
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

std::string JournalTail(const std::vector<JournalEntry>& journal, std::size_t lines) {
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

    // Starts a battle that steps by itself and journals every step.
    std::unique_ptr<QProcess> StartDrive(unsigned seed) {
        QProcessEnvironment environment = Environment();
        environment.insert(QStringLiteral("VORNIK_TEST_DRIVE"), QString::number(seed));
        environment.insert(QStringLiteral("VORNIK_TEST_JOURNAL"), JournalPath());
        auto process = NewProcess(environment);
        process->start();
        EXPECT_TRUE(process->waitForStarted(kProcessTimeoutMs))
            << process->errorString().toStdString();
        return process;
    }

    // Starts the program as a user who answers Restore, and returns the battle it showed before
    // it closed the normal way; empty when it did not end well.
    std::string RunToDump() {
        const QString dump = Path("dump.txt");
        QFile::remove(dump);
        QProcessEnvironment environment = Environment();
        environment.insert(QStringLiteral("VORNIK_TEST_ANSWER"), QStringLiteral("restore"));
        environment.insert(QStringLiteral("VORNIK_TEST_DUMP"), dump);
        const auto process = NewProcess(environment);
        process->start();
        const bool finished = process->waitForFinished(kProcessTimeoutMs);
        if (!finished)
            process->kill();
        EXPECT_TRUE(finished && process->exitStatus() == QProcess::NormalExit &&
                    process->exitCode() == 0)
            << "the restarted program did not end well (exit code " << process->exitCode()
            << "); it said:\n"
            << Output().toStdString();
        std::string state = ReadText(dump).toStdString();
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
        return environment;
    }

    std::unique_ptr<QProcess> NewProcess(const QProcessEnvironment& environment) const {
        auto process = std::make_unique<QProcess>();
        process->setProgram(QString::fromUtf8(VORNIK_PROGRAM));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(Path("output.txt"), QIODevice::Append);
        process->setStandardInputFile(QProcess::nullDevice());
        return process;
    }

    QTemporaryDir m_root;
};

// What a start shows with nothing to restore.
std::string FreshStartState() {
    Sandbox fresh;
    return fresh.RunToDump();
}

// Waits until the journal holds more than `count` steps; false when the program stopped first.
bool WaitForStepsBeyond(const Sandbox& sandbox, QProcess& process, std::size_t count) {
    for (int waited = 0; waited < kProcessTimeoutMs; waited += kPollMs) {
        if (ReadJournal(sandbox.JournalPath()).size() > count)
            return true;
        if (process.state() != QProcess::Running)
            return false;
        QThread::msleep(kPollMs);
    }
    return false;
}

void Kill(QProcess& process, const Sandbox& sandbox) {
    ASSERT_EQ(process.state(), QProcess::Running)
        << "the driven program ended by itself; it said:\n"
        << sandbox.Output().toStdString();
    process.kill();
    ASSERT_TRUE(process.waitForFinished(kProcessTimeoutMs));
    ASSERT_EQ(process.exitStatus(), QProcess::CrashExit);
}

// The restored battle is one the journal shows, at most the lost tail behind its last step.
void ExpectRestored(const std::vector<JournalEntry>& journal, const std::string& dump) {
    ASSERT_FALSE(journal.empty());
    const JournalEntry& last = journal.back();
    for (std::size_t i = journal.size(); i-- > 0;) {
        if (journal[i].state != dump)
            continue;
        const qint64 behind = last.ms - journal[i].ms;
        std::cout << "restored step " << i << " of " << journal.size() - 1 << ", " << behind
                  << " ms behind the last\n";
        EXPECT_LE(behind, kLostTailMs) << "the restored battle is too old; the journal ends:\n"
                                       << JournalTail(journal, 3) << "restored:\n  [" << i << "] "
                                       << journal[i].ms << ' ' << dump;
        return;
    }
    ADD_FAILURE() << "the restored battle is none the journal shows; it ends:\n"
                  << JournalTail(journal, 5) << "restored:\n  " << dump;
}

void ExpectRestartRestores(Sandbox& sandbox) {
    const std::vector<JournalEntry> journal = ReadJournal(sandbox.JournalPath());
    const std::string dump = sandbox.RunToDump();
    if (journal.empty()) {
        std::cout << "killed before its first step\n";
        EXPECT_EQ(dump, FreshStartState()) << "a battle came back that was never made";
    } else {
        ExpectRestored(journal, dump);
    }
    EXPECT_TRUE(sandbox.LeftBehind().isEmpty())
        << "a normal end left behind: " << sandbox.LeftBehind().join(u' ').toStdString();
}

struct KillCase {
    const char* name;
    unsigned seed;
    bool waitForSteps; // else killed as soon as it runs, before any step could be kept
};

// Names the case in test listings, where the bytes of the record would say nothing.
void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class KillAndRestart : public testing::TestWithParam<KillCase> {};

TEST_P(KillAndRestart, RestoresTheBattleAtMostASecondBehind) {
    const KillCase& c = GetParam();
    Sandbox sandbox;
    const std::unique_ptr<QProcess> drive = sandbox.StartDrive(c.seed);
    if (c.waitForSteps) {
        ASSERT_TRUE(WaitForStepsBeyond(sandbox, *drive, 0)) << "no step was taken; it said:\n"
                                                            << sandbox.Output().toStdString();
        std::mt19937 random(c.seed);
        const int waitMs = std::uniform_int_distribution<int>(400, 2500)(random);
        std::cout << "killed " << waitMs << " ms after its first step\n";
        QThread::msleep(static_cast<unsigned long>(waitMs));
    }
    ASSERT_NO_FATAL_FAILURE(Kill(*drive, sandbox));
    ExpectRestartRestores(sandbox);
}

INSTANTIATE_TEST_SUITE_P(Kills, KillAndRestart,
                         testing::Values(KillCase{"BeforeTheFirstStep", 11, false},
                                         KillCase{"Seed1", 1, true}, KillCase{"Seed2", 2, true},
                                         KillCase{"Seed3", 3, true}, KillCase{"Seed4", 4, true}),
                         [](const testing::TestParamInfo<KillCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TwoInstances, SecondLeavesARunningBattleAlone) {
    const std::string fresh = FreshStartState();
    Sandbox sandbox;
    const std::unique_ptr<QProcess> first = sandbox.StartDrive(5);
    // Long enough for the first one's battle to be on disk.
    ASSERT_TRUE(WaitForStepsBeyond(sandbox, *first, 200)) << sandbox.Output().toStdString();

    EXPECT_EQ(sandbox.RunToDump(), fresh) << "the second instance took the running one's battle";

    // The first one goes on stepping, asked nothing by the second.
    const std::size_t stepsSoFar = ReadJournal(sandbox.JournalPath()).size();
    ASSERT_TRUE(WaitForStepsBeyond(sandbox, *first, stepsSoFar + 50))
        << sandbox.Output().toStdString();
    ASSERT_NO_FATAL_FAILURE(Kill(*first, sandbox));
    ExpectRestartRestores(sandbox);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
