// What one running instance sees of another: a live one's file is never offered, a killed one's
// is offered by one instance at a time, and a normal end takes away only what nobody needs.
#include "recovery/recovery.h"

#include "recovery/tests/recovery_files.h"
#include "recovery/tests/recovery_states.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using InstancesTest = RecoveryFolderTest;

// Battle becomes the child's "keep" argument and Nothing its "start". With "start" the child still
// starts its store and prints a path, but no recovery file is ever written there.
enum class Kept { Battle, Nothing };

// Runs another instance that keeps three units with a portrait per seed, or nothing, and is
// killed; returns its recovery file.
QString RunKilledInstance(const QString& folder, const std::vector<std::string>& seeds,
                          const QString& output, Kept kept = Kept::Battle) {
    // The child's command line in the order its main reads it: program, folder, mode, then one
    // seed per portrait.
    std::vector<std::string> arguments = {VORNIK_RECOVERY_INSTANCE,
                                          QFile::encodeName(folder).toStdString(),
                                          kept == Kept::Battle ? "keep" : "start"};
    arguments.insert(arguments.end(), seeds.begin(), seeds.end());
    // These pointers lead into the strings of `arguments`, so they are taken only once that vector
    // is complete. Growing it afterwards would move the strings and leave the pointers dangling.
    // The null at the end is what execv stops at.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Encoded before the fork because stores in this process may have a writer thread running.
    // Between fork and exec the child may then make only async-signal-safe calls, which rules out
    // anything that allocates.
    const QByteArray outputPath = QFile::encodeName(output);

    const pid_t child = ::fork();
    // The child's standard output becomes the file, so the path it prints outlives the kill. Exit
    // code 127 marks a failure to open, redirect or exec, and as an ordinary exit it fails the
    // signal check below.
    if (child == 0) {
        const int fd = ::open(outputPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    // A child whose store could not start or write returns 1 instead of killing itself, so this
    // check also catches a run that kept nothing by mistake.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the instance kept its battle and was killed";
    return QFile::decodeName(BytesOf(output).trimmed());
}

// Keeps the order of the list, so that comparing paths also compares which recovery comes first.
std::vector<QString> PathsOf(const std::vector<StaleRecovery>& stale) {
    std::vector<QString> paths;
    for (const StaleRecovery& s : stale)
        paths.push_back(QString::fromStdU16String(s.path));
    return paths;
}

TEST_F(InstancesTest, ALiveInstanceIsNeverStaleAndAKilledOneIsOfferedByOneInstanceAtATime) {
    // The live store is flushed before anyone looks, so its file is on disk and an empty answer
    // can only mean that it was passed over.
    TestStore live(Folder());
    ASSERT_FALSE(live.Start());
    live.Keep(Shared(BattleOfPortraits({1}, 2)));
    live.Flush();
    TestStore first(Folder());
    ASSERT_FALSE(first.Start());
    EXPECT_TRUE(first.FindStale().empty()) << "the live instance's file is not offered";

    const std::int64_t before = QDateTime::currentMSecsSinceEpoch();
    const QString older = RunKilledInstance(Folder(), {"2"}, m_dir.filePath("older.out"));
    // Later by a clock tick at least, so that the order is the order of the runs.
    while (QDateTime::currentMSecsSinceEpoch() <= before + 1)
        usleep(1000);
    const QString newer = RunKilledInstance(Folder(), {}, m_dir.filePath("newer.out"));
    ASSERT_TRUE(QFileInfo::exists(older));
    ASSERT_TRUE(QFileInfo::exists(newer));

    // Both killed instances kept three units, the newer one without pictures. Newest first puts
    // the older run at index 1, where its time can be held against `before`.
    const std::vector<StaleRecovery> stale = first.FindStale();
    EXPECT_EQ(PathsOf(stale), (std::vector<QString>{newer, older})) << "newest first";
    ASSERT_EQ(stale.size(), 2u);
    EXPECT_EQ(stale[1].units, 3);
    EXPECT_GE(stale[1].savedAtMs, before);
    EXPECT_GT(stale[0].savedAtMs, stale[1].savedAtMs);
    EXPECT_EQ(PathsOf(first.FindStale()), PathsOf(stale)) << "asking again finds the same";

    // Finding a stale file also claims it: while `first` holds the two, a second store sees
    // neither, and after ReleaseStale the claim passes to whichever store asks next. That is why
    // `live` then finds nothing, as `second` has them.
    TestStore second(Folder());
    ASSERT_FALSE(second.Start());
    EXPECT_TRUE(second.FindStale().empty()) << "the first instance holds both";
    first.ReleaseStale();
    EXPECT_EQ(PathsOf(second.FindStale()), PathsOf(stale)) << "once let go, another finds them";
    EXPECT_TRUE(live.FindStale().empty());

    const RecoveryRead read = second.Read(older);
    ASSERT_TRUE(read.state) << Utf8(read.reason);
    EXPECT_TRUE(IsSameBattle(read.state->battle, BattleOfPortraits({2}, 3).battle));
}

// The killed instance names portraits 1 and 3 and the ending one names 1 and 2, so the folder
// holds three files and portrait 1 has two users. Remove may delete only portrait 2.
TEST_F(InstancesTest, ANormalEndTakesItsOwnFilesAndThePortraitsNobodyNeeds) {
    const QString killed = RunKilledInstance(Folder(), {"1", "3"}, m_dir.filePath("killed.out"));
    TestStore ending(Folder());
    ASSERT_FALSE(ending.Start());
    ending.Keep(Shared(BattleOfPortraits({1, 2}, 4)));
    ending.Flush();
    // ".recovery" is nine characters long, so chopping nine and adding ".lock" turns "x.recovery"
    // into "x.lock".
    const QString endingLock = ending.OwnFilePath().chopped(9) + QStringLiteral(".lock");
    ASSERT_EQ(Portraits().size(), 3);

    ending.Remove();
    EXPECT_FALSE(ending.IsOn());
    EXPECT_FALSE(QFileInfo::exists(ending.OwnFilePath()));
    EXPECT_FALSE(QFileInfo::exists(endingLock));
    EXPECT_FALSE(Portraits().contains(PortraitName(SeededPortrait(2))));
    EXPECT_TRUE(Portraits().contains(PortraitName(SeededPortrait(1))))
        << "the killed instance's file still names it";
    EXPECT_TRUE(Portraits().contains(PortraitName(SeededPortrait(3))));
    ending.Keep(Shared(BattleOfPortraits({}, 1)));
    ending.Flush();
    EXPECT_FALSE(QFileInfo::exists(ending.OwnFilePath())) << "an ended store keeps nothing";

    // Discarding the killed instance's file takes away the last one that names portraits 1 and 3,
    // so both go with it. After `next` ends as well, only the empty portraits folder is left.
    TestStore next(Folder());
    ASSERT_FALSE(next.Start());
    ASSERT_EQ(PathsOf(next.FindStale()), std::vector<QString>{killed});
    ASSERT_TRUE(next.Read(killed).state) << "its portraits were all kept";
    next.Discard(killed);
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(Portraits().isEmpty());
    next.Remove();
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("portraits")});
}

TEST_F(InstancesTest, WhatAKilledInstanceLeftHalfMadeIsCleared) {
    const QString neverKept =
        RunKilledInstance(Folder(), {}, m_dir.filePath("started.out"), Kept::Nothing);
    // The lock must be there at first, or finding it gone later would prove nothing.
    const QString neverKeptLock = neverKept.chopped(9) + QStringLiteral(".lock");
    ASSERT_TRUE(QFileInfo::exists(neverKeptLock));
    // A portrait whose write a kill cut short.
    WriteBytes(PortraitsFolder() + QStringLiteral("/") + QString(64, u'0') +
                   QStringLiteral(".png.tmp0-ended"),
               "half a PNG");

    // The leftover lock has to be gone by the time FindStale has returned, the half-written
    // portrait only by the end of Remove.
    TestStore next(Folder());
    ASSERT_FALSE(next.Start());
    EXPECT_TRUE(next.FindStale().empty()) << "an instance that kept nothing has nothing to offer";
    EXPECT_FALSE(QFileInfo::exists(neverKeptLock));
    next.Remove();
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("portraits")});
    EXPECT_TRUE(QDir(PortraitsFolder()).isEmpty());
}

} // namespace
