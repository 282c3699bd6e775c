// The user's settings and the recent file list on real files: where the settings are kept, a
// write that cannot be kept, and the list's order, limit and one entry per file.
#include "platform/recent_file_list.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives CSettings and CRecentFileList against real files, with XDG_CONFIG_HOME deciding where the
// settings land. What one CSettings object writes is checked by a later object or by reading the
// file's bytes, so the file itself carries the data between the steps. A write gives std::nullopt
// when it was kept and otherwise a reason, which the tests compare word for word. The environment
// variable and the application's names belong to the whole process, so a test that points the
// variable elsewhere puts it back before the next one runs.
std::u16string U(const QString& text) {
    return text.toStdU16String();
}

// The settings' file is named after the application, as the program names itself.
void NameTheApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("vornik"));
    QCoreApplication::setApplicationName(QStringLiteral("vornik"));
}

TEST(SettingsTest, SettingsAreKeptInTheConfigurationFolderAndReadByTheNextRun) {
    // The test main has made the configuration folder a temporary one.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Both checks stop the test before the first CSettings is made, as a write after that would
    // land in the user's own settings.
    ASSERT_FALSE(config.isEmpty());
    ASSERT_FALSE(config.startsWith(QDir::homePath() + "/.config"));
    NameTheApplication();
    {
        // The inner scope ends the writing object before the next one is made, which leaves the
        // file as the source of what is read below.
        CSettings settings;
        EXPECT_EQ(settings.FileName(), U(config + "/vornik/vornik.conf"));
        EXPECT_EQ(settings.SetString(u"group/text", u"Orc \u00e9 /x"), std::nullopt);
        // The comma inside an entry and the empty last entry are the hard cases: joined plainly as
        // "a,b, c," the list would split into four entries instead of three.
        EXPECT_EQ(settings.SetStringList(u"group/list", {u"a", u"b, c", u""}), std::nullopt);
    }
    CSettings next;
    EXPECT_EQ(next.GetString(u"group/text"), u"Orc \u00e9 /x");
    EXPECT_EQ(next.GetStringList(u"group/list"), (std::vector<std::u16string>{u"a", u"b, c", u""}));
    // A key that was never set reads as empty text, so GetString alone does not tell it from a key
    // set to nothing.
    EXPECT_EQ(next.GetString(u"group/missing"), u"");
    // The toolkit's own INI reader opens the same path, which ties both the place and the format
    // of the file down without going through CSettings.
    const QSettings onDisk(config + "/vornik/vornik.conf", QSettings::IniFormat);
    EXPECT_EQ(onDisk.value("group/text").toString(), QString::fromStdU16String(u"Orc \u00e9 /x"));
}

// Two programs that read the settings and then each set a key of their own keep both keys, as
// each write takes the file as it is on disk and lays its own keys over it.
TEST(SettingsTest, TwoWritersKeepEachOthersKeys) {
    NameTheApplication();
    CSettings first;
    // Both objects exist before either writes, so this one was made when merge/first was not yet
    // in the file. Writing out only what it knew at that point would lose the first key.
    CSettings second;
    ASSERT_EQ(first.SetString(u"merge/first", u"1"), std::nullopt);
    ASSERT_EQ(second.SetString(u"merge/second", u"2"), std::nullopt);
    const CSettings next;
    EXPECT_EQ(next.GetString(u"merge/first"), u"1");
    EXPECT_EQ(next.GetString(u"merge/second"), u"2");
}

TEST(SettingsTest, AWriteThatCannotBeKeptSaysWhy) {
    QTemporaryDir dir;
    // A regular file takes the place of the configuration folder, so "file/vornik" can be neither
    // found nor made. Unlike a permission, this stops root as well.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    NameTheApplication();
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("file")));
    const std::optional<std::u16string> problem = CSettings().SetString(u"key", u"value");
    // Put back straight after the write and ahead of the check, so the tests that follow find the
    // run's own folder again.
    qputenv("XDG_CONFIG_HOME", config);
    EXPECT_EQ(problem, u"the file or its folder cannot be written");
}

// A configuration folder of the test's own, with the settings' folder in it, for as long as it
// lives.
class HostileSettings {
public:
    // The old value is saved first, then m_config makes its folder, and then the body points the
    // variable there. A CSettings has to be made after this object to look in the temporary
    // folder.
    HostileSettings() : m_saved(qgetenv("XDG_CONFIG_HOME")) {
        NameTheApplication();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        EXPECT_TRUE(QDir().mkpath(Folder()));
    }
    // The body runs before the members are destroyed, so the variable has stopped naming the
    // temporary folder by the time m_config removes it.
    ~HostileSettings() { qputenv("XDG_CONFIG_HOME", m_saved); }
    // A copy would put the variable back on its own destruction, while the first object may still
    // be in use.
    HostileSettings(const HostileSettings&) = delete;
    HostileSettings& operator=(const HostileSettings&) = delete;

    QString Config() const { return m_config.path(); }
    QString Folder() const { return m_config.filePath("vornik"); }
    QString File() const { return m_config.filePath("vornik/vornik.conf"); }
    // A place beside the settings' folder that the links point to. It does not exist until a case
    // makes it.
    QString Outside() const { return m_config.filePath("outside"); }

private:
    QByteArray m_saved;
    QTemporaryDir m_config;
};

// A path that cannot be opened gives empty bytes, the same as an empty file. For a dangling link
// this means empty before and empty after, unless a write through the link created the target.
QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper: the test that called it goes on, with the failure
// recorded.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Holds the very key the tests ask for, so a read that went through a link would give
// /home/gm/battles instead of empty text.
constexpr char kSettingsText[] = "[battles]\nfolder=/home/gm/battles\n";

// What is put where the settings' file or folder should be is never followed, opened or written
// through: a start that meets it says why, gives no settings, and leaves it as it was.
TEST(SettingsTest, ALinkAPipeOrAFolderInPlaceOfTheSettingsIsLeftAloneWithAReason) {
    // One obstacle: make puts it in place, and reason is the text expected for it. A null reason
    // stands for the text that names the temporary folder, which is known only at run time.
    struct Case {
        const char* what;
        std::function<void(const HostileSettings&)> make;
        const char16_t* reason;
    };
    const Case cases[] = {
        {"a link to a file",
         [](const HostileSettings& s) {
             WriteFile(s.Outside(), kSettingsText);
             ASSERT_TRUE(QFile::link(s.Outside(), s.File()));
         },
         u"it is a link, and links are not followed"},
        {"a dangling link",
         [](const HostileSettings& s) { ASSERT_TRUE(QFile::link(s.Outside(), s.File())); },
         u"it is a link, and links are not followed"},
        {"a named pipe",
         [](const HostileSettings& s) {
             // Opening a pipe for reading waits for a writer, and none comes here, so a plain
             // blocking open would hang the test rather than fail it.
             ASSERT_EQ(::mkfifo(QFile::encodeName(s.File()).constData(), 0600), 0);
         },
         u"it is not a regular file"},
        {"a folder", [](const HostileSettings& s) { ASSERT_TRUE(QDir().mkdir(s.File())); },
         u"it is a folder, not a file"},
        {"its folder a link",
         [](const HostileSettings& s) {
             ASSERT_TRUE(QDir().mkdir(s.Outside()));
             WriteFile(s.Outside() + "/vornik.conf", kSettingsText);
             // The constructor has already made the settings' folder, and a link cannot be made
             // over an existing name, so the empty folder goes first.
             ASSERT_TRUE(QDir().rmdir(s.Folder()));
             ASSERT_TRUE(QFile::link(s.Outside(), s.Folder()));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so one obstacle is gone and the variable is back before the
        // next is set up.
        const HostileSettings s;
        c.make(s);
        const QString folderLink = QStringLiteral("the folder \"") + s.Folder() +
                                   QStringLiteral("\" is a link, and links are not followed");
        const std::u16string reason = c.reason ? std::u16string(c.reason) : U(folderLink);
        // Taken before CSettings is made, so that a change made by the start itself would show as
        // well as one made by the write.
        const QByteArray outside = BytesOf(s.Outside());
        CSettings settings;
        EXPECT_EQ(settings.ReadProblem(), reason);
        EXPECT_EQ(settings.GetString(u"battles/folder"), u"") << "nothing was read through it";
        // The write is refused for the same reason as the read, and the value given is not kept
        // anywhere on disk.
        EXPECT_EQ(settings.SetString(u"battles/folder", u"/elsewhere"), reason);
        EXPECT_EQ(BytesOf(s.Outside()), outside) << "it was written through";
        // Hidden brings in names that start with a dot, and System brings in pipes and dangling
        // links, which the listing would otherwise pass over.
        const auto entries = [](const QString& folder) {
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                          QDir::System);
        };
        // Not every case makes "outside", so each name is checked against the two allowed ones
        // instead of comparing the whole list.
        for (const QString& name : entries(s.Config()))
            EXPECT_TRUE(name == "outside" || name == "vornik") << name.toStdString();
        // Where the folder itself is a link, this lists the folder it leads to, so a file left
        // behind there is found too.
        EXPECT_EQ(entries(s.Folder()), QStringList{"vornik.conf"}) << "something was left there";
    }
}

// A settings file its reader may not read is told as such and never replaced by what little a
// program knows without it. Root reads every file, so as root the case runs in a child that has
// become the unprivileged user "nobody".
TEST(SettingsTest, ASettingsFileThatCannotBeReadIsToldAndNotWrittenOver) {
    const HostileSettings s;
    WriteFile(s.File(), kSettingsText);
    // An empty set of permissions is mode 0, which denies reading even to the file's owner.
    ASSERT_TRUE(QFile::setPermissions(s.File(), QFileDevice::Permissions()));
    // Gives its result as text, empty for success, because it may run in a forked child, where a
    // failed expectation would be recorded in the child's memory and lost to the parent.
    const auto check = [&s]() -> std::string {
        const std::u16string reason = u"permission to read it was denied";
        CSettings settings;
        if (settings.ReadProblem() != reason)
            return "read: " + QString::fromStdU16String(settings.ReadProblem().value_or(u"none"))
                                  .toStdString();
        if (settings.SetString(u"battles/folder", u"/elsewhere") != reason)
            return "the write was not refused";
        return {};
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(check(), "");
    } else {
        constexpr uid_t kNobody = 65534;
        // The temporary folder is open to its owner alone, so without the new owner the child
        // would be stopped at the folder and not at the file. Owning the file does not help it to
        // read at mode 0.
        for (const QString& path : {s.Config(), s.Folder(), s.File()})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            // The group is changed first, as a process that has given up root may no longer change
            // it.
            std::string failure = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0
                                      ? check()
                                      : std::string("could not become nobody");
            // The child leaves by _exit, so the destructor of HostileSettings does not run there
            // and remove the folder the parent still needs. Status 2 means the report could not be
            // written, 1 a failure and 0 success.
            if (::write(report[1], failure.data(), failure.size()) < 0)
                ::_exit(2);
            ::_exit(failure.empty() ? 0 : 1);
        }
        ::close(report[1]);
        std::string failure;
        char buffer[256];
        // Reading ends when no write end of the pipe is open. That is why the parent closed its
        // own above: it would otherwise wait here for ever.
        for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
            failure.append(buffer, static_cast<std::size_t>(got));
        ::close(report[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << failure;
    }
    // Reading is allowed again so that BytesOf can see the contents when the test does not run as
    // root.
    ASSERT_TRUE(QFile::setPermissions(s.File(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(BytesOf(s.File()), QByteArray(kSettingsText)) << "the file was written over";
}

// A small file system of its own, mounted over a folder for as long as it lives.
class SmallDisk {
public:
    explicit SmallDisk(const QString& path) : m_path(path) {
        // Without root the mount is not even tried. A mount program that is missing or fails gives
        // a value other than 0, which also counts as not mounted.
        m_mounted = ::geteuid() == 0 &&
                    QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k,mode=0700",
                                                "vornik-test", path}) == 0;
    }
    ~SmallDisk() {
        if (m_mounted)
            QProcess::execute("umount", {m_path});
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool IsMounted() const { return m_mounted; }

private:
    QString m_path;
    bool m_mounted = false;
};

// On a full disk the write says so and the settings that were there stay whole.
TEST(SettingsTest, AFullDiskIsToldAndTheFileThereStaysWhole) {
    const HostileSettings s;
    // Declared after s, so it is unmounted before s removes its temporary folder.
    const SmallDisk disk(s.Folder());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small file system for the settings' folder needs root";
    {
        CSettings settings;
        // Written while there is still room, to give the later failed write something to damage.
        ASSERT_EQ(settings.SetString(u"battles/folder", u"/home/gm/battles"), std::nullopt);
    }
    const QByteArray before = BytesOf(s.File());
    {
        QFile filler(s.Folder() + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        // A write may only reach QFile's buffer and succeed on a full disk, so each block is
        // flushed to find the real end. 64k holds at most 64 blocks of 1024 bytes, so the loop is
        // short.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    CSettings settings;
    EXPECT_EQ(settings.SetString(u"battles/recent", QString(4000, 'r').toStdU16String()),
              u"the disk is full");
    EXPECT_EQ(BytesOf(s.File()), before);
    // The exact list, hidden names included, catches a partly written file under another name.
    EXPECT_EQ(QDir(s.Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"filler", "vornik.conf"}))
        << "a temporary file was left behind";
    EXPECT_EQ(CSettings().GetString(u"battles/folder"), u"/home/gm/battles");
}

// Each test gets a new temporary folder, so its lists begin with files that no other test has
// touched.
class RecentFileListTest : public testing::Test {
protected:
    std::u16string File(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        return U(path);
    }
    // Index 0 is the newest entry, so the expected lists read from newest to oldest.
    static std::vector<std::u16string> Entries(const CRecentFileList& list) {
        std::vector<std::u16string> entries;
        for (int i = 0; i < list.GetSize(); ++i)
            entries.push_back(list[i]);
        return entries;
    }
    QTemporaryDir m_dir;
};

TEST_F(RecentFileListTest, NewestFirstAtMostTheLimitAndEachFileOnce) {
    const std::u16string a = File("a");
    const std::u16string b = File("b");
    const std::u16string c = File("c");
    const std::u16string d = File("d");
    ASSERT_TRUE(QFile::link(m_dir.filePath("a"), m_dir.filePath("link-to-a")));
    // The folder has to exist for the path "sub/../c" to lead anywhere.
    QDir(m_dir.path()).mkdir("sub");

    CRecentFileList list(u"recent", 3);
    // The limit is 3: after c the list is c, b, a, and adding d pushes a out.
    for (const std::u16string& path : {a, b, c, d})
        list.Add(path);
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{d, c, b})) << "a, the oldest, goes";

    // Each row starts from the list the row before it left, so their order matters: d, c, b
    // becomes b, d, c, then c, b, d. The link is a new file to the list and pushes d out, and then
    // a takes the link's place without costing c or b theirs.
    const struct {
        const char* what;
        QString added;
        std::vector<std::u16string> expected;
    } cases[] = {
        {"a file again moves to the top", QString::fromStdU16String(b), {b, d, c}},
        {"another spelling of it stands for it", m_dir.path() + "/sub/../c", {c, b, d}},
        {"a link is listed by the name it was given",
         m_dir.filePath("link-to-a"),
         {U(m_dir.filePath("link-to-a")), c, b}},
        {"the file it links to, by a relative path, stands for the link",
         QDir(QDir::currentPath()).relativeFilePath(QString::fromStdU16String(a)),
         {a, c, b}},
    };
    for (const auto& row : cases) {
        list.Add(U(row.added));
        EXPECT_EQ(Entries(list), row.expected) << row.what;
    }

    ASSERT_TRUE(QFile::remove(QString::fromStdU16String(c)));
    // Exists asks the disk: c is gone from there but keeps its place at index 1 until Remove takes
    // it out, and b then moves up.
    EXPECT_FALSE(list.Exists(1));
    EXPECT_TRUE(list.Exists(0));
    list.Remove(1);
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{a, b}));
}

TEST_F(RecentFileListTest, TheListIsReadBackAsWrittenAndAListEditedByHandIsTidied) {
    const std::u16string a = File("a");
    const std::u16string b = File("b");
    CSettings settings;
    CRecentFileList written(u"test/recent", 5);
    written.Add(a);
    written.Add(b);
    ASSERT_EQ(written.WriteList(settings), std::nullopt);
    // The name given to the list is the key it is stored under, so the same name finds what was
    // written.
    CRecentFileList read(u"test/recent", 5);
    read.ReadList(settings);
    EXPECT_EQ(Entries(read), (std::vector<std::u16string>{b, a}));

    // Blank and repeated entries, more of them than the limit below allows: six stored entries
    // come back as one.
    ASSERT_EQ(settings.SetStringList(u"test/recent", {b, u"", a, b, a, b}), std::nullopt);
    CRecentFileList tidied(u"test/recent", 1);
    tidied.ReadList(settings);
    EXPECT_EQ(Entries(tidied), std::vector<std::u16string>{b}) << "the first entry is the newest";

    // A relative entry was never written by Add; whichever folder it meant is unknown.
    ASSERT_EQ(settings.SetStringList(u"test/recent", {u"b.vornik", a, u"../a"}), std::nullopt);
    // With room for five, the two relative entries are missing because of their form and not
    // because of the limit.
    CRecentFileList absolute(u"test/recent", 5);
    absolute.ReadList(settings);
    EXPECT_EQ(Entries(absolute), std::vector<std::u16string>{a});
}

} // namespace
