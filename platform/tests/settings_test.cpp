// The user's settings and the recent file list on real files: where the settings are kept, a
// write that cannot be kept, and the list's order, limit and one entry per file.
#include "platform/recent_file_list.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u16string U(const QString& text) {
    return text.toStdU16String();
}

TEST(SettingsTest, SettingsAreKeptInTheConfigurationFolderAndReadByTheNextRun) {
    // The test main has made the configuration folder a temporary one.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(config.isEmpty());
    ASSERT_FALSE(config.startsWith(QDir::homePath() + "/.config"));
    {
        CSettings settings;
        EXPECT_EQ(settings.FileName(), U(config + "/vornik/vornik.conf"));
        EXPECT_EQ(settings.SetString(u"group/text", u"Orc \u00e9 /x"), std::nullopt);
        EXPECT_EQ(settings.SetStringList(u"group/list", {u"a", u"b, c", u""}), std::nullopt);
    }
    CSettings next;
    EXPECT_EQ(next.GetString(u"group/text"), u"Orc \u00e9 /x");
    EXPECT_EQ(next.GetStringList(u"group/list"), (std::vector<std::u16string>{u"a", u"b, c", u""}));
    EXPECT_EQ(next.GetString(u"group/missing"), u"");
    const QSettings onDisk(config + "/vornik/vornik.conf", QSettings::IniFormat);
    EXPECT_EQ(onDisk.value("group/text").toString(), QString::fromStdU16String(u"Orc \u00e9 /x"));
}

TEST(SettingsTest, AWriteThatCannotBeKeptSaysWhy) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("file"));
    const std::optional<std::u16string> problem = CSettings().SetString(u"key", u"value");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_CONFIG_HOME"));
    EXPECT_EQ(problem, u"the file or its folder cannot be written");
}

class RecentFileListTest : public testing::Test {
protected:
    std::u16string File(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        return U(path);
    }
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
    QDir(m_dir.path()).mkdir("sub");

    CRecentFileList list(u"recent", 3);
    for (const std::u16string& path : {a, b, c, d})
        list.Add(path);
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{d, c, b})) << "a, the oldest, goes";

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
    CRecentFileList read(u"test/recent", 5);
    read.ReadList(settings);
    EXPECT_EQ(Entries(read), (std::vector<std::u16string>{b, a}));

    ASSERT_EQ(settings.SetStringList(u"test/recent", {b, u"", a, b, a, b}), std::nullopt);
    CRecentFileList tidied(u"test/recent", 1);
    tidied.ReadList(settings);
    EXPECT_EQ(Entries(tidied), std::vector<std::u16string>{b}) << "the first entry is the newest";

    // A relative entry was never written by Add; whichever folder it meant is unknown.
    ASSERT_EQ(settings.SetStringList(u"test/recent", {u"b.vornik", a, u"../a"}), std::nullopt);
    CRecentFileList absolute(u"test/recent", 5);
    absolute.ReadList(settings);
    EXPECT_EQ(Entries(absolute), std::vector<std::u16string>{a});
}

} // namespace
