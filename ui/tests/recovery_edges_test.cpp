// Recovery at the edges, through the real program as a child process: a restored battle that the
// command line's file would replace, a portrait file gone, a newer version's file beside ours,
// starts that all get the same process number, a state folder that cannot be written or is full,
// a disk whose every flush is slow, two instances saving one battle file, and a settings file that
// is a pipe or a link. Each case leaves what
// a crashed run leaves behind, starts the program on it and reads back what it showed and said.
#include "battle_file/battle_file.h"
#include "recovery/file_lock.h"
#include "recovery/recovery.h"
#include "recovery/recovery_format.h"
#include "recovery/tests/recovery_states.h"
#include "ui/tests/program_sandbox.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QUuid>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The first recovery file of a battle with fifty new portraits, on a disk where each flush costs
// 25 ms; a sanitizer build hashes and copies the pictures many times slower.
constexpr qint64 kFirstWriteBoundMs = VORNIK_SANITIZED ? 3000 : 1000;

// A recovery file as a killed instance leaves it: kept by a store of its own, with no lock
// beside it, and its portraits kept.
QString LeaveBehind(const Sandbox& sandbox, const RecoveryState& state, QString folder = {}) {
    if (folder.isEmpty())
        folder = sandbox.StateFolder();
    RecoveryStore other(folder.toStdU16String());
    EXPECT_FALSE(other.Start());
    other.Keep(std::make_shared<RecoveryState>(state));
    other.Flush();
    const QString left = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                               QStringLiteral(".recovery"));
    EXPECT_TRUE(QFile::copy(QString::fromStdU16String(other.OwnFilePath()), left));
    other.Remove();
    return left;
}

QString PortraitPath(const Sandbox& sandbox, const CImage& picture) {
    return sandbox.StateFolder() + QStringLiteral("/portraits/") +
           QString::fromLatin1(picture.PixelHash().toHex()) + QStringLiteral(".png");
}

// The units of a dumped state, each "NAME:fields" with the portrait mark last.
std::vector<std::string> DumpedUnits(const std::string& dump) {
    std::vector<std::string> units;
    std::size_t start = 0;
    for (std::size_t end = dump.find(' ');
         end != std::string::npos && dump.compare(start, 5, "order");
         start = end + 1, end = dump.find(' ', start))
        units.push_back(dump.substr(start, end - start));
    return units;
}

bool HasPortrait(const std::string& unit) {
    return unit.back() == '1';
}

bool Contains(const QString& text, const char* part) {
    return text.contains(QLatin1String(part));
}

std::string Said(const Sandbox& sandbox) {
    return "it said:\n" + sandbox.Messages().toStdString() + sandbox.Output().toStdString();
}

// Runs a command; true when it ran and succeeded.
bool RunCommand(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    return process.waitForFinished(kProcessTimeoutMs) &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TEST(RecoveryEdges, ARestoredBattleIsNotReplacedByTheCommandLinesFileWithoutAQuestion) {
    Sandbox sandbox;
    LeaveBehind(sandbox, BattleOfPortraits({}, 19));
    const QString small = sandbox.Path("small3.vornik");
    ASSERT_FALSE(WriteBattleFile(small.toStdU16String(), BattleOfPortraits({}, 3).battle));

    const std::string dump = sandbox.RunToDump({small});
    const QString said = sandbox.Messages();
    EXPECT_TRUE(Contains(said, "Vornik did not close properly")) << Said(sandbox);
    EXPECT_TRUE(Contains(said, "Save the restored battle?"))
        << "the file replaced the restored battle without a question; " << Said(sandbox);
    // The test hook answers Discard to it, so the file's battle is shown.
    EXPECT_EQ(DumpedUnits(dump).size(), 3u) << dump;
}

ino_t InodeOf(const QString& path) {
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The name the command line gave is kept as the whole path: started again from another folder,
// the restored battle is saved to its own file, not to a new one of that name there.
TEST(RecoveryEdges, ABattleStartedByARelativeNameIsSavedToItsFileAfterARestartElsewhere) {
    Sandbox sandbox;
    const QString table = sandbox.Path("table");
    ASSERT_TRUE(QDir().mkpath(table));
    const QString file = QDir(table).filePath(QStringLiteral("b.vornik"));
    ASSERT_FALSE(WriteBattleFile(file.toStdU16String(), BattleOfPortraits({}, 3).battle));
    sandbox.SetWorkingFolder(table);
    const std::unique_ptr<QProcess> drive = sandbox.StartDrive(9, {QStringLiteral("b.vornik")});
    ASSERT_TRUE(WaitForStepsBeyond(sandbox, *drive, 30)) << Said(sandbox);
    QThread::msleep(1200);
    ASSERT_NO_FATAL_FAILURE(Kill(*drive, sandbox));
    const ino_t before = InodeOf(file);

    sandbox.SetWorkingFolder(sandbox.Path("home"));
    Sandbox::DumpRun run =
        sandbox.StartToDump({}, {{QStringLiteral("VORNIK_TEST_SAVE"), QStringLiteral("0")}});
    const std::string dump = sandbox.FinishDump(run);
    EXPECT_NE(dump.find(" file " + file.toStdString() + " "), std::string::npos) << dump;
    EXPECT_FALSE(QFileInfo::exists(sandbox.Path("home") + QStringLiteral("/b.vornik")))
        << "a new file was saved in the folder of the second start";
    EXPECT_NE(InodeOf(file), before) << "the battle's own file was not saved";
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::optional<BattleSnapshot> battle = ParseBattle(saved.readAll().toStdString()).battle;
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->units.size(), DumpedUnits(dump).size());
}

// An earlier version kept the command line's name as it was given; from which folder is unknown,
// so the battle comes back as one never saved, and the start says why.
TEST(RecoveryEdges, ARelativeFileNameKeptByAnEarlierVersionNamesNoFile) {
    Sandbox sandbox;
    RecoveryState left = BattleOfPortraits({}, 3);
    left.filePath = u"b.vornik";
    left.unsavedChanges = true;
    LeaveBehind(sandbox, left);
    ASSERT_TRUE(
        QFile(sandbox.Path("home") + QStringLiteral("/b.vornik")).open(QIODevice::WriteOnly));

    sandbox.SetWorkingFolder(sandbox.Path("home"));
    const std::string dump = sandbox.RunToDump();
    EXPECT_EQ(DumpedUnits(dump).size(), 3u) << Said(sandbox);
    EXPECT_NE(dump.find(" file  unsaved 0 "), std::string::npos) << dump;
    EXPECT_TRUE(Contains(sandbox.Messages(), "The restored battle came from \"b.vornik\", a name "
                                             "without its folder"))
        << Said(sandbox);
    EXPECT_TRUE(Contains(sandbox.Messages(), "Save the restored battle?"))
        << "the battle exists nowhere else; " << Said(sandbox);
}

// Nothing can hold such a lock, so the battle is not offered, but the start says why; a pipe is
// never opened, where the start would wait for a writer.
TEST(RecoveryEdges, ALockThatIsNotAFileIsNamedAndNothingWaits) {
    const struct {
        const char* what;
        bool pipe;
        const char* said;
    } rows[] = {
        {"folder", false, "is a folder, not a file."},
        {"named pipe", true, "is a named pipe, not a file."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Sandbox sandbox;
        const QString left = LeaveBehind(sandbox, BattleOfPortraits({}, 2));
        const QString lock = left.chopped(9) + QStringLiteral(".lock");
        if (row.pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0400), 0);
        else
            ASSERT_TRUE(QDir().mkdir(lock));

        EXPECT_TRUE(DumpedUnits(sandbox.RunToDump()).empty()) << Said(sandbox);
        const QString said = sandbox.Messages();
        EXPECT_TRUE(said.contains(QStringLiteral("The battle kept in \"%1\" cannot be offered: "
                                                 "its lock \"%2\" ")
                                      .arg(left, lock) +
                                  QLatin1String(row.said)))
            << Said(sandbox);
        EXPECT_TRUE(QFileInfo::exists(left)) << "kept for a start after the lock is gone";
    }
}

// Without XDG_STATE_HOME an earlier version kept its files in the program's local data folder; a
// battle left there is offered, and once restored it goes from there.
TEST(RecoveryEdges, ABattleKeptInTheEarlierFolderIsOfferedAndThenGone) {
    Sandbox sandbox;
    sandbox.SetVariable(QStringLiteral("XDG_STATE_HOME"), QString());
    const QString earlier = QDir(sandbox.Path("data")).filePath(QStringLiteral("vornik"));
    const QString left = LeaveBehind(sandbox, BattleOfPortraits({1}, 4), earlier);

    EXPECT_EQ(DumpedUnits(sandbox.RunToDump()).size(), 4u) << Said(sandbox);
    EXPECT_TRUE(Contains(sandbox.Messages(), "Vornik did not close properly")) << Said(sandbox);
    EXPECT_FALSE(QFileInfo::exists(left)) << "restored, it is not offered again";
    EXPECT_TRUE(QFileInfo(sandbox.Path("home") + QStringLiteral("/.local/state/vornik")).isDir())
        << "this run kept its battle in the state folder";
    EXPECT_TRUE(DumpedUnits(sandbox.RunToDump()).empty()) << "the next start offers nothing";
}

TEST(RecoveryEdges, AMissingPortraitCostsOnlyItsUnitsTheirPicture) {
    Sandbox sandbox;
    const RecoveryState left = BattleOfPortraits({1, 2, 3, 4, 5}, 5);
    LeaveBehind(sandbox, left);
    ASSERT_TRUE(QFile::remove(PortraitPath(sandbox, SeededPortrait(3))));

    const std::vector<std::string> units = DumpedUnits(sandbox.RunToDump());
    ASSERT_EQ(units.size(), 5u) << Said(sandbox);
    for (std::size_t slot = 0; slot < units.size(); ++slot)
        EXPECT_EQ(HasPortrait(units[slot]), slot != 2) << units[slot];
    EXPECT_TRUE(Contains(sandbox.Messages(), "without their portraits: Unit 3.")) << Said(sandbox);
    EXPECT_TRUE(sandbox.LeftBehind().isEmpty())
        << "a normal end left behind: " << sandbox.LeftBehind().join(u' ').toStdString();
}

TEST(RecoveryEdges, ANewerVersionsFileAndItsPortraitsOutlastANormalClose) {
    Sandbox sandbox;
    LeaveBehind(sandbox, BattleOfPortraits({1}, 2));
    const QString key(64, u'e');
    const QString newer = QDir(sandbox.StateFolder()).filePath(QStringLiteral("newer.recovery"));
    const QString newerPortrait =
        sandbox.StateFolder() + QStringLiteral("/portraits/") + key + QStringLiteral(".png");
    const QByteArray newerText = R"({"format":"vornik-recovery","version":2,"savedAt":)" +
                                 QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 1000) +
                                 R"(,"battle":{"portraits":[{"file":")" + key.toLatin1() +
                                 R"("}]}})";
    for (const auto& [path, bytes] : {std::pair{newer, newerText}, {newerPortrait, "PNG?"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    const std::vector<std::string> units = DumpedUnits(sandbox.RunToDump());
    EXPECT_EQ(units.size(), 2u) << "our own battle is still offered; " << Said(sandbox);
    EXPECT_TRUE(Contains(sandbox.Messages(), "written by a newer version of Vornik"))
        << Said(sandbox);
    EXPECT_TRUE(QFileInfo::exists(newer)) << "left where it was";
    EXPECT_TRUE(QFileInfo::exists(newerPortrait)) << "its portrait is kept";
    EXPECT_TRUE(QDir(sandbox.StateFolder()).entryList({QStringLiteral("*.bad-*")}).isEmpty());
}

// Whether every lock in the folder is free before the timeout: the program's own lock on its
// battle goes only when the program has wholly ended.
bool WaitUntilNoLockIsHeld(const QString& folder) {
    for (int waited = 0; waited < kProcessTimeoutMs; waited += kPollMs) {
        bool held = false;
        for (const QFileInfo& lock : QDir(folder).entryInfoList({QStringLiteral("*.lock")})) {
            FileLock probe;
            held = held || probe.TryLock(lock.filePath(), FileLock::Create::Never) ==
                               FileLock::Outcome::Busy;
        }
        if (!held)
            return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

TEST(RecoveryEdges, StartsInFreshPidNamespacesStillFindAndKeepTheBattle) {
    const QStringList wrapper = {QStringLiteral("unshare"), QStringLiteral("--pid"),
                                 QStringLiteral("--fork"), QStringLiteral("--kill-child"),
                                 QStringLiteral("--mount-proc")};
    if (!RunCommand(wrapper.front(), wrapper.mid(1) + QStringList{QStringLiteral("true")}))
        GTEST_SKIP() << "the kernel refuses a new PID namespace here (not root, or no unshare)";
    Sandbox sandbox;
    sandbox.SetWrapper(wrapper);
    // Twice: a killed first-process-of-its-namespace must not block the next one's writes.
    for (unsigned seed : {7u, 8u}) {
        SCOPED_TRACE(seed);
        const std::unique_ptr<QProcess> drive = sandbox.StartDrive(seed);
        ASSERT_TRUE(WaitForStepsBeyond(sandbox, *drive, 100)) << Said(sandbox);
        QThread::msleep(1200);
        ASSERT_NO_FATAL_FAILURE(Kill(*drive, sandbox));
        // The kill ends the wrapper; the kernel kills the program inside only as the wrapper
        // goes, and a large process takes a while to die. Until it has, its lock rightly keeps
        // the battle from a new start.
        ASSERT_TRUE(WaitUntilNoLockIsHeld(sandbox.StateFolder()))
            << "the killed program still holds its battle";
        const std::vector<JournalEntry> journal = ReadJournal(sandbox.JournalPath());
        QFile::remove(sandbox.MessagesPath());
        const std::string dump = sandbox.RunToDump();
        EXPECT_TRUE(Contains(sandbox.Messages(), "Vornik did not close properly"))
            << "the killed battle was not offered; " << Said(sandbox);
        EXPECT_FALSE(Contains(sandbox.Messages(), "busy")) << Said(sandbox);
        bool shown = false;
        for (const JournalEntry& entry : journal)
            shown = shown || entry.state == dump;
        EXPECT_TRUE(shown) << "restored a battle the journal never showed: " << dump;
        QFile::remove(sandbox.JournalPath());
    }
}

// A small file system of its own over the sandbox's state folder, for as long as it lives.
class StateMount {
public:
    explicit StateMount(const QString& path) : m_path(path) {
        m_mounted =
            ::geteuid() == 0 &&
            RunCommand(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=1m,mode=0700"), QStringLiteral("vornik-test"), path});
    }
    ~StateMount() {
        if (m_mounted)
            RunCommand(QStringLiteral("umount"), {m_path});
    }
    bool IsMounted() const { return m_mounted; }
    bool MakeReadOnly() const {
        return RunCommand(QStringLiteral("mount"),
                          {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_path});
    }

private:
    QString m_path;
    bool m_mounted = false;
};

// Fills the file system that holds the folder until nothing more fits.
void Fill(const QString& folder) {
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

TEST(RecoveryEdges, AFolderThatCannotBeWrittenStillOffersItsBattle) {
    const struct {
        const char* what;
        bool readOnly;
        const char* reason;
    } rows[] = {
        {"read-only", true, "the disk is read-only"},
        {"full", false, "the disk is full"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Sandbox sandbox;
        const StateMount mount(sandbox.Path("state"));
        if (!mount.IsMounted())
            GTEST_SKIP() << "mounting a small file system needs root";
        const QString left = LeaveBehind(sandbox, BattleOfPortraits({1, 2}, 4));
        if (row.readOnly)
            ASSERT_TRUE(mount.MakeReadOnly());
        else
            ASSERT_NO_FATAL_FAILURE(Fill(sandbox.Path("state")));

        const std::vector<std::string> units = DumpedUnits(sandbox.RunToDump());
        EXPECT_EQ(units.size(), 4u) << "the battle was not offered; " << Said(sandbox);
        EXPECT_TRUE(Contains(sandbox.Messages(), row.reason)) << Said(sandbox);
        EXPECT_TRUE(QFileInfo::exists(left)) << "kept, as this run could keep nothing of its own";
    }
}

TEST(RecoveryEdges, TheFirstRecoveryFileOfFiftyNewPortraitsLandsWithinASecondOnASlowDisk) {
    Sandbox sandbox;
    BattleSnapshot battle;
    for (int slot = 0; slot < 50; ++slot) {
        UnitSnapshot unit = MakeUnit(u"Unit", 10, 50 - slot);
        unit.hasPicture = true;
        unit.picture = NoisePortrait(QSize(120, 160), static_cast<quint32>(slot + 1), false);
        battle.units.push_back(unit);
        battle.initiativeOrder.push_back(slot);
    }
    battle.current = 0;
    const QString file = sandbox.Path("fifty.vornik");
    ASSERT_FALSE(WriteBattleFile(file.toStdU16String(), battle));
    sandbox.SetVariable(QStringLiteral("LD_PRELOAD"), QString::fromUtf8(VORNIK_SLOW_FSYNC));
    // The shim comes before the sanitizer's runtime, which would otherwise refuse to start.
    sandbox.SetVariable(QStringLiteral("ASAN_OPTIONS"),
                        qEnvironmentVariable("ASAN_OPTIONS") +
                            QStringLiteral(":verify_asan_link_order=0"));

    const std::unique_ptr<QProcess> drive = sandbox.StartDrive(3, {file});
    const QDir folder(sandbox.StateFolder());
    qint64 landedMs = 0;
    for (int waited = 0; waited < kProcessTimeoutMs && landedMs == 0; waited += 2) {
        if (!folder.entryList({QStringLiteral("*.recovery")}, QDir::Files).isEmpty())
            landedMs = QDateTime::currentMSecsSinceEpoch();
        else
            QThread::msleep(2);
    }
    const std::vector<JournalEntry> journal = ReadJournal(sandbox.JournalPath());
    ASSERT_NO_FATAL_FAILURE(Kill(*drive, sandbox));
    ASSERT_GT(landedMs, 0) << Said(sandbox);
    ASSERT_FALSE(journal.empty());
    const qint64 afterFirstStep = landedMs - journal.front().ms;
    std::cout << "the first recovery file landed " << afterFirstStep
              << " ms after the first step\n";
    EXPECT_LE(afterFirstStep, kFirstWriteBoundMs);
    // The file may already be a later one, if a step came before the first write: whichever it
    // is, every portrait it names is on disk.
    const QStringList written = folder.entryList({QStringLiteral("*.recovery")}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile recovery(folder.filePath(written.front()));
    ASSERT_TRUE(recovery.open(QIODevice::ReadOnly));
    int named = 0;
    const RecoveryRead read =
        ParseRecovery(recovery.readAll(), [&](const QString& key) -> std::optional<QByteArray> {
            ++named;
            QFile portrait(
                folder.filePath(QStringLiteral("portraits/") + key + QStringLiteral(".png")));
            if (!portrait.open(QIODevice::ReadOnly))
                return std::nullopt;
            return portrait.readAll();
        });
    ASSERT_TRUE(read.state.has_value()) << QString::fromStdU16String(read.reason).toStdString();
    EXPECT_GE(read.state->battle.units.size(), 47u) << "three steps remove three units at most";
    EXPECT_EQ(named, static_cast<int>(read.state->battle.units.size()));
    EXPECT_TRUE(read.withoutPortrait.empty()) << "a portrait it names is missing";
}

TEST(RecoveryEdges, ASaveOverAnotherInstancesSaveAsksAndCancelKeepsIt) {
    Sandbox sandbox;
    const QString shared = sandbox.Path("shared.vornik");
    ASSERT_FALSE(WriteBattleFile(shared.toStdU16String(), BattleOfPortraits({}, 3).battle));
    const QString go = sandbox.Path("go");
    // B opens the file and waits; A opens it too, passes two turns and saves; then B saves with
    // nothing changed, and the test hook answers Cancel to the question.
    Sandbox::DumpRun b =
        sandbox.StartToDump({shared},
                            {{QStringLiteral("VORNIK_TEST_SAVE"), QStringLiteral("0")},
                             {QStringLiteral("VORNIK_TEST_SAVE_AFTER"), go}},
                            "b.txt");
    for (int waited = 0; !QFileInfo::exists(go + QStringLiteral(".waiting")); waited += kPollMs) {
        ASSERT_LT(waited, kProcessTimeoutMs) << Said(sandbox);
        QThread::msleep(kPollMs);
    }
    Sandbox::DumpRun a = sandbox.StartToDump(
        {shared}, {{QStringLiteral("VORNIK_TEST_SAVE"), QStringLiteral("2")}}, "a.txt");
    sandbox.FinishDump(a);
    const QByteArray savedByA = [&shared] {
        QFile file(shared);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const std::optional<BattleSnapshot> saved = ParseBattle(savedByA.toStdString()).battle;
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->current, 2) << "A passed two turns and saved";

    QFile goFile(go);
    ASSERT_TRUE(goFile.open(QIODevice::WriteOnly));
    goFile.close();
    sandbox.FinishDump(b);
    EXPECT_TRUE(Contains(sandbox.Messages(),
                         "shared.vornik was changed by another program since it was opened."))
        << Said(sandbox);
    QFile file(shared);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), savedByA) << "B wrote over A's save";
}

// Two instances that opened one file save it within a millisecond of each other, round after
// round: each time one writes and the other asks before it would write over that save (the test
// hook answers Cancel), so no save is ever lost without a word. Both wait for their own name of
// one file, and the second name is a link the test makes microseconds after the first.
TEST(RecoveryEdges, OfTwoInstancesSavingAtOnceTheSecondAlwaysAsks) {
    Sandbox sandbox;
    const QString shared = sandbox.Path("shared.vornik");
    const char* const question =
        "shared.vornik was changed by another program since it was opened.";
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        const RecoveryState start = BattleOfPortraits({}, 3);
        ASSERT_FALSE(WriteBattleFile(shared.toStdU16String(), start.battle));
        QFile::remove(sandbox.MessagesPath());
        const QString goA = sandbox.Path("go-a");
        const QString goB = sandbox.Path("go-b");
        QFile::remove(goA);
        QFile::remove(goB);
        std::vector<Sandbox::DumpRun> runs;
        for (const auto& [go, dump] : {std::pair{goA, "a.txt"}, std::pair{goB, "b.txt"}}) {
            QFile::remove(go + QStringLiteral(".waiting"));
            runs.push_back(
                sandbox.StartToDump({shared},
                                    {{QStringLiteral("VORNIK_TEST_SAVE"), QStringLiteral("1")},
                                     {QStringLiteral("VORNIK_TEST_SAVE_AFTER"), go}},
                                    dump));
        }
        for (const QString& go : {goA, goB}) {
            for (int waited = 0; !QFileInfo::exists(go + QStringLiteral(".waiting"));
                 waited += kPollMs) {
                ASSERT_LT(waited, kProcessTimeoutMs) << Said(sandbox);
                QThread::msleep(kPollMs);
            }
        }
        QFile goFile(goA);
        ASSERT_TRUE(goFile.open(QIODevice::WriteOnly));
        goFile.close();
        ASSERT_EQ(::link(QFile::encodeName(goA).constData(), QFile::encodeName(goB).constData()),
                  0);
        for (Sandbox::DumpRun& run : runs)
            sandbox.FinishDump(run);
        EXPECT_EQ(sandbox.Messages().count(QLatin1String(question)), 1)
            << "round " << round << ": " << Said(sandbox);
        const std::optional<BattleSnapshot> saved = ReadBattleFile(shared.toStdU16String()).battle;
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->current, 1) << "round " << round << ": one of the two saves is there";
    }
}

// The settings file replaced by a named pipe or a link: the program starts without waiting on
// the pipe, says once why it cannot read its settings, saves the battle all the same, and leaves
// what is there as it was.
TEST(RecoveryEdges, ASettingsFileThatIsAPipeOrALinkIsToldAndLeftAlone) {
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a link");
        Sandbox sandbox;
        const QString folder = sandbox.Path("config") + QStringLiteral("/vornik");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString settings = folder + QStringLiteral("/vornik.conf");
        const QString target = sandbox.Path("target");
        if (pipe) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
        } else {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[battles]\nfolder=/nowhere\n");
            file.close();
            ASSERT_TRUE(QFile::link(target, settings));
        }
        const QString shared = sandbox.Path("shared.vornik");
        ASSERT_FALSE(WriteBattleFile(shared.toStdU16String(), BattleOfPortraits({}, 3).battle));
        Sandbox::DumpRun run = sandbox.StartToDump(
            {shared}, {{QStringLiteral("VORNIK_TEST_SAVE"), QStringLiteral("1")}});
        sandbox.FinishDump(run);
        const QString said = sandbox.Messages();
        EXPECT_EQ(said.count(QStringLiteral("Vornik cannot read the recent battles")), 1)
            << Said(sandbox);
        EXPECT_TRUE(Contains(said, pipe ? "it is not a regular file"
                                        : "it is a link, and links are not followed"))
            << Said(sandbox);
        EXPECT_EQ(ReadBattleFile(shared.toStdU16String()).battle->current, 1)
            << "the battle was not saved";
        const QFileInfo after(settings);
        EXPECT_TRUE(pipe ? after.isFile() == false && !after.isSymLink() : after.isSymLink());
        if (!pipe) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("[battles]\nfolder=/nowhere\n"));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Portraits are made here as the real program makes them, which takes the toolkit's images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
