// Battle files through the real main window: a battle saved, the window gone and a new one
// started with the file; bad files refused with the battle and the board untouched; failed
// saves; the caption; the question before closing; Add Units from File; and Open and Add Units
// from File undone and redone. File dialogs and message boxes answer through their seams.
#include "battle_file/battle_file.h"
#include "board/geometry.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/resource.h"
#include "ui/tests/dialog_driver.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/message_box_answers.h"
#include "ui/tests/roster_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The messages of failed checks go to a narrow stream, which has no operator for std::u16string,
// so message text is turned into UTF-8 before it is streamed.
std::string Utf8(const std::u16string& text) {
    return QString::fromStdU16String(text).toStdString();
}

// The result of opening is not looked at: a file that is missing or cannot be opened reads as an
// empty array. A comparison with earlier bytes then fails on its own, without a separate check
// that the file exists.
QByteArray ReadBytes(const std::u16string& path) {
    QFile file(QString::fromStdU16String(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// WriteOnly empties a file that already exists, so nothing of the earlier content stays behind
// shorter new bytes. True means the file opened and took every byte; a partial write counts as
// failure.
bool WriteBytes(const std::u16string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdU16String(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A picture of noise, which no compression makes small.
bool WriteNoisePicture(const QString& path, quint32 seed) {
    // 60 by 80 pixels with three random bytes each come to 14,400 bytes that cannot be packed much
    // smaller. The failing save relies on this size to go well past its limit of 4096 bytes.
    QImage image(60, 80, QImage::Format_RGB32);
    // The generator starts from the caller's seed, so a given seed draws the same picture in every
    // run, and two seeds give pictures that can be told apart.
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    // Qt takes the format from the file name's suffix. The callers pass .png names, which keep
    // each pixel exactly, so a portrait loaded from the file can be compared pixel by pixel.
    return image.save(path);
}

// Field by field; portraits by their size and kept pixels, since a file gives new copies.
void ExpectSameBattle(const BattleSnapshot& got, const BattleSnapshot& expected) {
    // This has to stop the function, because the loop below uses an index into `got.units` for
    // `expected.units` as well. An ASSERT leaves only this function: the test that called it runs
    // on, marked as failed.
    ASSERT_EQ(got.units.size(), expected.units.size());
    for (std::size_t i = 0; i < got.units.size(); ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        const UnitSnapshot& a = got.units[i];
        const UnitSnapshot& b = expected.units[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.damage, b.damage);
        EXPECT_EQ(a.maxDamage, b.maxDamage);
        EXPECT_EQ(a.dead, b.dead);
        EXPECT_EQ(a.baseIni, b.baseIni);
        EXPECT_EQ(a.d20, b.d20);
        EXPECT_EQ(a.ini, b.ini);
        EXPECT_EQ(a.tieRank, b.tieRank);
        EXPECT_EQ(a.pc, b.pc);
        // If only one side has a picture, comparing sizes and pixels below would say nothing
        // useful, so the comparison ends here. When both have none, the loop moves on to the next
        // card.
        ASSERT_EQ(a.hasPicture, b.hasPicture);
        if (!a.hasPicture)
            continue;
        EXPECT_EQ(a.picture.GetWidth(), b.picture.GetWidth());
        EXPECT_EQ(a.picture.GetHeight(), b.picture.GetHeight());
        EXPECT_TRUE(a.picture.SourceImage() == b.picture.SourceImage());
    }
    EXPECT_EQ(got.initiativeOrder, expected.initiativeOrder);
    EXPECT_EQ(got.current, expected.current);
}

QString Caption(CVornikDlg& dlg) {
    return ShownCaption(dlg.Widget());
}

// Drives the fixture's main window with keys, clicks and menu items, while message boxes and file
// dialogs are answered and recorded here. The helpers are public because table rows call them
// through a FilesTest&, and a derived test class may not reach protected members through a
// reference to its base.
class FilesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A fixed seed makes the dice fall the same way in each run, so a failure can be repeated.
        SeedRandom(11);
        // The handler reads `m_answer` when a box appears, not when it is installed, so a test can
        // change the answer between two actions. Each request is recorded before it is answered,
        // which lets tests count the boxes as well as read them.
        SetMessageBoxAnswer([this](const MessageBoxRequest& request) {
            m_messages.push_back(request);
            return ButtonNamed(request, m_answer);
        });
    }
    // The handler holds a pointer to this fixture, so it is taken out first, before the base class
    // takes down the rest.
    void TearDown() override {
        SetMessageBoxAnswer({});
        MainWindowFixture::TearDown();
    }

public:
    // Only builds a path inside the test's temporary folder; nothing is created. Tests use it for
    // files that must not exist as much as for those they write.
    std::u16string PathIn(const QString& name) { return m_dir.filePath(name).toStdU16String(); }
    // Every file dialog from now on answers with `path` (nothing: cancelled).
    void AnswerFileDialogs(std::optional<std::u16string> path) {
        // The path is captured by value because the handler outlives this call and answers later
        // dialogs too. The requests pile up in `m_fileRequests` until a test clears them, so a
        // test can prove that no dialog was shown.
        SetFileDialogAnswer([this, path](const FileDialogRequest& request) {
            m_fileRequests.push_back(request);
            return path;
        });
    }
    // QTest hands a key to the widget it is given and does not look for the focus itself. This
    // picks the child that a real key press would reach, or the window when no child has the
    // focus.
    QWidget* Focus() {
        QWidget* focus = m_dlg.Widget()->focusWidget();
        return focus ? focus : m_dlg.Widget();
    }
    // The modifiers given replace the default and do not add to it: Key(Qt::Key_S) is Ctrl+S,
    // while Ctrl+Shift+S has to name both.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(Focus(), key, modifiers);
    }
    // The answer must be in place before the key, since the dialog is asked for while the key
    // click is still being handled. It also stays in place afterwards, so a later command that
    // shows a file dialog gets the same path unless the test sets another.
    void OpenByKey(const std::u16string& path) {
        AnswerFileDialogs(path);
        Key(Qt::Key_O);
    }
    void AddFromFileByKey(const std::u16string& path) {
        AnswerFileDialogs(path);
        Key(Qt::Key_I);
    }
    void SaveAsByKey(const std::u16string& path) {
        AnswerFileDialogs(path);
        Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QScrollBar* Bar() { return qobject_cast<QScrollBar*>(Item(IDC_BOARD_SCROLL)); }
    // Finds an item by the command number kept in its data, not by its text or position.
    // Separators are passed over, as empty data would read as command 0. Without a match the
    // result is null, which a caller must rule out before triggering it.
    QAction* MenuItem(unsigned command) {
        for (QAction* action : m_dlg.GetSystemMenu(false)->Menu()->actions()) {
            if (!action->isSeparator() && action->data().toUInt() == command)
                return action;
        }
        return nullptr;
    }

    // What a refused or undone action must bring back: the battle itself, the board's pixels and
    // the page the scroll bar is on. The pixels catch a board left unpainted although the battle
    // is right.
    struct Seen {
        BattleSnapshot battle;
        QImage board;
        int page = 0;
    };
    Seen Look() { return Seen{TakeSnapshot(), Board(), Bar()->value()}; }
    // Compares with the snapshot's own equality, for battles that stayed within one run of the
    // window. A battle that has been through a file has new copies of its portraits and is
    // compared by ExpectSameBattle instead.
    void ExpectSeen(const Seen& expected, const char* what) {
        EXPECT_EQ(TakeSnapshot(), expected.battle) << what;
        EXPECT_EQ(Board(), expected.board) << what;
        EXPECT_EQ(Bar()->value(), expected.page) << what;
    }

    // Nine units over two pages with every kind of field: two portraits (one of noise), a long
    // name, a player character, a dead unit, damage, one unit without a roll; the last card's
    // unit has the turn and the board shows the second page.
    void SetUpBattle() {
        const QString noise = m_dir.filePath("noise.png");
        const QString green = m_dir.filePath("green.png");
        ASSERT_TRUE(WriteNoisePicture(noise, 5));
        ASSERT_TRUE(WriteSolidPicture(green, Qt::darkGreen));
        for (int i = 0; i < 9; ++i) {
            std::u16string name = u"Orc";
            // Gives Orc1 to Orc9. One digit is enough because the loop stops at i = 8.
            name += static_cast<char16_t>(u'1' + i);
            CUnit* u = AddTestUnit(name, i % 4, i == 3 ? 0 : 1 + i);
            u->SetPicture((i % 2 ? noise : green).toStdU16String());
        }
        // The fields are set straight in the roster, past the window's commands, so none of these
        // changes becomes a step of the history and the window has to be told about them below.
        g_bySlot[0]->m_strName = u"Orc chieftain with a name far beyond fifteen";
        g_bySlot[1]->m_bPC = 1;
        g_bySlot[2]->m_nMaxDamage = 4;
        g_bySlot[2]->m_nDamage = 4;
        g_bySlot[2]->m_bDead = 1;
        g_bySlot[8]->m_nDamage = 2;
        g_bySlot[8]->m_nMaxDamage = 7;
        g_pCurrent = g_bySlot[8];
        // The range has to be worked out for the nine units before the bar is sent to its end;
        // otherwise the end would be that of an earlier roster and the board could stay on the
        // first page. The page is painted last, so that the board's picture shows the fields set
        // above.
        m_dlg.UpdateScrollRange();
        Bar()->triggerAction(QAbstractSlider::SliderToMaximum);
        m_dlg.PaintBoard(Bar()->value());
    }

    // A battle file of the given units, written by the library, in card order and, among equal
    // initiatives, in initiative order alike, with no current unit.
    std::u16string WriteBattle(const QString& name, const std::vector<UnitSnapshot>& units) {
        BattleSnapshot battle;
        battle.units = units;
        for (int i = 0; i < static_cast<int>(units.size()); ++i)
            battle.initiativeOrder.push_back(i);
        // The sort works on card indices and puts the highest initiative first. Being stable, it
        // leaves equal ones in card order: initiatives 5, 7, 5 give the order 1, 0, 2.
        std::stable_sort(battle.initiativeOrder.begin(), battle.initiativeOrder.end(),
                         [&units](int a, int b) {
                             return units[static_cast<std::size_t>(a)].ini >
                                    units[static_cast<std::size_t>(b)].ini;
                         });
        const std::u16string path = PathIn(name);
        // An ASSERT cannot be used in a function that returns a value, so a failed write marks the
        // test as failed and the path is still returned.
        EXPECT_FALSE(WriteBattleFile(path, battle).has_value());
        return path;
    }
    // The three numbers are stored as given and not checked against each other. 5, 7, 12 is a unit
    // that rolled 7 on a base of 5; a d20 of 0 means no roll, and then `ini` may be anything, such
    // as 40 on a base of 2.
    static UnitSnapshot FileUnit(std::u16string name, int baseIni, int d20, int ini) {
        UnitSnapshot unit;
        unit.name = std::move(name);
        unit.baseIni = baseIni;
        unit.d20 = d20;
        unit.ini = ini;
        return unit;
    }

    QTemporaryDir m_dir;
    // Grows over the whole test. A test that counts the boxes of one action clears it just before
    // that action.
    std::vector<MessageBoxRequest> m_messages;
    std::string m_answer = "OK";
    std::vector<FileDialogRequest> m_fileRequests;
};

TEST_F(FilesTest, ABattleSavedAndOpenedAtStartIsTheSameBattlePixelForPixel) {
    SetUpBattle();
    AnswerFileDialogs(PathIn("goblins"));
    Key(Qt::Key_S);
    // This stops the test if no dialog or several came up, because the next line reads the first
    // request.
    ASSERT_EQ(m_fileRequests.size(), 1u) << "the first Save asks for a path";
    const FileDialogRequest& asked = m_fileRequests[0];
    EXPECT_FALSE(asked.openMode);
    EXPECT_EQ(asked.filters, (std::vector<FileFilterEntry>{{u"Vornik battles", u"*.vornik"},
                                                           {u"All Files", u"*"}}));
    EXPECT_EQ(asked.defaultExtension, u"vornik");
    const std::u16string path = PathIn("goblins.vornik");
    EXPECT_EQ(m_dlg.FilePath(), path) << "a name without extension gets one";
    EXPECT_TRUE(m_messages.empty());
    const Seen saved = Look();
    // The second page matters here: a window that ignored the current unit and opened on page 0
    // would otherwise pass the comparison of pages below.
    ASSERT_EQ(saved.page, 1);

    // The program ends and starts again with the file, as `vornik FILE` does.
    m_dlg.DestroyWindow();
    // The roster is global and outlives the window. Without clearing it, the new window would show
    // the old units even if it never read the file, and the test would prove nothing.
    ClearRoster();
    CVornikDlg again;
    // The start file has to be set before Create, which reads it. Passing an option first shows
    // that the option is not taken for the file's name.
    again.m_strStartFile = StartFile({u"--an-option", path});
    theApp.m_pMainWnd = &again;
    ASSERT_TRUE(again.Create());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again.Widget()));

    EXPECT_TRUE(m_messages.empty());
    // Compared field by field because the portraits now come from the file and are other copies
    // than those in `saved.battle`.
    ExpectSameBattle(TakeSnapshot(), saved.battle);
    EXPECT_EQ(again.GetDlgItem(IDC_BOARD)->Widget()->grab().toImage(), saved.board);
    EXPECT_EQ(again.m_ctlBoardScroll.GetScrollPos(), saved.page)
        << "the page that shows the current unit";
    EXPECT_EQ(Caption(again), "goblins.vornik - Vornik");
    EXPECT_EQ(again.History().Count(), 0) << "the battle the program starts with is no step";
    EXPECT_TRUE(RosterProblem().empty()) << RosterProblem();
    again.DestroyWindow();
    // `again` goes away when the test body ends, but TearDown still has to run, so the application
    // is pointed back to the fixture's own window.
    theApp.m_pMainWnd = &m_dlg;
}

TEST_F(FilesTest, EveryBadFileIsRefusedByNameAndLeavesBattleAndBoardAsTheyWere) {
    SetUpBattle();
    const std::u16string good = WriteBattle("good.vornik", {FileUnit(u"A", 1, 0, 1)});
    // Half of a good file starts as a battle file should and then breaks off, so this row tests
    // the reading of an incomplete file and not the check for foreign content.
    QByteArray truncated = ReadBytes(good);
    truncated.chop(truncated.size() / 2);
    // A unit with nothing wrong in it. The row that uses it twice then has a single fault, the
    // order [0,0], which lists unit 0 twice and leaves out unit 1.
    const QByteArray unit =
        R"({"name":"A","damage":0,"maxDamage":0,"dead":0,"baseIni":1,"d20":0,"ini":1,)"
        R"("tieRank":0,"pc":0})";
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.vornik"));
    // Nothing ever writes to this FIFO, so a plain open for reading would wait for a writer
    // without end. The row passes only if the program refuses the path without waiting.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath("fifo.vornik")).constData(), 0600), 0);

    struct Row {
        const char* what;
        const char* name;
        std::optional<QByteArray> bytes; // nothing: the file is what the setup made
    };
    const Row rows[] = {
        {"a missing file", "missing.vornik", std::nullopt},
        {"a folder", "folder.vornik", std::nullopt},
        {"a FIFO, which must not hang", "fifo.vornik", std::nullopt},
        {"not a battle file", "notes.vornik", QByteArray("Orcs: 3, goblins: 5\n")},
        {"a truncated file", "truncated.vornik", truncated},
        {"a newer format version", "newer.vornik",
         R"({"format":"vornik-battle","version":2,"units":[],"initiativeOrder":[],)"
         R"("current":-1,"portraits":[]})"},
        {"a unit twice in the order", "twice.vornik",
         R"({"format":"vornik-battle","version":1,"units":[)" + unit + "," + unit +
             R"(],"initiativeOrder":[0,0],"current":-1,"portraits":[]})"},
    };
    // Taken once for all rows: since no bad file may change anything, the last row must still find
    // the state from before the first.
    const Seen before = Look();
    const int steps = m_dlg.History().Count();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::u16string path = PathIn(row.name);
        if (row.bytes) {
            ASSERT_TRUE(WriteBytes(path, *row.bytes));
        }
        // Open and Add Units from File are separate commands, so each bad file goes through both,
        // and the refusal and its wording have to be the same.
        for (const bool adding : {false, true}) {
            m_messages.clear();
            adding ? AddFromFileByKey(path) : OpenByKey(path);
            // One message means the refusal alone. The battle on screen has units but has not been
            // in a file, and Open does not ask about such a battle.
            ASSERT_EQ(m_messages.size(), 1u) << (adding ? "adding" : "opening");
            EXPECT_EQ(m_messages[0].title, u"Vornik");
            EXPECT_EQ(ShapeOf(m_messages[0]), kReportShape);
            const std::u16string named = u"Cannot open \"" + BattleFileName(path) + u"\": ";
            // rfind from position 0 can only match at the very start, so this checks that the
            // message begins with the file's name. The reason after it is left open, as it differs
            // from row to row.
            EXPECT_EQ(m_messages[0].text.rfind(named, 0), 0u) << Utf8(m_messages[0].text);
            ExpectSeen(before, adding ? "after adding" : "after opening");
            EXPECT_EQ(m_dlg.History().Count(), steps) << "no step";
            EXPECT_EQ(Caption(m_dlg), "Vornik");
        }
    }

    // Started with a bad file: the message, then an empty battle.
    m_dlg.DestroyWindow();
    ClearRoster();
    m_messages.clear();
    CVornikDlg started;
    // The same refusal at the start of the program: the window is still created, but it must not
    // take the bad file as the battle's file, or a later Save would write over it.
    started.m_strStartFile = PathIn("notes.vornik");
    theApp.m_pMainWnd = &started;
    ASSERT_TRUE(started.Create());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text.rfind(u"Cannot open \"notes.vornik\": ", 0), 0u);
    EXPECT_EQ(g_nUnits, 0);
    EXPECT_EQ(Caption(started), "Vornik");
    EXPECT_TRUE(started.FilePath().empty());
    started.DestroyWindow();
    theApp.m_pMainWnd = &m_dlg;
}

TEST_F(FilesTest, AFailedSaveSaysWhyAndKeepsTheFileThatWasThere) {
    // A folder that does not exist.
    QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    // The folder "nowhere" was not made, so the file cannot be created. The message names the file
    // without its folder, and the battle must not take on a path that was not written.
    SaveAsByKey(PathIn("nowhere/b.vornik"));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, u"Vornik");
    EXPECT_EQ(m_messages[0].text.rfind(u"Cannot save \"b.vornik\": ", 0), 0u)
        << Utf8(m_messages[0].text);
    EXPECT_TRUE(m_dlg.FilePath().empty());
    EXPECT_EQ(Caption(m_dlg), "Vornik");

    // A write that fails part way, as on a full disk, with a file already there.
    const std::u16string path = PathIn("b.vornik");
    SaveAsByKey(path);
    ASSERT_EQ(m_dlg.FilePath(), path);
    const QByteArray saved = ReadBytes(path);
    const QString noise = m_dir.filePath("noise.png");
    ASSERT_TRUE(WriteNoisePicture(noise, 9));
    // The noise portrait makes the next save far larger than the 4096 bytes allowed below, so the
    // write breaks off part way and does not fit by chance.
    g_bySlot[0]->SetPicture(noise.toStdU16String());
    QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    // Without the mark there would be nothing to save, and the check at the end that it is still
    // there would mean nothing.
    ASSERT_EQ(Caption(m_dlg), "*b.vornik - Vornik");

    m_messages.clear();
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Past the file size limit the system sends SIGXFSZ, which by default ends the process.
    // Ignored, it makes the write fail with an error instead, and that is the failure the window
    // has to report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    // Only the soft limit is lowered. A process without privileges cannot raise its hard limit
    // again, so lowering that one would cut short the files of every later test.
    limit.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Key(Qt::Key_S);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler are put back before any check, since a failed ASSERT would leave the test
    // with both still changed. The limit goes first, so that it is not in force while the signal
    // could end the process again.
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text.rfind(u"Cannot save \"b.vornik\": ", 0), 0u)
        << Utf8(m_messages[0].text);
    EXPECT_EQ(ReadBytes(path), saved);
    // Hidden files are listed too, because a temporary file may have a name that starts with a
    // dot. The list comes sorted by name, so it can be compared as a whole.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"b.vornik", "noise.png"}))
        << "no temporary file left behind";
    EXPECT_EQ(Caption(m_dlg), "*b.vornik - Vornik") << "still unsaved";
}

TEST_F(FilesTest, TheCaptionNamesTheFileAndMarksUnsavedChanges) {
    const auto add = [this] { QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton); };
    EXPECT_EQ(Caption(m_dlg), "Vornik");
    add();
    EXPECT_EQ(Caption(m_dlg), "Vornik") << "changes without a file";

    AnswerFileDialogs(PathIn("first.vornik"));
    MenuItem(ID_SYS_SAVE)->trigger();
    EXPECT_EQ(Caption(m_dlg), "first.vornik - Vornik") << "saved from the window menu";
    add();
    EXPECT_EQ(Caption(m_dlg), "*first.vornik - Vornik") << "changed";
    // The mark follows the battle's content, not the number of actions: the added unit is gone
    // again, so the battle equals the file and the star goes away without a save.
    Key(Qt::Key_Z);
    EXPECT_EQ(Caption(m_dlg), "first.vornik - Vornik") << "undone back to the saved state";
    Key(Qt::Key_Y);
    EXPECT_EQ(Caption(m_dlg), "*first.vornik - Vornik") << "redone";

    // The requests are cleared first so that the next check covers this Save alone; the first one
    // did ask for a path.
    m_fileRequests.clear();
    Key(Qt::Key_S);
    EXPECT_TRUE(m_fileRequests.empty()) << "a later Save asks for no path";
    EXPECT_EQ(Caption(m_dlg), "first.vornik - Vornik");

    AnswerFileDialogs(std::nullopt);
    add();
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Caption(m_dlg), "*first.vornik - Vornik") << "Save As cancelled";
    SaveAsByKey(PathIn("second.vornik"));
    EXPECT_EQ(Caption(m_dlg), "second.vornik - Vornik") << "saved as another file";
    EXPECT_EQ(m_dlg.FilePath(), PathIn("second.vornik"));
    EXPECT_EQ(m_dlg.Widget()->windowFilePath().toStdU16String(), PathIn("second.vornik"))
        << "the desktop is given the battle's file";

    // The toolkit's own mark in a file's name is shown as the name has it.
    SaveAsByKey(PathIn("a[*]b.vornik"));
    // Qt reads "[*]" in a window title as the place for its own mark of changes, so such a file
    // name has to be escaped to appear whole. The next check makes sure that the real mark still
    // shows in front of it.
    EXPECT_EQ(Caption(m_dlg), "a[*]b.vornik - Vornik");
    add();
    EXPECT_EQ(Caption(m_dlg), "*a[*]b.vornik - Vornik");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(FilesTest, TheWindowMenuOffersTheFileCommandsAboveUndoAndRedo) {
    const QList<QAction*> items = m_dlg.GetSystemMenu(false)->Menu()->actions();
    // If the item were missing, MenuItem would give null and indexOf would give -1, which the next
    // line stops. It asks for at least 1 because the separator is then read at `save - 1`.
    const qsizetype save = items.indexOf(MenuItem(ID_SYS_SAVE));
    ASSERT_GE(save, 1);
    EXPECT_TRUE(items[save - 1]->isSeparator());
    // Each with the key the menu shows beside it.
    const QStringList expected = {"Save\tCtrl+S", "Save As...\tCtrl+Shift+S", "Open...\tCtrl+O",
                                  "Open Recent\t", "Add Units from File...\tCtrl+I"};
    // Text and key are joined by a tab so that one comparison covers both. An item without a key,
    // such as Open Recent, ends in the bare tab.
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(items[save + i]->text() + '\t' + items[save + i]->shortcut().toString(),
                  expected[i]);
    EXPECT_TRUE(items[save + 5]->isSeparator());
    EXPECT_EQ(items[save + 6], MenuItem(ID_SYS_UNDO));

    // Each item runs its command: Open through the menu, as by key.
    const std::u16string path = WriteBattle("one.vornik", {FileUnit(u"A", 1, 0, 1)});
    AnswerFileDialogs(path);
    MenuItem(ID_SYS_OPEN)->trigger();
    EXPECT_EQ(g_nUnits, 1);
    // The dialogs still answer with one.vornik, so its single unit is added to the battle just
    // opened from it: 1 + 1 = 2.
    MenuItem(ID_SYS_ADD_FROM_FILE)->trigger();
    EXPECT_EQ(g_nUnits, 2);
    AnswerFileDialogs(PathIn("two.vornik"));
    MenuItem(ID_SYS_SAVE_AS)->trigger();
    EXPECT_EQ(m_dlg.FilePath(), PathIn("two.vornik"));
    ASSERT_EQ(m_fileRequests.size(), 3u);
    EXPECT_TRUE(m_fileRequests[0].openMode);
    EXPECT_TRUE(m_fileRequests[1].openMode);
}

TEST_F(FilesTest, AddedUnitsKeepTheirFieldsAndRollAgainOnlyWhenTheyRolled) {
    CUnit* first = AddTestUnit(u"Guard", 3, 10);
    AddTestUnit(u"Scout", 2, 5);
    g_pCurrent = first;
    const QString noise = m_dir.filePath("noise.png");
    ASSERT_TRUE(WriteNoisePicture(noise, 3));
    CImage portrait;
    // Load returns 0 on success. The portrait is loaded here once so that its pixels can be
    // compared with those of the unit added later.
    ASSERT_EQ(portrait.Load(noise.toStdU16String()), 0);

    // 5 + 7 = 12: this unit has rolled, so adding it must replace the 7 by a new roll on the same
    // base of 5.
    UnitSnapshot roller = FileUnit(u"Roller", 5, 7, 12);
    roller.hasPicture = true;
    roller.picture = portrait;
    roller.damage = 3;
    roller.maxDamage = 9;
    // This unit has no roll, and its initiative of 40 is deliberately not its base of 2: working
    // it out anew from the base would give another number and be noticed.
    UnitSnapshot steady = FileUnit(u"Steady, whose name is longer than fifteen", 2, 0, 40);
    steady.damage = 6;
    steady.maxDamage = 6;
    steady.dead = 1;
    steady.pc = 1;
    AddFromFileByKey(WriteBattle("two.vornik", {roller, steady}));

    ASSERT_EQ(g_nUnits, 4);
    EXPECT_EQ(g_pCurrent, first) << "the turn stays where it was";
    const CUnit* r = g_bySlot[2];
    const CUnit* s = g_bySlot[3];
    EXPECT_EQ(r->m_strName, u"Roller");
    EXPECT_EQ(r->m_nBaseIni, 5);
    EXPECT_GE(r->m_nD20, 1);
    EXPECT_LE(r->m_nD20, 20);
    // The roll is random, so the test checks the relation and not a value: a 14 on the base of 5
    // must give 19.
    EXPECT_EQ(r->m_nIni, 5 + r->m_nD20) << "a new roll on its base";
    EXPECT_EQ(r->m_nDamage, 3);
    EXPECT_EQ(r->m_nMaxDamage, 9);
    ASSERT_EQ(r->m_bHasPicture, 1);
    EXPECT_TRUE(r->m_picture.SourceImage() == portrait.SourceImage());
    EXPECT_EQ(s->m_strName, u"Steady, whose name is longer than fifteen");
    EXPECT_EQ(s->m_nD20, 0);
    EXPECT_EQ(s->m_nIni, 40) << "no roll: its initiative as it was";
    EXPECT_EQ(s->m_nBaseIni, 2);
    EXPECT_EQ((std::vector<int>{s->m_nDamage, s->m_nMaxDamage, s->m_bDead, s->m_bPC}),
              (std::vector<int>{6, 6, 1, 1}));
    EXPECT_EQ(s->m_bHasPicture, 0);
    // The new roll can place the added unit anywhere among the others, so the order is checked as
    // a whole and not at a fixed position.
    EXPECT_TRUE(InitiativeOrderIsSorted());
    EXPECT_TRUE(RosterProblem().empty()) << RosterProblem();
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Caption(m_dlg), "Vornik") << "adding from a file does not make it the battle's file";
}

TEST_F(FilesTest, AFullRosterTakesWhatFitsAndSaysHowManyWereLeftOut) {
    // Leaves two places free: 48 units are in slots 0 to 47, and the two that still fit land in
    // slots 48 and 49.
    for (int i = 0; i < kMaxUnits - 2; ++i)
        AddTestUnit(u"Orc", i, 0);
    std::vector<UnitSnapshot> five;
    // The initiative rises with the card, so Goblin5 comes first in initiative order and Goblin1
    // last. Finding Goblin1 and Goblin2 in the roster then proves that the units are taken in card
    // order.
    for (int i = 0; i < 5; ++i)
        five.push_back(FileUnit(u"Goblin" + std::u16string(1, char16_t(u'1' + i)), i, 0, i));
    const std::u16string path = WriteBattle("five.vornik", five);
    const int steps = m_dlg.History().Count();

    AddFromFileByKey(path);
    ASSERT_EQ(g_nUnits, kMaxUnits);
    EXPECT_EQ(g_bySlot[48]->m_strName, u"Goblin1");
    EXPECT_EQ(g_bySlot[49]->m_strName, u"Goblin2") << "the first of the file's card order";
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, u"Vornik");
    EXPECT_EQ(m_messages[0].text,
              u"3 units from \"five.vornik\" were left out: a battle holds at most 50 units.");
    // The two units that fit are added by one step, so a single undo removes both. Leaving out the
    // other three (5 - 2) does not hinder the step.
    EXPECT_EQ(m_dlg.History().Count(), steps + 1);

    m_messages.clear();
    const BattleSnapshot full = TakeSnapshot();
    AddFromFileByKey(path);
    EXPECT_EQ(TakeSnapshot(), full);
    EXPECT_EQ(m_dlg.History().Count(), steps + 1) << "nothing added, no step";
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text,
              u"5 units from \"five.vornik\" were left out: a battle holds at most 50 units.");
}

TEST_F(FilesTest, OpenAndAddUnitsFromFileAreStepsThatUndoAndRedo) {
    const QString green = m_dir.filePath("green.png");
    ASSERT_TRUE(WriteSolidPicture(green, Qt::darkGreen));
    CImage portrait;
    ASSERT_EQ(portrait.Load(green.toStdU16String()), 0);
    std::vector<UnitSnapshot> units;
    // Enough for a second page, which Open must not stay on.
    for (int i = 0; i < 9; ++i) {
        // The initiatives fall from 20 to 12 in card order, so cards and initiative order agree.
        // WriteBattle stores no current unit, which is why Open has no turn to show and goes to
        // the first page.
        units.push_back(FileUnit(u"Wolf", 20 - i, 0, 20 - i));
        units.back().hasPicture = true;
        units.back().picture = portrait;
    }
    const std::u16string path = WriteBattle("wolves.vornik", units);

    struct Row {
        const char* what;
        std::function<void(FilesTest&)> act;
        int units;
        int page;
    };
    // Adding first: after the Open, the battle set up in the roster belongs to the opened file.
    const Row rows[] = {
        {"Add Units from File, on the page it was", [&](FilesTest& t) { t.AddFromFileByKey(path); },
         18, 1},
        {"Open, on the first page as no unit has the turn",
         [&](FilesTest& t) { t.OpenByKey(path); }, 9, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRoster();
        SetUpBattle();
        // The history carries over from one row to the next, so each row counts from where it
        // starts and not from zero.
        const int steps = m_dlg.History().Count();
        const Seen before = Look();
        const auto captionBefore = Caption(m_dlg);
        row.act(*this);
        const Seen after = Look();
        const auto captionAfter = Caption(m_dlg);
        // SetUpBattle puts nine units on the board and the file holds nine more: adding gives 18,
        // while opening replaces them and leaves 9.
        ASSERT_EQ(g_nUnits, row.units);
        EXPECT_EQ(after.page, row.page);
        ASSERT_EQ(m_dlg.History().Count(), steps + 1) << "one step";
        EXPECT_TRUE(m_messages.empty());

        Key(Qt::Key_Z);
        ExpectSeen(before, "undone");
        // Undoing an Open gives the battle back its own file, so a Save cannot write the earlier
        // battle over the file just opened.
        EXPECT_EQ(Caption(m_dlg), captionBefore) << "undone";
        Key(Qt::Key_Y);
        // A redo must restore the page as well as the battle, although the undo before it moved
        // the board back to where it was.
        ExpectSeen(after, "redone");
        EXPECT_EQ(Caption(m_dlg), captionAfter) << "redone";
        EXPECT_TRUE(RosterProblem().empty()) << RosterProblem();
    }
}

// The sequences that once lost work: each caption after each key, and the file Ctrl+S then wrote.
TEST_F(FilesTest, UndoAndRedoAcrossOpenAndSaveAsKeepTheFileAndItsMark) {
    const std::u16string a = WriteBattle("a.vornik", {FileUnit(u"A", 1, 0, 1)});
    const std::u16string b =
        WriteBattle("b.vornik", {FileUnit(u"B1", 5, 0, 5), FileUnit(u"B2", 4, 0, 4)});
    // A left click on the first card of the board, which adds one point of damage. Two such clicks
    // in this test add up to the 2 read back from c.vornik.
    const auto damage = [this] {
        QTest::mouseClick(m_dlg.Widget(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(kBoardLeft + kBoardMargin + 80, kBoardTop + kBoardMargin + 196));
    };

    // Open, a change, Save As another file; undone to before the Open and redone.
    OpenByKey(b);
    damage();
    SaveAsByKey(PathIn("c.vornik"));
    // Read after Save As has written c.vornik, and compared again after Ctrl+S at the end of this
    // part. Undo brings b.vornik back as the battle's file for a while, so this is where a Save
    // could hit the wrong file.
    const QByteArray bBytes = ReadBytes(b);
    // Save As is not a step, so the two undos take back the damage and then the Open. After the
    // first, the battle is the one opened from b.vornik, and the caption goes back to that name
    // although c.vornik was saved last.
    Key(Qt::Key_Z);
    EXPECT_EQ(Caption(m_dlg), "b.vornik - Vornik") << "the battle as opened";
    Key(Qt::Key_Z);
    EXPECT_EQ(Caption(m_dlg), "Vornik");
    Key(Qt::Key_Y);
    EXPECT_EQ(Caption(m_dlg), "b.vornik - Vornik");
    Key(Qt::Key_Y);
    EXPECT_EQ(Caption(m_dlg), "c.vornik - Vornik") << "the battle saved as c.vornik";
    damage();
    Key(Qt::Key_S);
    EXPECT_EQ(ReadBytes(b), bBytes) << "b.vornik is never written";
    EXPECT_EQ(ReadBattleFile(PathIn("c.vornik")).battle->units[0].damage, 2);

    // Saved, then another file opened: undoing the Open shows the saved battle unchanged.
    OpenByKey(a);
    Key(Qt::Key_S);
    OpenByKey(b);
    Key(Qt::Key_Z);
    EXPECT_EQ(Caption(m_dlg), "a.vornik - Vornik");
    // Checked besides the caption because closing and opening ask their question on this state:
    // the battle brought back is the one a.vornik holds, so there is nothing to ask about.
    EXPECT_FALSE(m_dlg.HasUnsavedChanges());
    EXPECT_TRUE(m_messages.empty());
}

// Opening over unsaved changes asks as closing does; opening over a saved battle asks nothing.
TEST_F(FilesTest, OpenOverUnsavedChangesAsksFirst) {
    const std::u16string other = WriteBattle("other.vornik", {FileUnit(u"Other", 1, 0, 1)});
    struct Row {
        const char* what;
        std::string answer;
        bool folderGone; // the battle's own folder vanished, so its Save fails
        bool opened;
        // The file is saved with one unit and a second is added afterwards, so 2 means that the
        // question's Save wrote it and 1 that it was left alone. -1 means that the file went with
        // its folder and cannot be read.
        int unitsInOwnFile;
    };
    const Row rows[] = {
        {"Save saves, then opens", "Save", false, true, 2},
        {"Discard opens without saving", "Discard", false, true, 1},
        {"Cancel keeps everything", "Cancel", false, false, 1},
        {"a Save that fails cancels the Open", "Save", true, false, -1},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row has a folder of its own, so the one that removes it takes nothing away from the
        // others.
        const QString folder = m_dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::u16string own = (folder + "/own.vornik").toStdU16String();
        ClearRoster();
        QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
        SaveAsByKey(own);
        QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
        ASSERT_EQ(Caption(m_dlg), "*own.vornik - Vornik");
        if (row.folderGone) {
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        const Seen before = Look();
        m_messages.clear();
        m_answer = row.answer;
        OpenByKey(other);
        // At least one, not exactly one: where the Save fails, the question is followed by a
        // message that says why.
        ASSERT_GE(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].text, u"Save changes to own.vornik?");
        EXPECT_EQ(ShapeOf(m_messages[0]), kSaveChangesShape);
        if (row.opened) {
            EXPECT_EQ(Caption(m_dlg), "other.vornik - Vornik");
        } else {
            ExpectSeen(before, "not opened");
            EXPECT_EQ(Caption(m_dlg), "*own.vornik - Vornik");
        }
        if (row.unitsInOwnFile >= 0) {
            EXPECT_EQ(static_cast<int>(ReadBattleFile(own).battle->units.size()),
                      row.unitsInOwnFile);
        }
    }
    // The last row left an unsaved battle on screen, so this Open still asks and is told to
    // discard. Only the second Open starts from a battle equal to its file, and the messages are
    // cleared between the two.
    m_answer = "Discard";
    OpenByKey(other);
    m_messages.clear();
    OpenByKey(other);
    EXPECT_TRUE(m_messages.empty()) << "a battle as its file holds it goes without a question";
}

TEST_F(FilesTest, AddingFromAFileWithoutUnitsSaysSo) {
    const std::u16string path = WriteBattle("empty.vornik", {});
    AddFromFileByKey(path);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, u"Vornik");
    EXPECT_EQ(m_messages[0].text, u"\"empty.vornik\" holds no units to add.");
    EXPECT_EQ(m_dlg.History().Count(), 0);
}

// The desktop session ends: the question when the session lets the program ask, and no second
// question when the window then closes; nothing asked, and nothing lost, when it does not.
TEST_F(FilesTest, TheSessionsEndAsksAboutUnsavedChangesWhenItMay) {
    struct Row {
        const char* what;
        bool changed;
        // What the session answers when the program asks whether it may show a question. If it may
        // not, the session ends without one and the battle must stay in the window.
        bool mayAsk;
        std::string answer;
        bool ends;
        std::size_t questions;
    };
    const Row rows[] = {
        {"nothing unsaved: no question", false, true, "Cancel", true, 0},
        {"Cancel keeps the session", true, true, "Cancel", false, 1},
        {"Discard lets it end", true, true, "Discard", true, 1},
        {"Save saves and lets it end", true, true, "Save", true, 1},
        {"no interaction: ends, battle kept", true, false, "Cancel", true, 0},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRoster();
        QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
        const std::u16string path = PathIn(QStringLiteral("s%1.vornik").arg(++n));
        SaveAsByKey(path);
        if (row.changed)
            QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
        m_messages.clear();
        m_answer = row.answer;
        int askedToInteract = 0;
        // The callback is the request to interact, and counting its calls shows that the session
        // is not bothered when nothing is unsaved. Its count and the number of questions differ in
        // the last row: asked once, refused, so no box.
        EXPECT_EQ(theApp.OnSessionEnd([&] {
            ++askedToInteract;
            return row.mayAsk;
        }),
                  row.ends);
        EXPECT_EQ(m_messages.size(), row.questions);
        EXPECT_EQ(askedToInteract, row.changed ? 1 : 0) << "interaction asked only when needed";
        EXPECT_EQ(g_nUnits, row.changed ? 2 : 1) << "the battle stays on screen";
        if (row.answer == "Save" && row.changed) {
            EXPECT_EQ(ReadBattleFile(path).battle->units.size(), 2u);
        }
    }
    // After Discard at the session's end, closing the window asks no second time.
    ClearRoster();
    QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    SaveAsByKey(PathIn("last.vornik"));
    QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    m_answer = "Discard";
    // Discarding has to be remembered: the battle is still changed when the window closes next,
    // and without that memory the same question would come a second time.
    EXPECT_TRUE(theApp.OnSessionEnd([] { return true; }));
    m_messages.clear();
    m_dlg.Widget()->close();
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(m_dlg.Widget()->isVisible());
}

// A battle that never went to a file is asked about at the session's end too, once it holds units.
TEST(SessionEnd, AsksAboutANeverSavedBattleWithUnits) {
    // These tests use no fixture, so they register the resources, point the application to their
    // own window and clear the roster themselves.
    ResourcesRegistered resources;
    std::vector<MessageBoxRequest> asked;
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        asked.push_back(request);
        return ButtonNamed(request, "Cancel");
    });
    for (const int units : {0, 1}) {
        SCOPED_TRACE(units);
        CVornikDlg dlg;
        theApp.m_pMainWnd = &dlg;
        ASSERT_TRUE(dlg.Create());
        for (int i = 0; i < units; ++i)
            QTest::mouseClick(Control<QAbstractButton>(dlg.Widget(), IDC_ADD), Qt::LeftButton);
        asked.clear();
        // An empty battle lets the session end at once. With one unit the question comes up, and
        // the answer Cancel stops the end, so the result is false.
        EXPECT_EQ(theApp.OnSessionEnd([] { return true; }), units == 0);
        ASSERT_EQ(asked.size(), units == 0 ? 0u : 1u);
        if (units > 0) {
            EXPECT_EQ(asked[0].text, u"This battle has not been saved. Save it before closing?");
            EXPECT_EQ(ShapeOf(asked[0]), kSaveChangesShape);
            EXPECT_EQ(g_nUnits, 1) << "Cancel keeps the battle";
        }
        dlg.DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        // The roster is global, so a unit added in one round would be counted in whatever runs
        // next.
        ClearRoster();
    }
    // The handler refers to `asked`, a local of this test, and must not stay installed once the
    // test has returned.
    SetMessageBoxAnswer({});
}

TEST(StartFile, IsTheFirstArgumentThatIsNoOption) {
    struct Case {
        const char* what;
        std::vector<std::u16string> arguments;
        std::u16string expected;
    };
    // An empty result stands for a start without a file. Empty arguments are skipped like options,
    // and after `--` the next argument is taken as it stands.
    const Case cases[] = {
        {"none", {}, u""},
        {"a file alone", {u"goblins.vornik"}, u"goblins.vornik"},
        {"options are skipped, later files ignored",
         {u"--verbose", u"", u"a.vornik", u"b.vornik"},
         u"a.vornik"},
        {"after -- a leading dash is part of a name", {u"--", u"-odd.vornik"}, u"-odd.vornik"},
        {"options only", {u"-x", u"--y"}, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartFile(c.arguments), c.expected) << c.what;
}

// Closing runs the real window's cancel path: Escape, the close box or Alt+F4. Whatever exists
// nowhere else is asked about: a file's battle with unsaved changes, and a battle with units that
// never went to a file.
TEST(ClosingABattle, AsksWhenTheBattleExistsNowhereElse) {
    ResourcesRegistered resources;
    QTemporaryDir dir;
    std::vector<MessageBoxRequest> asked;
    std::string answer = "Cancel";
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        asked.push_back(request);
        return ButtonNamed(request, answer);
    });
    // The order counts: everything from SavedUnchanged on starts with a saved file, and the setup
    // below tests for that with >=. A new case has to go on the right side of it.
    enum class Before { Empty, NoFile, SavedUnchanged, SavedChanged, SavedChangedFolderGone };
    const std::function<void(QWidget*)> escape = [](QWidget* w) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
    };
    const std::function<void(QWidget*)> closeBox = [](QWidget* w) { w->close(); };
    const std::function<void(QWidget*)> altF4 = [](QWidget* w) {
        QTest::keyClick(w->focusWidget(), Qt::Key_F4, Qt::AltModifier);
    };
    const std::u16string changed = u"Save changes to battle.vornik?";
    const std::u16string neverSaved = u"This battle has not been saved. Save it before closing?";
    struct Row {
        const char* what;
        Before before;
        std::function<void(QWidget*)> close;
        std::string answer;
        bool saveAsGivesPath; // else the Save As dialog is cancelled
        std::size_t messages;
        // Null where no question is expected; otherwise it points to one of the two texts above,
        // which must outlive the rows.
        const std::u16string* question;
        bool ends;
        int unitsInFile; // after closing; -1 for no file
    };
    const Row rows[] = {
        {"a battle without units ends at once", Before::Empty, escape, "Cancel", true, 0, nullptr,
         true, -1},
        {"a never-saved battle, Cancel keeps it", Before::NoFile, escape, "Cancel", true, 1,
         &neverSaved, false, -1},
        {"a never-saved battle, Discard ends", Before::NoFile, altF4, "Discard", true, 1,
         &neverSaved, true, -1},
        {"a never-saved battle, Save goes through Save As", Before::NoFile, closeBox, "Save", true,
         1, &neverSaved, true, 1},
        {"a never-saved battle, a cancelled Save As keeps it", Before::NoFile, escape, "Save",
         false, 1, &neverSaved, false, -1},
        {"a saved battle without changes ends at once", Before::SavedUnchanged, closeBox, "Cancel",
         true, 0, nullptr, true, 1},
        {"Discard ends without saving", Before::SavedChanged, escape, "Discard", true, 1, &changed,
         true, 1},
        {"Cancel keeps the window open", Before::SavedChanged, altF4, "Cancel", true, 1, &changed,
         false, 1},
        {"Save saves and ends", Before::SavedChanged, closeBox, "Save", true, 1, &changed, true, 2},
        // The question, then why the save failed.
        {"a Save that fails keeps the window open", Before::SavedChangedFolderGone, escape, "Save",
         true, 2, &changed, false, -1},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString folder = dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::u16string path = (folder + "/battle.vornik").toStdU16String();
        bool givePath = true;
        // The return type is written out because the two returns differ, a nullopt and a path, and
        // the compiler could not settle on one type by itself.
        SetFileDialogAnswer([&](const FileDialogRequest&) -> std::optional<std::u16string> {
            if (!givePath)
                return std::nullopt;
            return path;
        });
        CVornikDlg dlg;
        theApp.m_pMainWnd = &dlg;
        ASSERT_TRUE(dlg.Create());
        QWidget* window = dlg.Widget();
        if (row.before != Before::Empty)
            QTest::mouseClick(Control<QAbstractButton>(window, IDC_ADD), Qt::LeftButton);
        // The file is written with one unit here, and the changed cases add a second one after it.
        // In `unitsInFile`, 1 therefore means the file was left as saved and 2 that closing saved
        // it again.
        if (row.before >= Before::SavedUnchanged) {
            ASSERT_TRUE(dlg.Save());
        }
        if (row.before == Before::SavedChanged || row.before == Before::SavedChangedFolderGone)
            QTest::mouseClick(Control<QAbstractButton>(window, IDC_ADD), Qt::LeftButton);
        if (row.before == Before::SavedChangedFolderGone) {
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }

        asked.clear();
        answer = row.answer;
        // The path is held back only from here on: the first save, part of the setup, needed one
        // in every row.
        givePath = row.saveAsGivesPath;
        row.close(window);
        EXPECT_EQ(asked.size(), row.messages);
        if (!asked.empty() && row.question) {
            EXPECT_EQ(asked[0].title, u"Vornik");
            EXPECT_EQ(asked[0].text, *row.question);
            EXPECT_EQ(ShapeOf(asked[0]), kSaveChangesShape);
        }
        EXPECT_EQ(window->isVisible(), !row.ends);
        if (!row.ends) {
            // A battle that was not in a file has one unit. The other rows that stay open are the
            // changed ones, with two.
            EXPECT_EQ(g_nUnits, row.before == Before::NoFile ? 1 : 2) << "the battle stays";
        }
        if (row.unitsInFile >= 0) {
            const BattleFileRead read = ReadBattleFile(path);
            ASSERT_TRUE(read.battle.has_value());
            EXPECT_EQ(static_cast<int>(read.battle->units.size()), row.unitsInFile);
        } else if (row.before == Before::NoFile) {
            EXPECT_FALSE(QFile::exists(QString::fromStdU16String(path))) << "nothing was saved";
        }
        // A row may leave its window open, so it is taken down here in either case, before `dlg`
        // goes out of scope and the next row makes another.
        dlg.DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        ClearRoster();
    }
    // Both handlers refer to locals of this test, so they are removed before it returns.
    SetMessageBoxAnswer({});
    SetFileDialogAnswer({});
}

} // namespace

namespace {

// Two tests compare against this text, so the battle's file has to be called shared.vornik in
// both.
constexpr char16_t kChangedQuestion[] =
    u"shared.vornik was changed by another program since it was opened. Overwrite it?";

// Another program's save of the battle's file: the opened battle two turns on.
void SaveTwoTurnsOn(const std::u16string& path) {
    // The file needs at least two units, as the second in initiative order gets the turn.
    // WriteBattle's files have no current unit, so this one change is enough to make the bytes
    // differ from those the window read.
    BattleSnapshot theirs = *ReadBattleFile(path).battle;
    theirs.current = theirs.initiativeOrder[1];
    ASSERT_FALSE(WriteBattleFile(path, theirs).has_value());
}

// The battle's file as this window opened it, then changed or not by another program, then
// Ctrl+S with nothing changed here: only other bytes than the window last read or wrote ask
// before they are overwritten, and the answer decides what the file holds.
TEST_F(FilesTest, SaveAsksBeforeOverwritingAnotherProgramsSave) {
    enum class Holds { Theirs, Ours };
    struct Row {
        const char* what;
        std::function<void(const std::u16string& path)> meanwhile;
        std::string answer;
        bool asks;
        Holds holds;
        bool savedAs;
    };
    const Row rows[] = {
        {"changed by another program, Cancel keeps its bytes", SaveTwoTurnsOn, "Cancel", true,
         Holds::Theirs, false},
        {"changed by another program, Overwrite writes ours", SaveTwoTurnsOn, "Overwrite", true,
         Holds::Ours, false},
        {"changed by another program, Save As writes ours elsewhere", SaveTwoTurnsOn, "Save As",
         true, Holds::Theirs, true},
        {"touched with the same bytes",
         [](const std::u16string& path) {
             // The file is removed and written again with equal bytes, so it is a new file with a
             // new time. That no question follows shows that the content decides and not the time
             // of the last write.
             const QByteArray same = ReadBytes(path);
             ASSERT_TRUE(QFile::remove(QString::fromStdU16String(path)));
             ASSERT_TRUE(WriteBytes(path, same));
         },
         "Cancel", false, Holds::Ours, false},
        {"deleted, so written again",
         [](const std::u16string& path) {
             ASSERT_TRUE(QFile::remove(QString::fromStdU16String(path)));
         },
         "Cancel", false, Holds::Ours, false},
        {"saved by this window before", [this](const std::u16string&) { Key(Qt::Key_S); }, "Cancel",
         false, Holds::Ours, false},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString folder = m_dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::u16string path = (folder + "/shared.vornik").toStdU16String();
        const std::u16string elsewhere = (folder + "/elsewhere.vornik").toStdU16String();
        // The start battle is written afresh and its bytes are copied under the shared name, so
        // each row begins with the same file, whatever the row before did to its own.
        ASSERT_TRUE(
            WriteBytes(path, ReadBytes(WriteBattle("start.vornik", {FileUnit(u"Orc", 3, 0, 3),
                                                                    FileUnit(u"Wolf", 1, 0, 1)}))));
        OpenByKey(path);
        const BattleSnapshot ours = TakeSnapshot();
        row.meanwhile(path);
        // For the row that deletes the file this is empty. It is compared only in the rows where
        // the other program's bytes must survive.
        const QByteArray theirs = ReadBytes(path);
        m_messages.clear();
        m_fileRequests.clear();
        m_answer = row.answer;
        // Only Save As should need this path. In the other rows it would reveal a dialog that
        // should not come, through the count of requests below.
        AnswerFileDialogs(elsewhere);
        Key(Qt::Key_S);

        if (row.asks) {
            ASSERT_EQ(m_messages.size(), 1u);
            EXPECT_EQ(m_messages[0].title, u"Vornik");
            EXPECT_EQ(m_messages[0].text, kChangedQuestion);
            EXPECT_EQ(ShapeOf(m_messages[0]), kOverwriteShape);
        } else {
            EXPECT_TRUE(m_messages.empty());
        }
        if (row.holds == Holds::Theirs) {
            EXPECT_EQ(ReadBytes(path), theirs);
        } else {
            EXPECT_TRUE(IsSameBattle(*ReadBattleFile(path).battle, ours));
        }
        EXPECT_EQ(m_fileRequests.size(), row.savedAs ? 1u : 0u);
        // After Save As the battle belongs to the new file, so the next Ctrl+S no longer touches
        // the one the other program changed.
        EXPECT_EQ(m_dlg.FilePath(), row.savedAs ? elsewhere : path);
        if (row.savedAs) {
            EXPECT_TRUE(IsSameBattle(*ReadBattleFile(elsewhere).battle, ours));
        }
    }
}

// Save in the question before another battle is opened writes the same file, so it asks the same:
// Cancel there keeps the battle on screen and the other program's file, Overwrite saves and opens.
TEST_F(FilesTest, SavingBeforeOpeningAsksAboutAnotherProgramsSaveToo) {
    const std::u16string other = WriteBattle("other.vornik", {FileUnit(u"Other", 1, 0, 1)});
    const std::u16string path = WriteBattle("shared.vornik", {FileUnit(u"Orc", 3, 0, 3)});
    OpenByKey(path);
    // Gives the window a change of its own, without which Open would go ahead and neither question
    // would be asked.
    QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    const BattleSnapshot ours = TakeSnapshot();
    BattleSnapshot theirs = *ReadBattleFile(path).battle;
    theirs.current = 0;
    ASSERT_FALSE(WriteBattleFile(path, theirs).has_value());
    const QByteArray theirBytes = ReadBytes(path);
    std::string overwrite = "Cancel";
    // Replaces the fixture's handler, since one Open now brings up two different boxes that need
    // different answers. The shape of the box tells them apart, and only the answer to the second
    // is changed during the test.
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        m_messages.push_back(request);
        return ButtonNamed(request, ShapeOf(request) == kSaveChangesShape ? "Save" : overwrite);
    });

    OpenByKey(other);
    // The order matters: first whether to save, then whether to overwrite. Cancel at the second
    // question has to call off the save and the Open with it.
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(ShapeOf(m_messages[0]), kSaveChangesShape);
    EXPECT_EQ(m_messages[1].text, kChangedQuestion);
    EXPECT_EQ(ShapeOf(m_messages[1]), kOverwriteShape);
    EXPECT_EQ(Caption(m_dlg), "*shared.vornik - Vornik") << "not opened";
    EXPECT_EQ(ReadBytes(path), theirBytes);

    overwrite = "Overwrite";
    OpenByKey(other);
    EXPECT_EQ(Caption(m_dlg), "other.vornik - Vornik");
    // By now the window shows the other battle, so the shared file is compared with the snapshot
    // taken before: the save wrote this window's battle before the Open replaced it.
    EXPECT_TRUE(IsSameBattle(*ReadBattleFile(path).battle, ours));
}

} // namespace
