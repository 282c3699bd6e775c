// A state folder that is not the user's alone, links where files should be, locks another user
// holds, and portraits named only by a file set aside: nothing is written through a link, nothing
// of the user's is deleted, and no portrait a kept file names is taken away.
#include "recovery/recovery.h"

#include "recovery/recovery_format.h"
#include "recovery/tests/recovery_files.h"
#include "recovery/tests/recovery_states.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using HostileFolderTest = RecoveryFolderTest;

// Gives the path to the user "nobody"; false when that cannot be done (not root).
bool GiveToNobody(const QString& path) {
    // The account may be missing, so the pointer is tested before its ids are read. lchown changes
    // a link itself and not the file it points to.
    const passwd* nobody = ::getpwnam("nobody");
    return ::geteuid() == 0 && nobody &&
           ::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// Each row builds a different unfit folder and puts a store through Start, FindStale and Remove on
// it. Start must answer with a reason that holds the row's words, and the picture in Pictures,
// which two rows reach through a link, must outlive Remove.
TEST_F(HostileFolderTest, AFolderThatIsNotTheUsersAloneLeavesRecoveryOffAndFindsNothing) {
    const QString pictures = m_dir.filePath(QStringLiteral("Pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    WriteBytes(pictures + QStringLiteral("/holiday.png"), "the user's own picture");
    const struct {
        const char* what;
        const char* reason;
        bool needsRoot;
        std::function<bool(const QString& folder)> make;
    } rows[] = {
        {"owned by another user", "belongs to another user", true,
         [](const QString& folder) { return QDir().mkpath(folder) && GiveToNobody(folder); }},
        {"writable by all", "other users may change", false,
         [](const QString& folder) {
             // The mode is set after the folder is made because mkpath's result depends on the
             // umask, which commonly takes away the write bits this row needs.
             return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder), 0777) == 0;
         }},
        {"a link to another folder", "is a link", false,
         [&pictures](const QString& folder) {
             // Only the parent is made: the link itself has to take the folder's name, and
             // QFile::link fails where something already stands.
             return QDir().mkpath(QFileInfo(folder).absolutePath()) &&
                    QFile::link(pictures, folder);
         }},
        {"portraits a link to the user's pictures", "is a link", false,
         [&pictures](const QString& folder) {
             // With the folder itself the user's own and at 0700, the portraits link is the one
             // thing left to refuse, so the reason can be held to "is a link".
             return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder), 0700) == 0 &&
                    QFile::link(pictures, folder + QStringLiteral("/portraits"));
         }},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The counter gives each row its own parent, state1/vornik, then state2/vornik and so on,
        // so what one row leaves behind cannot decide the next.
        const QString folder = m_dir.filePath(QStringLiteral("state%1/vornik").arg(++n));
        // A row that cannot be set up is passed over only if it needs root; for the others it
        // fails the test, so a broken setup is not taken for a pass.
        if (!row.make(folder)) {
            ASSERT_TRUE(row.needsRoot) << "the folder could not be set up";
            std::cout << "skipped \"" << row.what << "\": it needs root\n";
            continue;
        }
        TestStore store(folder);
        const std::optional<QString> reason = store.Start();
        ASSERT_TRUE(reason);
        EXPECT_TRUE(reason->contains(QLatin1String(row.reason))) << reason->toStdString();
        EXPECT_TRUE(store.FindStale().empty());
        // Remove is called although Start refused the folder. The picture ends in .png as the
        // portraits do, so a clean-up that followed the link would take it.
        store.Remove();
        EXPECT_TRUE(QFileInfo::exists(pictures + QStringLiteral("/holiday.png")))
            << "a picture of the user's was deleted";
    }
}

TEST_F(HostileFolderTest, ALinkInThePlaceOfATemporaryFileIsNeverWrittenThrough) {
    TestStore store(Folder());
    ASSERT_FALSE(store.Start());
    const QString target = m_dir.filePath(QStringLiteral("precious.txt"));
    WriteBytes(target, "precious");
    // The links can be made only after Start, which makes the folder they stand in. Both carry the
    // store's own file name, one with .tmp and one with .tmp-0 added.
    for (const QString& name : {store.OwnFilePath() + QStringLiteral(".tmp"),
                                store.OwnFilePath() + QStringLiteral(".tmp-0")})
        ASSERT_TRUE(QFile::link(target, name));
    // The links must not stop the write either: no failure is reported, the recovery file reads
    // back, and the target still holds its first bytes, both now and after Remove.
    store.Keep(Shared(BattleOfPortraits({1}, 2)));
    store.Flush();
    EXPECT_FALSE(store.LastWriteFailure());
    EXPECT_EQ(BytesOf(target), "precious");
    EXPECT_TRUE(store.Read(store.OwnFilePath()).state);
    store.Remove();
    EXPECT_EQ(BytesOf(target), "precious");
}

TEST_F(HostileFolderTest, ALockOfAnotherUsersIsReportedNotTaken) {
    TestStore killed(Folder());
    ASSERT_FALSE(killed.Start());
    killed.Keep(Shared(BattleOfPortraits({}, 2)));
    killed.Flush();
    const QString left = Folder() + QStringLiteral("/left.recovery");
    // The copy plays the battle of an instance that is gone. It is made before Remove, so it does
    // not depend on what Remove does with the store's own file.
    ASSERT_TRUE(QFile::copy(killed.OwnFilePath(), left));
    killed.Remove();
    const QString lock = Folder() + QStringLiteral("/left.lock");
    WriteBytes(lock, "");
    // The lock is the test's own until this succeeds. Without root there is nothing to check, and
    // the skip leaves the test here.
    if (!GiveToNobody(lock))
        GTEST_SKIP() << "a lock of another user's needs root to make";
    TestStore next(Folder());
    ASSERT_FALSE(next.Start());
    EXPECT_TRUE(next.FindStale().empty());
    // The size is asserted first because the next line reads entry 0. The entry names the recovery
    // file, not its lock.
    ASSERT_EQ(next.HeldByOtherUsers().size(), 1u);
    EXPECT_EQ(QString::fromStdU16String(next.HeldByOtherUsers()[0]), left);
    next.Remove();
    EXPECT_TRUE(QFileInfo::exists(left));
}

// Neither can be held, so neither battle is offered; a pipe is never opened, which would wait
// for a writer that never comes.
TEST_F(HostileFolderTest, ALockThatIsNotAFileIsReportedNeverOpened) {
    // One real recovery file is written and copied twice, so both battles are sound and only what
    // stands at their lock names can keep them from being offered.
    TestStore killed(Folder());
    ASSERT_FALSE(killed.Start());
    killed.Keep(Shared(BattleOfPortraits({}, 2)));
    killed.Flush();
    const QString byFolder = Folder() + QStringLiteral("/by-folder.recovery");
    const QString byPipe = Folder() + QStringLiteral("/by-pipe.recovery");
    ASSERT_TRUE(QFile::copy(killed.OwnFilePath(), byFolder));
    ASSERT_TRUE(QFile::copy(killed.OwnFilePath(), byPipe));
    killed.Remove();
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("by-folder.lock")));
    const QString pipe = Folder() + QStringLiteral("/by-pipe.lock");
    // Readable only: an open for writing would fail and one for reading wait.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0400), 0);

    TestStore next(Folder());
    ASSERT_FALSE(next.Start());
    EXPECT_TRUE(next.FindStale().empty());
    // The checks below rely on by-folder coming before by-pipe in this list.
    const std::vector<LockNotAFile> found = next.LocksNotFiles();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(QString::fromStdU16String(found[0].path), byFolder);
    // ".recovery" has nine characters, so chopping them off by-folder.recovery leaves by-folder,
    // to which the lock's ending is added.
    EXPECT_EQ(QString::fromStdU16String(found[0].lock), byFolder.chopped(9) + ".lock");
    EXPECT_EQ(found[0].kind, LockNotAFile::Kind::Folder);
    EXPECT_EQ(QString::fromStdU16String(found[1].path), byPipe);
    EXPECT_EQ(found[1].kind, LockNotAFile::Kind::NamedPipe);
    next.Remove();
    EXPECT_TRUE(QFileInfo::exists(byFolder) && QFileInfo::exists(byPipe)) << "both are kept";
}

// The portraits are followed through each step that could lose them: the writer's Remove, the move
// aside, the damage, and the Remove of a second store.
TEST_F(HostileFolderTest, PortraitsNamedByAFileSetAsideOrDamagedAreKept) {
    TestStore writer(Folder());
    ASSERT_FALSE(writer.Start());
    writer.Keep(Shared(BattleOfPortraits({1, 2}, 2)));
    writer.Flush();
    const QString left = Folder() + QStringLiteral("/left.recovery");
    ASSERT_TRUE(QFile::copy(writer.OwnFilePath(), left));
    writer.Remove();
    // The writer is done with its battle, yet both portraits stay, since left.recovery still names
    // them.
    ASSERT_EQ(Portraits().size(), 2);

    TestStore next(Folder());
    ASSERT_FALSE(next.Start());
    ASSERT_EQ(next.FindStale().size(), 1u);
    const QString aside = next.MoveAside(left);
    ASSERT_FALSE(aside.isEmpty());
    // Cut short, as a file set aside for damage may be: the names in it still count.
    QByteArray bytes = BytesOf(aside);
    // Even a short cut takes the closing brace, so the bytes no longer parse as JSON and the keys
    // can be found only as words in the text.
    bytes.chop(40);
    WriteBytes(aside, bytes);
    // This is the step under test: a store that ends must count the names in the damaged file
    // before it takes portraits away.
    next.Remove();
    EXPECT_EQ(Portraits().size(), 2) << "a file set aside still names its portraits";
}

// A key is exactly 64 lowercase hex digits standing as a whole word. In the first row the full key
// counts and the cut "ab" does not; 65 digits give nothing, not their first 64.
TEST(PortraitKeysTest, ADamagedFileStillNamesWhatLooksLikeAKey) {
    const QString key(64, u'a');
    const struct {
        const char* what;
        QByteArray bytes;
        std::vector<QString> keys;
    } rows[] = {
        {"cut short",
         R"({"format":"vornik-recovery","battle":{"portraits":[{"file":")" + key.toLatin1() +
             R"("},{"file":"ab)",
         {key}},
        {"one digit too many", "\"" + key.toLatin1() + "a\"", {}},
        {"uppercase is not a key", "\"" + key.toUpper().toLatin1() + "\"", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PortraitKeysNamedIn(row.bytes), row.keys) << row.what;
}

} // namespace
