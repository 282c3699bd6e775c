// The mouse on the board through the real main window: damage counted on the badge, the dead
// mark, removal with the turn handed on and the page moved up, and clicks that fall on nothing.
#include "board/geometry.h"
#include "board/painting.h"
#include "platform/dc.h"
#include "platform/file_dialog.h"
#include "roster/roster.h"
#include "ui/resource.h"
#include "ui/resources.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives the board with synthetic clicks sent to the main window, then checks the roster's globals
// and, in some tests, the pixels of a grabbed image. Units come from clicks on the Add button, and
// a test may write damage or a maximum straight into a unit to reach its starting state. Clicks
// use window coordinates while Board() images start at the board's own corner, so only clicks add
// kBoardLeft and kBoardTop. Dialogs opened on the way are answered by a timer that runs beside the
// test.
constexpr QRgb kRed = 0xFFFF0000;

class MouseTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Seeded before the first unit is added, so the random draws that follow repeat from run
        // to run.
        SeedRandom(3);
        // Any Properties dialog a click opens is cancelled and counted.
        QObject::connect(&m_closer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++m_dialogsOpened;
                // The key goes where a user's would, to the focused control, or to the dialog
                // itself when nothing in it has the focus.
                QWidget* focus = modal->focusWidget();
                QTest::keyClick(focus ? focus : modal, Qt::Key_Escape);
            }
        });
        // An interval of 0 fires whenever the event loop is idle, so it also fires in a modal
        // dialog's own loop while the click that opened it has yet to return. Without it that
        // click would wait for an answer.
        m_closer.start(0);
    }
    void TearDown() override {
        m_closer.stop();
        MainWindowFixture::TearDown();
    }

    void AddUnits(int n) {
        for (int i = 0; i < n; ++i)
            QTest::mouseClick(m_dlg.GetDlgItem(IDC_ADD)->Widget(), Qt::LeftButton);
    }
    // A point of the card at a column and row of the visible page, at an offset inside it.
    static QPoint OnCard(int column, int row, int offsetX, int offsetY) {
        // Rows count from the first one shown, not from the start of the roster: once scrolled to
        // row 1, row 0 here is the second row of cards.
        return QPoint(kBoardLeft + kBoardMargin + kCellWidth * column + offsetX,
                      kBoardTop + kBoardMargin + kCellHeight * row + offsetY);
    }
    static QPoint Badge(int column = 0, int row = 0) { return OnCard(column, row, 80, 196); }
    static QPoint RemoveBox(int column = 0, int row = 0) { return OnCard(column, row, 133, 196); }
    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(m_dlg.Widget(), button, Qt::NoModifier, point);
    }
    QScrollBar* Bar() { return qobject_cast<QScrollBar*>(Item(IDC_BOARD_SCROLL)); }

    QTimer m_closer;
    int m_dialogsOpened = 0;
};

TEST_F(MouseTest, TheBadgeCountsDamageAndTheDeadMarkFollowsTheMaximum) {
    AddUnits(2);
    CUnit* u = g_bySlot[0];
    u->m_nMaxDamage = 5;
    u->m_nDamage = 4;
    const struct {
        Qt::MouseButton button;
        int damage;
        int dead;
    } steps[] = {
        {Qt::LeftButton, 5, 1},  {Qt::LeftButton, 6, 1},  {Qt::RightButton, 5, 1},
        {Qt::RightButton, 4, 0}, {Qt::RightButton, 3, 0},
    };
    // The steps build on each other from damage 4 of 5. Reaching the maximum kills, 6 stays dead,
    // and going back to 5 is still dead; only 4 revives.
    for (const auto& s : steps) {
        Click(Badge(), s.button);
        EXPECT_EQ(u->m_nDamage, s.damage);
        EXPECT_EQ(u->m_bDead, s.dead) << "at damage " << s.damage;
    }

    CUnit* immortal = g_bySlot[1];
    for (int i = 0; i < 12; ++i)
        Click(Badge(1));
    EXPECT_EQ(immortal->m_nDamage, 12);
    EXPECT_EQ(immortal->m_bDead, 0) << "no maximum, no death";
    EXPECT_EQ(m_dialogsOpened, 0);
}

TEST_F(MouseTest, QuickClicksEachCount) {
    AddUnits(1);
    for (int i = 0; i < 5; ++i)
        Click(Badge());
    EXPECT_EQ(g_bySlot[0]->m_nDamage, 5);
}

TEST_F(MouseTest, TheBadgeRedrawShowsWhatARepaintWould) {
    AddUnits(1);
    CUnit* u = g_bySlot[0];
    Click(Badge(), Qt::RightButton);
    EXPECT_EQ(u->m_nDamage, 0) << "never below zero";
    // Ten clicks up and one back take the badge from two digits to one, so the redraw after the
    // last click also has to clear what the wider badge covered.
    for (int i = 0; i < 10; ++i)
        Click(Badge());
    Click(Badge(), Qt::RightButton);
    ASSERT_EQ(u->m_nDamage, 9);
    // Grabbed before PaintBoard draws the board again; the two images must match pixel for pixel.
    const QImage clicked = Board();
    m_dlg.PaintBoard(0);
    EXPECT_EQ(clicked, Board());
}

TEST_F(MouseTest, TheBadgeZoneFollowsTheDamageBeforeTheClick) {
    AddUnits(1);
    CUnit* u = g_bySlot[0];
    // Set directly so that the same point can be tried on both sides of the change in width: at 9
    // it misses the badge, at 10 it hits and counts to 11.
    u->m_nDamage = 9;
    Click(OnCard(0, 0, 115, 196));
    EXPECT_EQ(u->m_nDamage, 9) << "offset 115 is past a one-digit badge";
    u->m_nDamage = 10;
    Click(OnCard(0, 0, 115, 196));
    EXPECT_EQ(u->m_nDamage, 11);
}

TEST_F(MouseTest, TheRightButtonOpensPropertiesOffTheBadge) {
    AddUnits(1);
    CUnit* u = g_bySlot[0];
    u->m_nDamage = 9;
    const QPoint places[] = {
        RemoveBox(),            // only the left button removes
        OnCard(0, 0, 115, 196), // past a one-digit badge
        OnCard(0, 0, 70, 100),  // the portrait
    };
    for (QPoint p : places)
        Click(p, Qt::RightButton);
    // One dialog for each place. The unchanged unit count and damage below show that the click did
    // nothing else.
    EXPECT_EQ(m_dialogsOpened, 3);
    EXPECT_EQ(g_nUnits, 1);
    EXPECT_EQ(u->m_nDamage, 9);
}

TEST_F(MouseTest, DamageAtTheEndsOfTheRangeStopsThere) {
    AddUnits(1);
    CUnit* u = g_bySlot[0];
    u->m_nDamage = INT32_MAX;
    // One more would overflow a signed 32-bit integer, so the count has to hold at the limit.
    Click(Badge());
    EXPECT_EQ(u->m_nDamage, INT32_MAX);
    u->m_nDamage = INT32_MIN;
    Click(Badge(), Qt::RightButton);
    EXPECT_EQ(u->m_nDamage, INT32_MIN);
}

TEST_F(MouseTest, ALivingUnitWithAPortraitNeverShowsAsDead) {
    QTemporaryDir dir;
    QImage blue(20, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString path = dir.filePath("blue.png");
    ASSERT_TRUE(blue.save(path));
    // The answer refers to the local path, so it is good only while this test's body runs;
    // TearDown replaces it.
    SetFileDialogAnswer([&](const FileDialogRequest&) { return path.toStdU16String(); });
    // Falls on the preview box in the entry panel. The picture has to be chosen before the unit is
    // added, as the unit takes it from there.
    Click(QPoint(70, 100));
    AddUnits(1);
    CUnit* u = g_bySlot[0];
    ASSERT_EQ(u->m_bHasPicture, 1);
    u->m_nMaxDamage = 2;
    Click(Badge());
    Click(Badge());
    ASSERT_EQ(u->m_bDead, 1);
    auto redInStatusLine = [&] {
        const QImage board = Board();
        // A strip inside the first card, in the board's own pixels; the portrait is plain blue, so
        // it adds no red.
        for (int y = 32; y < 48; ++y)
            for (int x = 22; x < 157; ++x)
                if (board.pixel(x, y) == kRed)
                    return true;
        return false;
    };
    // Finding red while the unit is dead proves the strip is the right place; otherwise the check
    // after the revival could pass by looking elsewhere.
    EXPECT_TRUE(redInStatusLine());
    Click(Badge(), Qt::RightButton);
    ASSERT_EQ(u->m_bDead, 0);
    EXPECT_FALSE(redInStatusLine());
}

TEST_F(MouseTest, RemovingTheCurrentUnitHandsTheTurnOn) {
    AddUnits(3);
    QTest::mouseClick(m_dlg.GetDlgItem(IDC_NEXT_STEP)->Widget(), Qt::LeftButton);
    CUnit* first = g_byIni[0];
    CUnit* second = g_byIni[1];
    ASSERT_EQ(g_pCurrent, first);
    // Turn order and slot order can differ, so the card is found through the unit's slot.
    const CPoint corner = CardCorner(first->m_nSlot, 0);
    Click(QPoint(kBoardLeft + corner.x + 133, kBoardTop + corner.y + 196));
    EXPECT_EQ(g_nUnits, 2);
    EXPECT_EQ(g_pCurrent, second);
    const CPoint next = CardCorner(second->m_nSlot, 0);
    // A point just outside the card's top left corner, red when the card is marked as the current
    // unit's.
    EXPECT_EQ(Board().pixel(next.x - 8, next.y - 8), kRed);

    // The remaining cards close up, so the first cell holds a unit again after each removal and
    // the same point serves twice.
    Click(RemoveBox());
    Click(RemoveBox());
    EXPECT_EQ(g_nUnits, 0);
    EXPECT_EQ(g_pCurrent, nullptr);
}

TEST_F(MouseTest, RemovalMovesThePageUpWhenTheLastRowEmpties) {
    const struct {
        const char* what;
        int units;
        int removedColumn;
        int removedRow;
        int maximumAfter;
        int firstRowAfter;
    } cases[] = {
        {"nine units at row 1, the first card shown", 9, 0, 0, 0, 0},
        {"nine units at row 1, the last card", 9, 0, 1, 0, 0},
        {"twelve units at row 1", 12, 2, 0, 1, 1},
    };
    for (const auto& c : cases) {
        // Each case needs an empty roster and a fresh window, or its units would add to those of
        // the case before. The framework's own TearDown then ends the last case.
        TearDown();
        SetUp();
        AddUnits(c.units);
        // Four cards fill a row and two rows show, so 9 units make three rows and a maximum of 1.
        // Removing one leaves 8, two full rows and a maximum of 0, while 12 less one still needs
        // the third row.
        Bar()->triggerAction(QAbstractSlider::SliderToMaximum);
        ASSERT_EQ(Bar()->value(), 1) << c.what;
        Click(RemoveBox(c.removedColumn, c.removedRow));
        EXPECT_EQ(g_nUnits, c.units - 1) << c.what;
        EXPECT_EQ(Bar()->maximum(), c.maximumAfter) << c.what;
        EXPECT_EQ(Bar()->value(), c.firstRowAfter) << c.what;
        // The window keeps its own first row beside the scroll bar's value, and the two must
        // agree.
        EXPECT_EQ(m_dlg.m_nFirstRow, c.firstRowAfter) << c.what;
    }
}

TEST_F(MouseTest, ClicksOnNothingDoNothing) {
    // Five units fill the first row and one cell of the second, which leaves column 2 of row 1
    // empty.
    AddUnits(5);
    const QImage before = Board();
    const QPoint nothing[] = {
        OnCard(0, 0, 150, 100),     // the gap between two cards
        OnCard(0, 0, 50, 215),      // the gap below a card
        OnCard(2, 1, 50, 50),       // an empty cell after the last unit
        QPoint(kBoardLeft + 5, 50), // the board's margin
        QPoint(70, 250),            // the entry panel outside the preview box
    };
    for (QPoint p : nothing) {
        Click(p);
        Click(p, Qt::RightButton);
    }
    EXPECT_EQ(g_nUnits, 5);
    EXPECT_EQ(m_dialogsOpened, 0);
    for (int i = 0; i < g_nUnits; ++i)
        EXPECT_EQ(g_bySlot[i]->m_nDamage, 0);
    // Comparing the whole image also catches a stray redraw that left the roster unchanged.
    EXPECT_EQ(Board(), before);
}

} // namespace
