// Undo and redo of the battle through the real main window: every kind of step undone and redone
// by key and by window menu, the Name box given back with Add, redo dropped by a new step, dice
// that keep rolling on, and which Ctrl+Z belongs to the battle and which to a text box.
#include "board/geometry.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
#include "player_view/player_view.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/resource.h"
#include "ui/tests/dialog_driver.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/roster_fixture.h"
#include "ui/vornik_dlg.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Drives the main window with synthetic mouse and key events, then reads the result from the
// roster globals, the board's pixels, the scroll bar and the player view. Most tests take a
// picture or snapshot of that state, act, undo or redo, and compare.
class HistoryTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A fixed seed makes the rolls repeat from run to run, so a test that compares two sets of
        // rolls gives the same verdict each time.
        SeedRandom(7);
    }

public:
    // Public for the rows of the tables, which work the window through them.

    // What the user sees of the battle: the roster, the board's pixels and its page, and the
    // player view as the window system last received it (null while the view is closed).
    struct Seen {
        // Four independent readings of one moment. The roster alone could be right while the
        // board, its page or the player view still showed an older state.
        BattleSnapshot battle;
        QImage board;
        int page = 0;
        QImage view;
    };
    Seen Look() { return Seen{TakeSnapshot(), Board(), Bar()->value(), ViewShown()}; }
    // Uses EXPECT rather than ASSERT, so a mismatch in one reading does not hide the other three.
    // `what` names the undo or redo that led here.
    void ExpectSeen(const Seen& expected, const char* what) {
        EXPECT_EQ(TakeSnapshot(), expected.battle) << what;
        EXPECT_EQ(Board(), expected.board) << what;
        EXPECT_EQ(Bar()->value(), expected.page) << what;
        EXPECT_EQ(ViewShown(), expected.view) << what;
    }
    QImage ViewShown() {
        const CPlayerView* view = m_dlg.PlayerView().View();
        // A closed or hidden view gives a null image, and two null images compare equal.
        if (!view || !view->isVisible())
            return {};
        // Grabs the window from the screen instead of rendering the widget afresh, so a view that
        // was not repainted is caught with its old picture. The conversion fixes one pixel format,
        // because images in different formats compare as unequal.
        return view->screen()
            ->grabWindow(view->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QScrollBar* Bar() { return qobject_cast<QScrollBar*>(Item(IDC_BOARD_SCROLL)); }
    QLineEdit* NameBox() { return qobject_cast<QLineEdit*>(Item(IDC_ENTRY_NAME)); }
    QWidget* Focus() {
        // The child holding the window's focus gets the key, as it would from a user. It is null
        // while no child has been given focus, and the window itself then takes the key.
        QWidget* focus = m_dlg.Widget()->focusWidget();
        return focus ? focus : m_dlg.Widget();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(Focus(), key, modifiers);
    }
    // Finds an item by the command number kept in the action's data, not by its text. Gives null
    // when no item carries that command.
    QAction* MenuItem(unsigned command) {
        for (QAction* action : m_dlg.GetSystemMenu(false)->Menu()->actions()) {
            if (!action->isSeparator() && action->data().toUInt() == command)
                return action;
        }
        return nullptr;
    }

    void PressButton(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }
    // Turns a slot of the whole roster into a point on the visible page. With four columns and the
    // bar at 1, `first` is 4, so slot 8 is column 0 of row 1. The slot must be on the page being
    // shown. The event goes to the main window, which is why the board's own offset is added to
    // the card's corner.
    void Click(int slot, QPoint offset, Qt::MouseButton button) {
        const int first = g_nColumns * Bar()->value();
        const CPoint corner = CardOrigin((slot - first) % g_nColumns, (slot - first) / g_nColumns);
        QTest::mouseClick(
            m_dlg.Widget(), button, Qt::NoModifier,
            QPoint(kBoardLeft + corner.x + offset.x(), kBoardTop + corner.y + offset.y()));
    }
    // The Properties dialog of the unit in `slot`, opened by a right click on its portrait and
    // worked by `act`, which closes it.
    void Properties(int slot, const std::function<void(QWidget*)>& act) {
        // Stays false if no dialog came up: the ASSERT inside the callback leaves only the
        // callback, so the check after the click is what reports it.
        bool acted = false;
        // Queued before the click because the click does not return until the modal dialog closes.
        // The dialog's own event loop runs this callback, and `act` has to close the dialog or the
        // test would hang there.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            act(dialog);
            acted = true;
        });
        Click(slot, QPoint(70, 100), Qt::RightButton);
        EXPECT_TRUE(acted);
    }

    // Nine units with portraits, turns taken and the board on its second page, where the last
    // card's unit has the turn; that page's first card has a maximum of 1, its second is dead
    // at its maximum of 1.
    void SetUpBattle() {
        const QString path = m_dir.filePath("face.png");
        ASSERT_TRUE(WriteSolidPicture(path, Qt::darkGreen));
        // The path is captured by value, so the answer stays usable after this method has
        // returned.
        SetFileDialogAnswer([path](const FileDialogRequest&) { return path.toStdU16String(); });
        QTest::mouseClick(m_dlg.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 100));
        Type(m_dlg.Widget(), IDC_ENTRY_NAME, "Orc1");
        // Nine cards at four to a row need a third row, which gives the scroll bar a second page.
        // The name counts up with each Add, from Orc1.
        for (int i = 0; i < 9; ++i)
            PressButton(IDC_ADD);
        PressButton(IDC_NEXT_STEP);
        PressButton(IDC_NEXT_STEP);
        // From here the roster is written directly, which records no step and tells no view. A
        // maximum of 1 lets a single click kill slot 4, and a single point of healing revive slot
        // 5.
        g_pCurrent = g_bySlot[8];
        g_bySlot[4]->m_nMaxDamage = 1;
        g_bySlot[5]->m_nMaxDamage = 1;
        g_bySlot[5]->m_nDamage = 1;
        g_bySlot[5]->m_bDead = 1;
        Bar()->triggerAction(QAbstractSlider::SliderToMaximum);
        // Paints the directly written fields onto the board, even if the bar did not move and so
        // caused no repaint.
        m_dlg.PaintBoard(Bar()->value());
    }

    // A member, so the picture file lasts as long as the test; the directory is deleted with the
    // fixture.
    QTemporaryDir m_dir;
};

TEST_F(HistoryTest, EveryKindOfStepUndoesAndRedoesByKeyAndByMenu) {
    struct Row {
        const char* what;
        // Takes the fixture as an argument so that the table's lambdas need no captures.
        std::function<void(HistoryTest&)> act;
        // False for a step that is recorded although it leaves the battle as it was.
        bool changesTheBattle = true;
    };
    const Row rows[] = {
        {"Add with a portrait", [](HistoryTest& t) { t.PressButton(IDC_ADD); }},
        {"removal of the current unit, which passes the turn and pages up",
         [](HistoryTest& t) {
             // Slot 8 is alone in the third row. Without it eight cards fit on one page, so the
             // bar must fall back to 0.
             t.Click(8, QPoint(133, 196), Qt::LeftButton);
             ASSERT_EQ(g_nUnits, 8);
             ASSERT_EQ(t.Bar()->value(), 0);
         }},
        {"damage that kills",
         [](HistoryTest& t) {
             t.Click(4, QPoint(80, 196), Qt::LeftButton);
             ASSERT_EQ(g_bySlot[4]->m_bDead, 1);
         }},
        {"healing that brings back to life",
         [](HistoryTest& t) {
             t.Click(5, QPoint(80, 196), Qt::RightButton);
             ASSERT_EQ(g_bySlot[5]->m_bDead, 0);
         }},
        {"Next Step", [](HistoryTest& t) { t.PressButton(IDC_NEXT_STEP); }},
        {"New Battle", [](HistoryTest& t) { t.PressButton(IDC_NEW_BATTLE); }},
        {"Properties closed with OK after edits",
         [](HistoryTest& t) {
             // Four fields and the portrait are edited in one visit, and together they must count
             // as a single step.
             t.Properties(6, [](QWidget* d) {
                 Type(d, IDC_UNIT_NAME, "Boss");
                 Type(d, IDC_UNIT_BASE, "30");
                 Type(d, IDC_UNIT_MAX, "3");
                 Type(d, IDC_UNIT_DAMAGE, "4");
                 Press(d, IDC_UNIT_DETACH);
                 Press(d, IDOK);
             });
             ASSERT_EQ(g_bySlot[6]->m_strName, u"Boss");
         }},
        {"Properties closed with OK and nothing changed",
         [](HistoryTest& t) { t.Properties(6, [](QWidget* d) { Press(d, IDOK); }); },
         /*changesTheBattle=*/false},
    };
    // The player view is open throughout, so every step, undo and redo must show there at once.
    Key(Qt::Key_F5, Qt::NoModifier);
    ASSERT_NE(m_dlg.PlayerView().View(), nullptr);
    // The view is grabbed from the screen, so it has to be there before the first picture is
    // taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.PlayerView().View()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRoster();
        SetUpBattle();
        // The set-up wrote some fields behind the view's back; without this call `before` could
        // hold an outdated view.
        m_dlg.PlayerView().BattleChanged();
        // Read after the set-up, whose Adds and Next Steps are steps too, so only the difference
        // of one matters.
        const int steps = m_dlg.History().Count();
        const Seen before = Look();
        row.act(*this);
        const Seen after = Look();
        ASSERT_EQ(m_dlg.History().Count(), steps + 1) << "one step";
        EXPECT_EQ(after.battle != before.battle, row.changesTheBattle);
        EXPECT_EQ(after.view != before.view, row.changesTheBattle) << "the player view follows";

        // Each undo or redo starts from the state the previous one left, so the order matters: the
        // battle swings between `before` and `after` three times, by a different route each time.
        Key(Qt::Key_Z);
        ExpectSeen(before, "undone by Ctrl+Z");
        Key(Qt::Key_Y);
        ExpectSeen(after, "redone by Ctrl+Y");
        MenuItem(ID_SYS_UNDO)->trigger();
        ExpectSeen(before, "undone by the menu");
        MenuItem(ID_SYS_REDO)->trigger();
        ExpectSeen(after, "redone by the menu");
        Key(Qt::Key_Z);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        ExpectSeen(after, "redone by Ctrl+Shift+Z");
        EXPECT_TRUE(RosterProblem().empty()) << RosterProblem();
    }
}

TEST_F(HistoryTest, UndoingAddGivesTheNameBoxBackAndRedoTakesItForward) {
    Type(m_dlg.Widget(), IDC_ENTRY_NAME, "Orc1");
    PressButton(IDC_ADD);
    PressButton(IDC_ADD);
    // The box holds the name for the next unit: after Orc1 and Orc2 were added it offers Orc3.
    // Undoing the second Add must return the text that Add used, Orc2.
    ASSERT_EQ(NameBox()->text(), "Orc3");
    Key(Qt::Key_Z);
    EXPECT_EQ(NameBox()->text(), "Orc2");
    EXPECT_EQ(g_nUnits, 1);
    Key(Qt::Key_Y);
    EXPECT_EQ(NameBox()->text(), "Orc3");
    EXPECT_EQ(g_bySlot[1]->m_strName, u"Orc2");
    Key(Qt::Key_Z);
    PressButton(IDC_ADD);
    EXPECT_EQ(g_bySlot[1]->m_strName, u"Orc2") << "Orc1, Orc2, undo, Add gives Orc2 again";
    EXPECT_EQ(NameBox()->text(), "Orc3");

    // A name cut to its limit leaves the box uncut when it does not count up; undo gives that
    // whole text back, not the cut one.
    Type(m_dlg.Widget(), IDC_ENTRY_NAME, "A_very_long_goblin_name");
    PressButton(IDC_ADD);
    // Overwrites the box after the Add, so that undo has a different text to replace.
    Type(m_dlg.Widget(), IDC_ENTRY_NAME, "typed since");
    Key(Qt::Key_Z);
    EXPECT_EQ(NameBox()->text(), "A_very_long_goblin_name");
}

TEST_F(HistoryTest, ANewStepDropsWhatCouldBeRedoneAndTheMenuFollows) {
    // The same two action objects are watched throughout, so their enabled state must follow the
    // history without the menu being opened.
    QAction* undo = MenuItem(ID_SYS_UNDO);
    QAction* redo = MenuItem(ID_SYS_REDO);
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->text(), "Undo");
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z)) << "the key the menu shows";
    EXPECT_EQ(redo->text(), "Redo");
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    const QList<QAction*> items = m_dlg.GetSystemMenu(false)->Menu()->actions();
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items[items.size() - 4], undo) << "Undo and Redo stand above the About item";
    EXPECT_EQ(items[items.size() - 3], redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    PressButton(IDC_ADD);
    PressButton(IDC_ADD);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    Key(Qt::Key_Z);
    EXPECT_TRUE(redo->isEnabled());
    PressButton(IDC_NEXT_STEP);
    EXPECT_FALSE(redo->isEnabled());
    const BattleSnapshot now = TakeSnapshot();
    Key(Qt::Key_Y);
    EXPECT_EQ(TakeSnapshot(), now) << "nothing left to redo";
    // One Add was undone and its redo dropped, so the history holds the other Add and the Next
    // Step. Two undos therefore empty it.
    Key(Qt::Key_Z);
    Key(Qt::Key_Z);
    EXPECT_EQ(g_nUnits, 0);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
}

TEST_F(HistoryTest, UndoPutsBackTheBattleButNotTheDice) {
    // Eight rolls are compared as one sequence, so a chance match would need all eight to agree.
    for (int i = 0; i < 8; ++i)
        PressButton(IDC_ADD);
    auto rolls = [] {
        std::vector<int> d20s;
        for (int i = 0; i < g_nUnits; ++i)
            d20s.push_back(g_bySlot[i]->m_nD20);
        return d20s;
    };
    PressButton(IDC_NEW_BATTLE);
    const std::vector<int> first = rolls();
    // Restores the units' old rolls but must leave the random generator where it is; otherwise the
    // next New Battle would repeat `first`.
    Key(Qt::Key_Z);
    PressButton(IDC_NEW_BATTLE);
    EXPECT_NE(rolls(), first) << "the same numbers came up again";
}

TEST_F(HistoryTest, PropertiesCancelledLeavesNoStep) {
    PressButton(IDC_ADD);
    const int steps = m_dlg.History().Count();
    Properties(0, [](QWidget* d) {
        Type(d, IDC_UNIT_BASE, "17");
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(m_dlg.History().Count(), steps);
}

TEST_F(HistoryTest, CtrlZIsTheBattlesInTheMainWindowAndTheTextsInProperties) {
    PressButton(IDC_ADD);
    PressButton(IDC_ADD);
    PressButton(IDC_NEXT_STEP);
    // Typed after the Next Step, so both the box and the battle have something to undo and the key
    // has to choose the battle.
    Type(m_dlg.Widget(), IDC_ENTRY_NAME, "Gob");
    ASSERT_EQ(Focus(), NameBox());
    Key(Qt::Key_Z);
    EXPECT_EQ(g_pCurrent, nullptr) << "the Next Step was not undone";
    EXPECT_EQ(NameBox()->text(), "Gob") << "the box undid its own typing";

    const int steps = m_dlg.History().Count();
    QString afterUndo;
    Properties(0, [&](QWidget* d) {
        auto* name = Control<QLineEdit>(d, IDC_UNIT_NAME);
        name->setFocus();
        name->selectAll();
        // Real keystrokes over the selected text give the line edit an undo history of its own,
        // which the Ctrl+Z below uses.
        QTest::keyClicks(name, "Zed");
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        // Read before Cancel closes the dialog. Had the callback not run, this text would be empty
        // and differ from Zed as well, but Properties reports that case itself.
        afterUndo = name->text();
        Press(d, IDCANCEL);
    });
    EXPECT_NE(afterUndo, "Zed") << "Ctrl+Z in the dialog's box left its text";
    EXPECT_EQ(m_dlg.History().Count(), steps);
    EXPECT_EQ(g_pCurrent, nullptr) << "Ctrl+Z in the dialog reached the battle";
}

// A view hears one change for each step, undo and redo, and only then: the battle before it, the
// battle the roster now holds, and what the step ended, which its redo ends again and its undo not.
TEST_F(HistoryTest, EveryStepUndoAndRedoReachesAViewAsOneChange) {
    std::vector<BattleChange> heard;
    QObject::connect(&m_dlg.Battle(), &CBattle::changed,
                     [&](const BattleChange& change) { heard.push_back(change); });
    PressButton(IDC_ADD);
    PressButton(IDC_ADD);
    Condition stunned;
    stunned.name = u"Stunned";
    // One round left, counted at the start of the first unit's turn. No unit has the turn yet, so
    // the first Next Step starts that turn and ends the condition.
    stunned.roundsLeft = 1;
    stunned.timing = ConditionTiming::StartOfTurn;
    stunned.timer = g_byIni[0];
    AddCondition(*g_byIni[0], stunned);
    // Drops the changes heard from the two Adds, so the count below belongs to Next Step alone.
    heard.clear();

    const BattleSnapshot before = TakeSnapshot();
    PressButton(IDC_NEXT_STEP);
    ASSERT_EQ(heard.size(), 1u) << "one Next Step, one change";
    const BattleSnapshot after = TakeSnapshot();
    // Both are checked before the lines below dereference them.
    ASSERT_TRUE(heard[0].before && heard[0].after);
    EXPECT_EQ(*heard[0].after, after);
    EXPECT_EQ(heard[0].before->units.size(), 2u);
    EXPECT_EQ(heard[0].before->current, before.current);
    EXPECT_EQ(heard[0].ended.size(), 1u) << "the step ended Stunned";
    EXPECT_EQ(heard[0].shownEnded, heard[0].ended);

    struct Row {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Refers to the snapshots taken above, which outlive the table.
        const BattleSnapshot& now;
        std::size_t ended;
    };
    const Row rows[] = {
        {"undo", Qt::Key_Z, Qt::ControlModifier, before, 0},
        {"redo", Qt::Key_Y, Qt::ControlModifier, after, 1},
    };
    // The rows depend on their order: redo has something to restore only because the undo row ran
    // first.
    for (const Row& row : rows) {
        heard.clear();
        Key(row.key, row.modifiers);
        ASSERT_EQ(heard.size(), 1u) << row.what;
        ASSERT_TRUE(heard[0].before && heard[0].after) << row.what;
        EXPECT_EQ(*heard[0].after, TakeSnapshot()) << row.what;
        EXPECT_TRUE(IsSameBattle(*heard[0].after, row.now)) << row.what;
        EXPECT_EQ(heard[0].ended.size(), row.ended) << row.what;
    }
}

} // namespace
