/*
 * Runs the recovery store on real files in a temporary folder and checks what reaches the disk and
 * what comes back. The usual path is Start, Keep, Flush and then Read of the store's own file.
 * Keep hands the state to a writer that works by itself, so a test must Flush, or wait, before it
 * looks at files, counts or the last failure. Damaged input is mostly made by editing the JSON
 * that a running store wrote. The last test needs no store: it checks how the default folders
 * follow the environment.
 */
#include "recovery/recovery.h"

#include "recovery/tests/recovery_files.h"
#include "recovery/tests/recovery_states.h"
#include "roster/unit.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

namespace {

using RecoveryTest = RecoveryFolderTest;

// The time is compared too, and the store stamps it on the state it was given. So `kept` must be
// the very object passed to Keep, not the state it was copied from.
void ExpectSameState(const RecoveryState& read, const RecoveryState& kept) {
    EXPECT_TRUE(IsSameBattle(read.battle, kept.battle))
        << "every unit's fields, name and pixels, the order and the current unit";
    EXPECT_EQ(read.filePath, kept.filePath);
    EXPECT_EQ(read.unsavedChanges, kept.unsavedChanges);
    EXPECT_EQ(read.firstRow, kept.firstRow);
    EXPECT_EQ(read.entryName, kept.entryName);
    EXPECT_EQ(read.savedAtMs, kept.savedAtMs);
}

// Each case goes through a fresh store in the same folder and is compared with what was kept. The
// variants start as copies of one full state, so they carry its portraits and odd names along with
// the fields they add.
TEST_F(RecoveryTest, AKeptStateReadsBackAsItWas) {
    RecoveryState everything;
    everything.battle = SampleBattle();
    // The last character lies outside the basic plane: two units in UTF-16 and four bytes in
    // UTF-8, so a conversion that goes unit by unit would break it.
    everything.filePath = u"/home/gm/Battles/Caves \u00e9 \U0001F47B.vornik";
    everything.unsavedChanges = true;
    everything.firstRow = 3;
    // U+FEFF at the start of a text is also the byte order mark, which a decoder may swallow; here
    // it is part of the name and must come back.
    everything.entryName = u"\uFEFFOrc \u4e2d";
    RecoveryState ambush = everything;
    ambush.battle.round = 4;
    ambush.battle.units[1].hidden = 1;
    ConditionSnapshot stunned;
    stunned.name = u"Stunned";
    stunned.roundsLeft = 1;
    stunned.timerSlot = 2;
    stunned.secret = true;
    ambush.battle.units[0].conditions = {stunned};
    RecoveryState longest = everything;
    // Exactly the limit, which must be accepted; the test of bad files uses one character more,
    // which must be refused.
    longest.entryName = std::u16string(kMaxKeptNameLength, u'n');
    longest.battle.units[0].name = longest.entryName;
    // The first two in the order rolled once as a group, under the option.
    RecoveryState pack = everything;
    pack.battle.groupByName = true;
    // The order holds positions in `units`, so the first to act need not be unit 0.
    const auto first = static_cast<std::size_t>(pack.battle.initiativeOrder[0]);
    const auto second = static_cast<std::size_t>(pack.battle.initiativeOrder[1]);
    // The two get the same initiative before they get the same group number, as one roll for both
    // would leave them.
    pack.battle.units[second].ini = pack.battle.units[first].ini;
    pack.battle.units[first].group = 2;
    pack.battle.units[second].group = 2;
    // Every unit dead with the dead passed over: no unit acts, in round 2.
    RecoveryState dead = everything;
    dead.battle.skipDead = true;
    dead.battle.round = 2;
    dead.battle.current = BattleSnapshot::kNoCurrent;
    for (UnitSnapshot& unit : dead.battle.units) {
        // The maximum has to be set along with the mark: the reader refuses a unit that is dead
        // without one. Damage 3 of 3 makes the mark agree with the numbers.
        unit.maxDamage = 3;
        unit.damage = 3;
        unit.dead = 1;
        unit.conditions.clear();
    }
    const struct {
        const char* what;
        RecoveryState state;
    } cases[] = {
        {"the dead passed over, every unit dead", dead},
        {"every kind of field, shared portraits and names a reader could drop", everything},
        {"an empty battle that was never saved", RecoveryState()},
        {"a round, a secret timed condition and a hidden unit", ambush},
        {"a group and the option to group by name", pack},
        {"the longest text the Name box takes, and a name as long", longest},
    };
    for (const auto& c : cases) {
        TestStore store(Folder());
        ASSERT_FALSE(store.Start()) << c.what;
        // The pointer is held here because the time of saving is written into this object, and the
        // checks below read it after the Flush.
        const auto kept = Shared(c.state);
        // Taken before Keep, so the stamp can be equal to it but not earlier.
        const std::int64_t before = QDateTime::currentMSecsSinceEpoch();
        store.Keep(kept);
        store.Flush();
        EXPECT_FALSE(store.LastWriteFailure()) << c.what;
        EXPECT_GE(kept->savedAtMs, before) << c.what;

        const RecoveryRead read = store.Read(store.OwnFilePath());
        ASSERT_TRUE(read.state) << c.what << ": " << Utf8(read.reason);
        ExpectSameState(*read.state, *kept);
        const std::vector<UnitSnapshot>& units = read.state->battle.units;
        // The empty battle has no units to index. In the others the first two units have one
        // picture, which must be read into shared pixels and not into two equal copies.
        if (units.size() >= 2) {
            EXPECT_TRUE(units[0].picture.SharesPixelsWith(units[1].picture))
                << c.what << ": units that shared a picture share one again";
        }
        store.Remove();
    }
}

// Tells whether a file was touched: one replaced by a new file under the same name normally shows
// another inode, and one rewritten in place shows a later time, kept to the nanosecond.
struct FileStamp {
    ino_t inode;
    timespec modified;
};

// A file that cannot be examined is reported as a failure and leaves a stamp of zeros, since
// `info` starts zeroed.
std::map<QString, FileStamp> StampsOf(const QString& folder, const QStringList& names) {
    std::map<QString, FileStamp> stamps;
    for (const QString& name : names) {
        struct stat info = {};
        EXPECT_EQ(::stat(QFile::encodeName(folder + u'/' + name).constData(), &info), 0);
        stamps[name] = {info.st_ino, info.st_mtim};
    }
    return stamps;
}

// timespec has no comparison of its own, so both its parts are compared here; comparing two maps
// of stamps uses this for their values.
bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
}

TEST_F(RecoveryTest, EachPortraitIsWrittenOnceHoweverOftenItIsKept) {
    // Fifty units over three loads, of which the first and the last hold the same pixels.
    RecoveryState state = BattleOfPortraits({1, 2, 1}, 50);
    TestStore store(Folder());
    ASSERT_FALSE(store.Start());
    store.Keep(Shared(state));
    store.Flush();
    ASSERT_FALSE(store.LastWriteFailure());
    const QStringList portraits = Portraits();
    // Three loads make two files, because portraits are named by the hash of their pixels and seed
    // 1 occurs twice. Asserted, since both entries are indexed below.
    ASSERT_EQ(portraits.size(), 2) << "one file for each distinct set of pixels";
    EXPECT_TRUE(portraits.contains(PortraitName(SeededPortrait(1))));
    EXPECT_TRUE(portraits.contains(PortraitName(SeededPortrait(2))));
    // The count is exact: the text and each distinct portrait once, although fifty units refer to
    // them.
    EXPECT_EQ(store.BytesWritten(), QFileInfo(store.OwnFilePath()).size() +
                                        QFileInfo(PortraitsFolder() + u'/' + portraits[0]).size() +
                                        QFileInfo(PortraitsFolder() + u'/' + portraits[1]).size());

    // The stamps and the count of encodings are taken after the first write, so whatever the steps
    // below add to them is their own doing.
    const std::map<QString, FileStamp> stamps = StampsOf(PortraitsFolder(), portraits);
    const long long encodings = CImage::PngEncodeCount();
    for (int step = 1; step <= 5; ++step) {
        // Step 1 changes unit 1, step 2 unit 2 and so on, so each state differs from the last in
        // its text while the pictures stay the same.
        state.battle.units[static_cast<std::size_t>(step)].damage = step;
        const std::int64_t before = store.BytesWritten();
        store.Keep(Shared(state));
        store.Flush();
        EXPECT_EQ(store.BytesWritten() - before, QFileInfo(store.OwnFilePath()).size())
            << "step " << step << " writes its text and nothing else";
    }
    // A store that encoded the pictures again just to find them already on disk would pass the
    // byte counts above but not this.
    EXPECT_EQ(CImage::PngEncodeCount(), encodings);
    EXPECT_EQ(Portraits(), portraits);
    EXPECT_TRUE(StampsOf(PortraitsFolder(), portraits) == stamps) << "no portrait was rewritten";

    const RecoveryRead read = store.Read(store.OwnFilePath());
    ASSERT_TRUE(read.state) << Utf8(read.reason);
    // The fifth step set unit 5's damage to 5, so this shows that the file holds the last state
    // and not an earlier one.
    EXPECT_EQ(read.state->battle.units[5].damage, 5);
    EXPECT_TRUE(IsSameBattle(read.state->battle, state.battle));
}

TEST_F(RecoveryTest, ABurstOfStepsIsWrittenOnceOrTwiceAndTheLastOneWins) {
    const RecoveryState base = BattleOfPortraits({7}, 4);
    TestStore store(Folder());
    ASSERT_FALSE(store.Start());
    constexpr int kSteps = 200;
    // Each step has its own text in the Name box, which tells afterwards which of them was written
    // last.
    for (int step = 0; step < kSteps; ++step) {
        RecoveryState state = base;
        state.entryName = QStringLiteral("step %1").arg(step).toStdU16String();
        store.Keep(Shared(state));
    }
    store.Flush();
    // How many writes fit in among the 200 calls depends on timing, so a bound is checked and not
    // an exact number.
    EXPECT_LT(store.WriteCount(), 10) << "steps that came together were written together";
    const RecoveryRead read = store.Read(store.OwnFilePath());
    ASSERT_TRUE(read.state) << Utf8(read.reason);
    // Steps count from 0, so the last of 200 is 199. States in between may be passed over, but the
    // last one may not.
    EXPECT_EQ(read.state->entryName, u"step 199");
}

// Nothing waits for it here: the writer gets there of its own accord, which the window relies on.
TEST_F(RecoveryTest, AKeptStateReachesTheDiskWithoutAFlush) {
    TestStore store(Folder());
    ASSERT_FALSE(store.Start());
    // The second name shows that the writer goes on after its first write, and does not stop once
    // it has served one state.
    for (const char16_t* name : {u"first", u"second"}) {
        RecoveryState state = BattleOfPortraits({3}, 2);
        state.entryName = name;
        store.Keep(Shared(state));
        // The limit only ends a failing test: the loop looks every 20 ms and stops once the state
        // is there. The steady clock is not moved by a change of the system's time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool arrived = false;
        while (!arrived && std::chrono::steady_clock::now() < deadline) {
            const RecoveryRead read = store.Read(store.OwnFilePath());
            // Until the first write there may be nothing to read, so the state is tested before
            // its name is looked at.
            arrived = read.state && read.state->entryName == name;
            if (!arrived)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(arrived) << QString::fromStdU16String(name).toStdString();
    }
}

TEST_F(RecoveryTest, AFailedWriteIsReportedUntilOneSucceeds) {
    TestStore store(Folder());
    ASSERT_FALSE(store.Start());
    // The store has already started, so it meets the loss only when it next writes, and must
    // report it then.
    ASSERT_TRUE(QDir(Folder()).removeRecursively());
    store.Keep(Shared(BattleOfPortraits({6}, 2)));
    store.Flush();
    const std::optional<QString> failure = store.LastWriteFailure();
    ASSERT_TRUE(failure) << "the folder went away under a running store";
    // The message has to name the folder, so that the user can tell where the trouble is.
    EXPECT_TRUE(failure->contains(Folder())) << failure->toStdString();

    // Only the folders come back. The same store must recover on its next Keep, without another
    // Start.
    ASSERT_TRUE(QDir().mkpath(PortraitsFolder()));
    RecoveryState state = BattleOfPortraits({6}, 2);
    // The name sets this state apart from the one that failed, so the read below proves that the
    // later write arrived.
    state.entryName = u"after";
    store.Keep(Shared(state));
    store.Flush();
    EXPECT_FALSE(store.LastWriteFailure());
    const RecoveryRead read = store.Read(store.OwnFilePath());
    ASSERT_TRUE(read.state) << Utf8(read.reason);
    EXPECT_EQ(read.state->entryName, u"after");
}

// Expects the text of a JSON object. Text that does not parse gives an empty object, and the edit
// would then start from nothing.
QByteArray Edited(const QByteArray& json, const std::function<void(QJsonObject&)>& edit) {
    QJsonObject root = QJsonDocument::fromJson(json).object();
    edit(root);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Changes the battle's first portrait entry, or its first unit.
void EditBattle(QJsonObject& root, const char* list, const QString& key, const QJsonValue& value) {
    // Qt's JSON values are copies, so changing the entry alone would leave the root as it was.
    // Each level is put back into the one above: entry into list, list into battle, battle into
    // root. The list must have a first entry to replace.
    QJsonObject battle = root.value(QLatin1String("battle")).toObject();
    QJsonArray entries = battle.value(QLatin1String(list)).toArray();
    QJsonObject first = entries.at(0).toObject();
    first.insert(key, value);
    entries.replace(0, first);
    battle.insert(QLatin1String(list), entries);
    root.insert(QLatin1String("battle"), battle);
}

TEST_F(RecoveryTest, ABadFileIsRefusedWithItsReasonAndMovedAsideWhole) {
    // A running instance's file, whose portraits stay on disk while it runs.
    TestStore writer(Folder());
    ASSERT_FALSE(writer.Start());
    writer.Keep(Shared(BattleOfPortraits({4, 5}, 3)));
    writer.Flush();
    // The writer stays alive to the end of the test, and the damaged variants are made from these
    // bytes, so each is wrong in just one way.
    const QByteArray valid = BytesOf(writer.OwnFilePath());
    ASSERT_FALSE(valid.isEmpty());

    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"cut short", valid.left(valid.size() / 2), "it is damaged or incomplete"},
        {"empty", QByteArray(), "it is not a Vornik recovery file"},
        {"another program's JSON", R"({"format":"notes","version":1})",
         "it is not a Vornik recovery file"},
        {"a battle file", *SerializeBattle(SampleBattle()), "it is not a Vornik recovery file"},
        {"written by a newer version",
         Edited(valid, [](QJsonObject& root) { root.insert(QLatin1String("version"), 2); }),
         "it was written by a newer version of Vornik"},
        {"a field of the wrong kind",
         Edited(valid, [](QJsonObject& root) { root.insert(QLatin1String("unsaved"), "yes"); }),
         "its \"unsaved\" is missing or not valid"},
        {"a Name box longer than the box takes",
         Edited(valid,
                [](QJsonObject& root) {
                    // One character over: 40001 where the reason names a limit of 40000.
                    root.insert(QLatin1String("entryName"),
                                QString(kMaxKeptNameLength + 1, QLatin1Char('n')));
                }),
         "the text of its Name box is longer than 40000 characters"},
        {"a battle the battle reader refuses",
         Edited(valid,
                [](QJsonObject& root) { EditBattle(root, "units", QStringLiteral("dead"), 1); }),
         "unit 1 is marked dead although it has no maximum damage"},
    };
    std::map<QString, const char*> whatOf;
    for (const auto& c : cases) {
        // The file is named after its case, so "cut short" becomes cut-short.recovery. The second
        // loop builds the name in the same way to find it again, so the two must be changed
        // together.
        const QString path = QDir(Folder()).filePath(
            QString::fromLatin1(c.what).replace(u' ', u'-') + QStringLiteral(".recovery"));
        WriteBytes(path, c.bytes);
        whatOf[path] = c.what;
    }

    TestStore store(Folder());
    ASSERT_FALSE(store.Start());
    const std::vector<StaleRecovery> stale = store.FindStale();
    // The count also shows that the writer's own file, in the same folder, is not offered while
    // its instance runs.
    ASSERT_EQ(stale.size(), std::size(cases)) << "bad files are offered too, so they can go aside";
    for (const auto& c : cases) {
        const QString path = QDir(Folder()).filePath(
            QString::fromLatin1(c.what).replace(u' ', u'-') + QStringLiteral(".recovery"));
        const RecoveryRead read = store.Read(path);
        EXPECT_FALSE(read.state) << c.what;
        EXPECT_EQ(Utf8(read.reason), c.reason) << c.what;

        const QString aside = store.MoveAside(path);
        EXPECT_TRUE(aside.startsWith(path + QStringLiteral(".bad-"))) << c.what;
        EXPECT_FALSE(QFileInfo::exists(path)) << c.what;
        // Moving aside must not change a byte, since the damaged file may be all that is left of
        // the battle.
        EXPECT_EQ(BytesOf(aside), c.bytes) << c.what;
        // The nine characters chopped are ".recovery"; the lock has the same name before its
        // ending.
        EXPECT_FALSE(QFileInfo::exists(path.chopped(9) + QStringLiteral(".lock")))
            << c.what << ": its lock is let go";
    }
    EXPECT_TRUE(TestStore(Folder()).FindStale().empty()) << "nothing aside is offered again";
    EXPECT_TRUE(store.Read(writer.OwnFilePath()).state) << "the running instance's file is sound";
}

TEST_F(RecoveryTest, APortraitThatCannotBeReadCostsOnlyItsUnitsThePicture) {
    TestStore writer(Folder());
    ASSERT_FALSE(writer.Start());
    writer.Keep(Shared(BattleOfPortraits({4, 5}, 3)));
    writer.Flush();
    const QByteArray valid = BytesOf(writer.OwnFilePath());
    // Both keys have 64 characters. The zeros have a key's form but no file behind them; the
    // other, 6 characters of path and 58 letters, has the right length and must fail for what it
    // contains.
    const struct {
        const char* what;
        QString key;
    } cases[] = {
        {"a portrait file that is missing", QString(64, u'0')},
        {"a portrait outside the folder", QStringLiteral("../../") + QString(58, u'a')},
    };
    for (const auto& c : cases) {
        const QString path = QDir(Folder()).filePath(QStringLiteral("edited.recovery"));
        // Only the first of the two portrait entries is changed, so the second must still load.
        WriteBytes(path, Edited(valid, [&c](QJsonObject& root) {
                       EditBattle(root, "portraits", QStringLiteral("file"), c.key);
                   }));
        const RecoveryRead read = writer.Read(path);
        ASSERT_TRUE(read.state) << c.what << ": " << Utf8(read.reason);
        // Units 1 and 3 share the first portrait; unit 2 has the second.
        EXPECT_EQ(read.withoutPortrait, (std::vector<int>{0, 2})) << c.what;
        const std::vector<UnitSnapshot>& units = read.state->battle.units;
        EXPECT_FALSE(units[0].hasPicture || units[2].hasPicture) << c.what;
        EXPECT_TRUE(units[1].hasPicture) << c.what;
    }
}

TEST_F(RecoveryTest, AFolderThatCannotBeUsedLeavesTheStoreOff) {
    WriteBytes(m_dir.filePath(QStringLiteral("plain")), "not a folder");
    const QString readOnly = m_dir.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // The owner may list and enter the folder but not add to it.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    // Root writes whatever the permissions say; no one can add a file to a folder of the kernel's.
    const QString unwritable = ::geteuid() == 0 ? QStringLiteral("/proc/self") : readOnly;
    const struct {
        const char* what;
        QString folder;
    } cases[] = {
        {"a path under a regular file", m_dir.filePath(QStringLiteral("plain/vornik"))},
        {"a regular file", m_dir.filePath(QStringLiteral("plain"))},
        {"a folder that cannot be written", unwritable},
    };
    // After a refused Start the other calls must still be harmless: Keep and Flush write nothing
    // and report no failure, and Remove may be called.
    for (const auto& c : cases) {
        TestStore store(c.folder);
        const std::optional<QString> reason = store.Start();
        ASSERT_TRUE(reason) << c.what;
        EXPECT_TRUE(reason->contains(c.folder)) << c.what << ": " << reason->toStdString();
        EXPECT_FALSE(store.IsOn()) << c.what;
        store.Keep(Shared(BattleOfPortraits({1}, 2)));
        store.Flush();
        EXPECT_FALSE(store.LastWriteFailure()) << c.what << ": an off store tries nothing";
        EXPECT_EQ(store.BytesWritten(), 0) << c.what;
        EXPECT_FALSE(QFileInfo::exists(store.OwnFilePath())) << c.what;
        store.Remove();
    }
    // The store must not leave a trial file or a folder behind where it was refused.
    EXPECT_TRUE(QDir(readOnly).isEmpty());
    // Without the write permission, nothing inside the folder could be deleted along with the
    // temporary folder.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

mode_t ModeOf(const QString& path) {
    struct stat info = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    // st_mode also holds the kind of file, which the mask takes off. The set-id and sticky bits
    // stay in, so an expected 0700 means that these are clear too.
    return info.st_mode & 07777;
}

TEST_F(RecoveryTest, OnlyTheUserMayReadWhatIsKept) {
    TestStore store(Folder());
    ASSERT_FALSE(store.Start());
    store.Keep(Shared(BattleOfPortraits({9}, 1)));
    store.Flush();
    // Asserted because the table below takes the first portrait's name.
    ASSERT_EQ(Portraits().size(), 1);
    const QString ownLock = store.OwnFilePath().chopped(9) + QStringLiteral(".lock");
    const struct {
        const char* what;
        QString path;
        mode_t mode;
    } cases[] = {
        {"the folder", Folder(), 0700},
        {"the portraits' folder", PortraitsFolder(), 0700},
        {"the recovery file", store.OwnFilePath(), 0600},
        {"its lock", ownLock, 0600},
        {"a portrait", PortraitsFolder() + u'/' + Portraits()[0], 0600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModeOf(c.path), c.mode) << c.what;
}

TEST(DefaultRecoveryFolderTest, FollowsTheStateHomeWhenOneIsSet) {
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    // qgetenv gives empty bytes both for a variable that is unset and for one set to nothing, so
    // whether it was set is kept separately.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/home/gm/.state");
    EXPECT_EQ(QString::fromStdU16String(DefaultRecoveryFolder()), u"/home/gm/.state/vornik");
    EXPECT_TRUE(EarlierRecoveryFolder().empty()) << "earlier versions used the same folder";
    // A relative state home is ignored, as the base directory specification asks.
    for (const char* unset : {"", "state"}) {
        // With no usable state home the default lies under the home folder, and the earlier folder
        // is then the one under the data home, not empty as above.
        qputenv("XDG_STATE_HOME", unset);
        EXPECT_EQ(QString::fromStdU16String(DefaultRecoveryFolder()),
                  QDir::homePath() + QStringLiteral("/.local/state/vornik"));
        qputenv("XDG_DATA_HOME", "/home/gm/.data");
        EXPECT_EQ(QString::fromStdU16String(EarlierRecoveryFolder()), u"/home/gm/.data/vornik");
    }
    qunsetenv("XDG_STATE_HOME");
    qunsetenv("XDG_DATA_HOME");
    // Put back only if it was set; otherwise a variable that was absent would become one that is
    // present and empty.
    if (wasSet)
        qputenv("XDG_STATE_HOME", saved);
}

} // namespace
