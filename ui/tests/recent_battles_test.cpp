// Open Recent and the battle folder through the real main window, with the settings in a
// configuration folder of each test's own: the last five battles opened or saved, most recent
// first and each once; an entry chosen opens as Open does; a vanished file leaves the list with a
// message; the list outlives the window; the battle file dialogs start where the last battle file
// was; and settings that cannot be kept are told once.
#include "battle_file/battle_file.h"
#include "board/geometry.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/resource.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/message_box_answers.h"
#include "ui/tests/roster_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::u16string& text) {
    return QString::fromStdU16String(text).toStdString();
}

class RecentBattlesTest : public MainWindowFixture {
protected:
    // Before the window is made, which reads the list for its menu.
    RecentBattlesTest() : m_testConfig(qgetenv("XDG_CONFIG_HOME")) {
        // These two names and XDG_CONFIG_HOME together place the settings at vornik/vornik.conf in
        // the test's folder, which is where Kept() looks.
        QCoreApplication::setOrganizationName(QStringLiteral("vornik"));
        QCoreApplication::setApplicationName(QStringLiteral("vornik"));
        UseConfigFolder(m_config.path());
    }
    // Puts back the value taken before UseConfigFolder replaced it, so that later tests in the
    // process do not point at a folder that is deleted with this fixture.
    ~RecentBattlesTest() override { qputenv("XDG_CONFIG_HOME", m_testConfig); }

    static void UseConfigFolder(const QString& folder) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    }

    void SetUp() override {
        ASSERT_TRUE(m_config.isValid() && m_dir.isValid());
        MainWindowFixture::SetUp();
        // The lambda reads m_answer when a box asks, not when it is installed, so a test can
        // change the answer between two steps. Each request is recorded first, which lets tests
        // count the questions as well as read them.
        SetMessageBoxAnswer([this](const MessageBoxRequest& request) {
            m_messages.push_back(request);
            return ButtonNamed(request, m_answer);
        });
        // Works as the message box answer does: m_fileAnswer is read at each request, and an empty
        // optional stands for a dialog closed without a choice.
        SetFileDialogAnswer([this](const FileDialogRequest& request) {
            m_fileRequests.push_back(request);
            return m_fileAnswer;
        });
    }
    void TearDown() override {
        // The installed lambda holds a pointer to this fixture, so it is taken out before the
        // fixture goes.
        SetMessageBoxAnswer({});
        MainWindowFixture::TearDown();
    }

    // A battle file of one unit with the given name, in `folder` of the test's files.
    std::u16string WriteBattle(const QString& name, const QString& folder = {}) {
        // An empty folder name means the root of the test's files, and mkpath accepts a folder
        // that is already there.
        QDir(m_dir.path()).mkpath(folder.isEmpty() ? "." : folder);
        BattleSnapshot battle;
        UnitSnapshot unit;
        unit.name = name.toStdU16String();
        unit.baseIni = 1;
        unit.ini = 1;
        battle.units.push_back(unit);
        // The order refers to units by index, and 0 is the only unit.
        battle.initiativeOrder.push_back(0);
        const std::u16string path =
            QDir(m_dir.filePath(folder)).filePath(name + ".vornik").toStdU16String();
        // WriteBattleFile returns a value only on failure, so an empty result means the file was
        // written.
        EXPECT_FALSE(WriteBattleFile(path, battle).has_value()) << name.toStdString();
        return path;
    }
    // Sends the key to the widget that has the focus inside the main window, as typing would, or
    // to the window itself when none has it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = m_dlg.Widget()->focusWidget();
        QTest::keyClick(focus ? focus : m_dlg.Widget(), key, modifiers);
    }
    // The answer has to be set before the key, because the file dialog asks for it while the key
    // is being handled. It stays set afterwards, so a later dialog gets the same path unless the
    // test changes it.
    void OpenByKey(const std::u16string& path) {
        m_fileAnswer = path;
        Key(Qt::Key_O, Qt::ControlModifier);
    }
    void SaveAsByKey(const std::u16string& path) {
        m_fileAnswer = path;
        Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Drops a file on the board as a file manager would. The events go to the native window and
    // not to a widget, so Qt finds the widget below the point itself. The enter event has to come
    // first, since Qt hands a drop to the widget that accepted the drag.
    void Drop(const std::u16string& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdU16String(path))});
        const QPoint onBoard(kBoardLeft + 20, kBoardTop + 20);
        QWindow* window = m_dlg.Widget()->windowHandle();
        QDragEnterEvent enter(onBoard, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QDropEvent drop(onBoard, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
    }
    // Finds the item by its command number and not by its text, so the text can be checked
    // separately. Gives null when the menu has no such item.
    QAction* OpenRecent() {
        for (QAction* action : m_dlg.GetSystemMenu(false)->Menu()->actions()) {
            if (action->data().toUInt() == ID_SYS_OPEN_RECENT)
                return action;
        }
        return nullptr;
    }
    // Reads the menu anew on each call, so the result follows every change of the list. An item
    // that is missing or has no submenu gives an empty list.
    QList<QAction*> Entries() {
        QAction* item = OpenRecent();
        return item && item->menu() ? item->menu()->actions() : QList<QAction*>{};
    }
    // The entries as their full paths, from the tips that show them.
    std::vector<std::u16string> Listed() {
        std::vector<std::u16string> paths;
        for (QAction* entry : Entries())
            paths.push_back(entry->toolTip().toStdU16String());
        return paths;
    }
    // Reads the stored list by its file path and key, apart from the menu, so a test can tell a
    // list that is only shown from one that is also kept.
    std::vector<std::u16string> Kept() {
        const QSettings file(m_config.filePath("vornik/vornik.conf"), QSettings::IniFormat);
        std::vector<std::u16string> paths;
        for (const QString& path : file.value("battles/recent").toStringList())
            paths.push_back(path.toStdU16String());
        return paths;
    }
    // WriteBattle names a battle's only unit after its file, so the unit's name tells which battle
    // is open. Any other number of units gives "?", which also keeps an empty roster from being
    // indexed.
    std::u16string Shown() { return g_nUnits == 1 ? g_bySlot[0]->m_strName : u"?"; }

    QByteArray m_testConfig;
    QTemporaryDir m_config;
    QTemporaryDir m_dir;
    // Every box shown since the start of the test or the last clear(), oldest first.
    std::vector<MessageBoxRequest> m_messages;
    // The label of the button that the next boxes get pressed.
    std::string m_answer = "OK";
    std::vector<FileDialogRequest> m_fileRequests;
    // The path that the next file dialogs return; empty for a cancelled one.
    std::optional<std::u16string> m_fileAnswer;
};

TEST_F(RecentBattlesTest, TheLastFiveOpenedOrSavedStandMostRecentFirstAndEachOnce) {
    ASSERT_NE(OpenRecent(), nullptr);
    EXPECT_EQ(OpenRecent()->text(), "Open Recent");
    EXPECT_FALSE(OpenRecent()->isEnabled()) << "nothing to open yet";
    EXPECT_TRUE(Entries().isEmpty());

    std::vector<std::u16string> files;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        files.push_back(WriteBattle(name));
    // The six files come in by three routes, Open, a drop and Save As, and each route has to enter
    // its path in the list.
    OpenByKey(files[0]);
    Drop(files[1]);
    OpenByKey(files[2]);
    // This writes the open battle, c's, over d.vornik. The list goes by path, so d is entered
    // although its file now holds the unit c.
    SaveAsByKey(files[3]);
    OpenByKey(files[4]);
    m_answer = "Discard";
    OpenByKey(files[5]);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_messages.empty()) << Utf8(m_messages.front().text);
    ASSERT_EQ(Shown(), u"f");

    // The files were used in the order a to f, so the list is that order reversed and cut after
    // five: f, e, d, c, b.
    const std::vector<std::u16string> expected = {files[5], files[4], files[3], files[2], files[1]};
    EXPECT_TRUE(OpenRecent()->isEnabled());
    EXPECT_EQ(Listed(), expected) << "a, the oldest, is beyond five";
    const QStringList names = {"f.vornik", "e.vornik", "d.vornik", "c.vornik", "b.vornik"};
    ASSERT_EQ(Entries().size(), names.size());
    // The entry's text is the bare file name, while the full path is in the tip and repeated in
    // the status tip. Two files of the same name in different folders can thus be told apart.
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(Entries()[i]->text(), names[i]);
        EXPECT_EQ(Entries()[i]->statusTip(), Entries()[i]->toolTip());
    }
    EXPECT_EQ(Kept(), expected) << "kept in the configuration folder";

    // Opened again, by another spelling of its path, c moves to the top and stands there once.
    const QString roundabout = m_dir.path() + "/sub/../c.vornik";
    // The folder has to exist, or the file system could not follow "sub/.." back to the file.
    QDir(m_dir.path()).mkpath("sub");
    OpenByKey(roundabout.toStdU16String());
    ASSERT_EQ(Shown(), u"c");
    // Before this the list was f, e, d, c, b. Taking c out of fourth place and putting it first
    // gives c, f, e, d, b, still five entries with none pushed out.
    const std::vector<std::u16string> reopened = {files[2], files[5], files[4], files[3], files[1]};
    EXPECT_EQ(Listed(), reopened);
    EXPECT_EQ(Kept(), reopened);

    // A battle file that was refused is no recent battle.
    QFile bad(m_dir.filePath("bad.vornik"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a battle");
    bad.close();
    OpenByKey(m_dir.filePath("bad.vornik").toStdU16String());
    // No box had appeared before, so the one recorded here belongs to the refused file.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(Listed(), reopened);
}

TEST_F(RecentBattlesTest, AnEntryOpensItsBattleAsOpenDoes) {
    const std::u16string first = WriteBattle("first");
    const std::u16string second = WriteBattle("second", "elsewhere");
    OpenByKey(first);
    OpenByKey(second);
    // The entries are picked by index below, so this fixes the start: 0 is second, the open
    // battle, and 1 is first.
    ASSERT_EQ(Listed(), (std::vector<std::u16string>{second, first}));

    // Unsaved changes get Open's question first; Cancel keeps the battle.
    g_bySlot[0]->m_nDamage = 3;
    m_answer = "Cancel";
    Entries()[1]->trigger();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(ShapeOf(m_messages[0]), kSaveChangesShape);
    EXPECT_EQ(Shown(), u"second");
    EXPECT_EQ(g_bySlot[0]->m_nDamage, 3);

    m_answer = "Discard";
    // Index 1 is still first: the cancelled try did not reorder the list.
    Entries()[1]->trigger();
    EXPECT_EQ(Shown(), u"first");
    // Besides the units, the window takes over the entry's path and shows its name in the caption,
    // just as after Ctrl+O.
    EXPECT_EQ(m_dlg.FilePath(), first);
    EXPECT_EQ(ShownCaption(m_dlg.Widget()), "first.vornik - Vornik");
    EXPECT_EQ(Listed(), (std::vector<std::u16string>{first, second}));
    EXPECT_TRUE(m_dlg.History().CanUndo()) << "an Open, one step as any other";

    // A file that is there but no longer a battle gets Open's message and stays listed.
    QFile file(QString::fromStdU16String(second));
    // Opening for writing empties the file, so the lone brace is all that is left of the battle.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{");
    file.close();
    m_messages.clear();
    // Index 1 is now second, since opening first moved that one to the top.
    Entries()[1]->trigger();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, u"Vornik");
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // message and leaves the reason after the colon open.
    EXPECT_EQ(m_messages[0].text.rfind(u"Cannot open \"second.vornik\": ", 0), 0u)
        << Utf8(m_messages[0].text);
    EXPECT_EQ(Shown(), u"first");
    EXPECT_EQ(Listed(), (std::vector<std::u16string>{first, second}));
}

TEST_F(RecentBattlesTest, AVanishedFileLeavesTheListWithAMessageAndTheBattleAsItWas) {
    const std::u16string gone = WriteBattle("gone");
    const std::u16string kept = WriteBattle("kept");
    OpenByKey(gone);
    OpenByKey(kept);
    // An unsaved change, so that a question about it would show up in m_messages if the program
    // asked before looking for the file.
    g_bySlot[0]->m_nDamage = 2;
    ASSERT_TRUE(QFile::remove(QString::fromStdU16String(gone)));

    // Index 1 is gone, as kept was opened after it.
    Entries()[1]->trigger();
    ASSERT_EQ(m_messages.size(), 1u) << "no question about the changes: nothing is replaced";
    EXPECT_EQ(m_messages[0].title, u"Vornik");
    EXPECT_EQ(ShapeOf(m_messages[0]), kReportShape);
    EXPECT_EQ(m_messages[0].text, u"\"gone.vornik\" is no longer at " + gone +
                                      u". It was removed from the recent "
                                      u"battles.");
    // Both the menu and the settings must drop the entry; if only the menu did, a new window would
    // list it again.
    EXPECT_EQ(Listed(), std::vector<std::u16string>{kept});
    EXPECT_EQ(Kept(), std::vector<std::u16string>{kept});
    EXPECT_EQ(Shown(), u"kept");
    EXPECT_EQ(g_bySlot[0]->m_nDamage, 2);

    // The battle on show can lose its own file too; its entry is then removed in the same way,
    // which empties the list and disables the item.
    ASSERT_TRUE(QFile::remove(QString::fromStdU16String(kept)));
    Entries()[0]->trigger();
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_FALSE(OpenRecent()->isEnabled()) << "the last one gone";
}

TEST_F(RecentBattlesTest, TheListOutlivesTheWindowAndTheCommandLinesFileCounts) {
    const std::u16string saved = WriteBattle("saved");
    const std::u16string started = WriteBattle("started");
    OpenByKey(saved);
    // The roster is global and outlives the window, so it is cleared as well before a second
    // window is made; otherwise the first battle's unit would still be there.
    m_dlg.DestroyWindow();
    ClearRoster();

    CVornikDlg again;
    // Set before Create(), as the start file has to be known by the time the window is made.
    again.m_strStartFile = started;
    // The application's main window pointer has to follow the window in use, and is set back at
    // the end because the second window is a local object.
    theApp.m_pMainWnd = &again;
    ASSERT_TRUE(again.Create());
    std::vector<std::u16string> listed;
    for (QAction* action : again.GetSystemMenu(false)->Menu()->actions()) {
        if (action->data().toUInt() == ID_SYS_OPEN_RECENT) {
            for (QAction* entry : action->menu()->actions())
                listed.push_back(entry->toolTip().toStdU16String());
        }
    }
    // The saved entry can come only from the settings, as the new window never opened that file.
    // The start file is put above it, so it counts as opened.
    EXPECT_EQ(listed, (std::vector<std::u16string>{started, saved}));
    again.DestroyWindow();
    theApp.m_pMainWnd = &m_dlg;
}

TEST_F(RecentBattlesTest, BattleFileDialogsStartInTheFolderOfTheLastBattleFile) {
    const std::u16string here = WriteBattle("here", "here");
    const std::u16string there = WriteBattle("there", "there");
    const QString hereFolder = m_dir.filePath("here");
    const QString thereFolder = m_dir.filePath("there");

    // The units added leave changes that Open would otherwise keep.
    m_answer = "Discard";
    // The dialog is cancelled: only the folder it was asked to start in matters here.
    m_fileAnswer = std::nullopt;
    Key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(m_fileRequests.size(), 1u);
    EXPECT_EQ(m_fileRequests[0].initialFolder, u"") << "the toolkit's choice at first";

    // One way of using a battle file, and the folder in which the dialogs must start after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        QString folderAfter;
    };
    // The expected folder changes with each step: here, there, here, there. A step that failed to
    // record its folder would therefore leave the previous one and be caught.
    const Step steps[] = {
        {"opened by Ctrl+O", [&] { OpenByKey(here); }, hereFolder},
        {"added by Ctrl+I",
         [&] {
             // Adding a file's units to the open battle counts too, although it is not an Open.
             m_fileAnswer = there;
             Key(Qt::Key_I, Qt::ControlModifier);
         },
         thereFolder},
        {"dropped", [&] { Drop(here); }, hereFolder},
        {"saved under another name",
         [&] { SaveAsByKey(m_dir.filePath("there/copy.vornik").toStdU16String()); }, thereFolder},
    };
    for (const Step& step : steps) {
        step.act();
        // Some steps open a dialog themselves, and that one still starts in the folder of the step
        // before. Its request is dropped so that only the three below are checked.
        m_fileRequests.clear();
        // With the three dialogs cancelled, none of them uses a file, so the remembered folder
        // stays as the step left it.
        m_fileAnswer = std::nullopt;
        Key(Qt::Key_O, Qt::ControlModifier);
        Key(Qt::Key_I, Qt::ControlModifier);
        Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // One request each from Open, the adding of a file and Save As, which must all share the
        // same folder.
        ASSERT_EQ(m_fileRequests.size(), 3u) << step.what;
        for (const FileDialogRequest& request : m_fileRequests)
            EXPECT_EQ(request.initialFolder, step.folderAfter.toStdU16String()) << step.what;
    }
    // The steps may raise the question about unsaved changes and nothing else; a report of an
    // error has another shape and fails here.
    for (const MessageBoxRequest& message : m_messages)
        EXPECT_EQ(ShapeOf(message), kSaveChangesShape) << Utf8(message.text);
}

TEST_F(RecentBattlesTest, SettingsThatCannotBeKeptAreToldOnceAndTheBattleIsSavedAnyway) {
    // A configuration folder below a file cannot be made.
    QFile blocker(m_config.filePath("blocker"));
    // Opening it for writing creates an empty plain file, and no folder can be made beneath that.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Changed only now, after the window was made with a usable folder, so the failure first shows
    // when a save tries to keep its entry.
    UseConfigFolder(m_config.filePath("blocker"));
    AddTestUnit(u"Orc", 1, 2);

    // Two saves give two failed attempts to keep the list, while the single message expected below
    // shows that the second attempt stays silent.
    SaveAsByKey(m_dir.filePath("one.vornik").toStdU16String());
    SaveAsByKey(m_dir.filePath("two.vornik").toStdU16String());
    EXPECT_TRUE(QFile::exists(m_dir.filePath("one.vornik")));
    EXPECT_TRUE(QFile::exists(m_dir.filePath("two.vornik")));
    // The failure does not reach the battle itself: both files are written, and the window goes on
    // with the path of the second.
    EXPECT_EQ(m_dlg.FilePath(), m_dir.filePath("two.vornik").toStdU16String());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, u"Vornik");
    const std::u16string expected =
        u"Vornik cannot keep the recent battles and the folder of "
        u"battle files in " +
        m_config.filePath("blocker/vornik/vornik.conf").toStdU16String() +
        u": the file or its folder cannot be written.";
    EXPECT_EQ(m_messages[0].text, expected);
}

} // namespace
