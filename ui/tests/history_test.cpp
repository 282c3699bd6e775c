// Undo and redo of the battle through the real main window: every kind of step undone and redone
// by key and by window menu, the Name box given back with Add, redo dropped by a new step, dice
// that keep rolling on, and which Ctrl+Z belongs to the battle and which to a text box.
#include "board/geometry.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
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
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class HistoryTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        SeedRandom(7);
    }

public:
    // Public for the rows of the tables, which work the window through them.

    // What the user sees of the battle: the roster, the board's pixels and its page.
    struct Seen {
        BattleSnapshot battle;
        QImage board;
        int page = 0;
    };
    Seen Look() { return Seen{TakeSnapshot(), Board(), Bar()->value()}; }
    void ExpectSeen(const Seen& expected, const char* what) {
        EXPECT_EQ(TakeSnapshot(), expected.battle) << what;
        EXPECT_EQ(Board(), expected.board) << what;
        EXPECT_EQ(Bar()->value(), expected.page) << what;
    }

    QScrollBar* Bar() { return qobject_cast<QScrollBar*>(Item(IDC_BOARD_SCROLL)); }
    QLineEdit* NameBox() { return qobject_cast<QLineEdit*>(Item(IDC_ENTRY_NAME)); }
    QWidget* Focus() {
        QWidget* focus = m_dlg.Widget()->focusWidget();
        return focus ? focus : m_dlg.Widget();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(Focus(), key, modifiers);
    }
    QAction* MenuItem(unsigned command) {
        for (QAction* action : m_dlg.GetSystemMenu(false)->Menu()->actions()) {
            if (!action->isSeparator() && action->data().toUInt() == command)
                return action;
        }
        return nullptr;
    }

    void PressButton(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }
    void Click(int slot, QPoint offset, Qt::MouseButton button) {
        const int first = g_nColumns * Bar()->value();
        const CPoint corner = CardOrigin((slot - first) % g_nColumns, (slot - first) / g_nColumns);
        QTest::mouseClick(m_dlg.Widget(), button, Qt::NoModifier,
                          QPoint(kBoardLeft + corner.x + offset.x(), kBoardTop + corner.y + offset.y()));
    }
    // The Properties dialog of the unit in `slot`, opened by a right click on its portrait and
    // worked by `act`, which closes it.
    void Properties(int slot, const std::function<void(QWidget*)>& act) {
        bool acted = false;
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
        SetFileDialogAnswer([path](const FileDialogRequest&) { return path.toStdU16String(); });
        QTest::mouseClick(m_dlg.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 100));
        Type(m_dlg.Widget(), IDC_ENTRY_NAME, "Orc1");
        for (int i = 0; i < 9; ++i)
            PressButton(IDC_ADD);
        PressButton(IDC_NEXT_STEP);
        PressButton(IDC_NEXT_STEP);
        g_pCurrent = g_bySlot[8];
        g_bySlot[4]->m_nMaxDamage = 1;
        g_bySlot[5]->m_nMaxDamage = 1;
        g_bySlot[5]->m_nDamage = 1;
        g_bySlot[5]->m_bDead = 1;
        Bar()->triggerAction(QAbstractSlider::SliderToMaximum);
        m_dlg.PaintBoard(Bar()->value());
    }

    QTemporaryDir m_dir;
};

TEST_F(HistoryTest, EveryKindOfStepUndoesAndRedoesByKeyAndByMenu) {
    struct Row {
        const char* what;
        std::function<void(HistoryTest&)> act;
    };
    const Row rows[] = {
        {"Add with a portrait", [](HistoryTest& t) { t.PressButton(IDC_ADD); }},
        {"removal of the current unit, which passes the turn and pages up",
         [](HistoryTest& t) {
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
         [](HistoryTest& t) { t.Properties(6, [](QWidget* d) { Press(d, IDOK); }); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRoster();
        SetUpBattle();
        const int steps = m_dlg.History().Count();
        const Seen before = Look();
        row.act(*this);
        const Seen after = Look();
        ASSERT_EQ(m_dlg.History().Count(), steps + 1) << "one step";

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

} // namespace
