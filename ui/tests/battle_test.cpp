// Setting up and running a battle through the real main window: Add, Next Step and New Battle,
// paging the board, maximise and restore, and the pixels the board shows.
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

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <random>
#include <string>

namespace {

// QImage::pixel returns the alpha byte too, 0xFF for an opaque image, so these constants carry it
// and can be compared whole, as can the values qRgb makes further down.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;

// The tests act through the window's own controls with mouse and key events, then read the outcome
// from the roster's globals (g_bySlot, g_byIni, g_pCurrent), the controls and the image that
// Board() returns. Slots follow the order of the adds, so a test can name a unit by its slot.
class BattleTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A fixed seed makes a failing run repeatable. The tests still compare with the m_nD20 a
        // unit really got instead of expecting certain rolls.
        SeedRandom(7);
    }

    // The id must belong to a line edit: for another kind of widget the cast gives null, and the
    // callers use the result unchecked.
    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(Item(id)); }
    QScrollBar* Bar() { return qobject_cast<QScrollBar*>(Item(IDC_BOARD_SCROLL)); }
    void Press(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }
    void Type(int id, const QString& text) {
        // Emptying the box first makes the typed text replace the old one. With an empty text no
        // key is sent and the box stays empty, which the "empty box" case below relies on.
        Edit(id)->selectAll();
        Edit(id)->del();
        QTest::keyClicks(Edit(id), text);
    }
    void SetAddD20(bool ticked) {
        auto* box = qobject_cast<QAbstractButton*>(Item(IDC_ADD_D20));
        // A click toggles, so it is sent only when the state differs. It lands 4 pixels from the
        // left edge at mid-height, on the tick square, because the middle of a wide check box can
        // lie beyond its label, where clicks do nothing.
        if (box->isChecked() != ticked)
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    }
    // Adds units named by their slot, without rolls, with the initiatives given.
    void AddFixed(std::initializer_list<int> initiatives) {
        // Without the roll a unit's initiative is exactly the number typed, so the caller decides
        // the order of turns. The box stays unticked afterwards.
        SetAddD20(false);
        for (int ini : initiatives) {
            Type(IDC_ENTRY_INI, QString::number(ini));
            Press(IDC_ADD);
        }
    }
    // A left click in the preview box with the chooser answering path.
    void ChoosePreview(const QString& path) {
        // The answer has to be in place before the click that asks for it. The lambda holds its
        // own copy of path because it is kept after this function returns, and it goes on
        // answering later choosers.
        SetFileDialogAnswer([path](const FileDialogRequest&) { return path.toStdU16String(); });
        QTest::mouseClick(m_dlg.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 100));
    }
    QRgb CardPixel(const CUnit* u) {
        // The second argument is the slot at the top left of the page: with 4 columns and first
        // row 1 it is 4. The unit must stand on the page shown. The offset (6, 40) is the
        // portrait's first pixel inside its frame, which runs at x = 5.
        const CPoint corner = CardCorner(u->m_nSlot, g_nColumns * m_dlg.m_nFirstRow);
        return Board().pixel(corner.x + 6, corner.y + 40);
    }
    void Wheel(int delta) {
        const QPointF at(400, 200);
        // The angle delta is vertical only, where 120 is one notch away from the user. sendEvent
        // delivers the event before it returns, so the scroll bar can be read straight after.
        QWheelEvent event(at, m_dlg.Widget()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The board takes no mouse input of its own; the wheel reaches the window beneath it.
        QApplication::sendEvent(m_dlg.Widget(), &event);
    }
};

TEST_F(BattleTest, AddWithTheDefaultsMakesARollingNpc) {
    Press(IDC_ADD);
    ASSERT_EQ(g_nUnits, 1);
    const CUnit* u = g_bySlot[0];
    EXPECT_EQ(u->m_strName, u"NPC");
    EXPECT_EQ(u->m_nBaseIni, 0);
    EXPECT_GE(u->m_nD20, 1);
    EXPECT_LE(u->m_nD20, 20);
    // The base is 0 here, so the initiative is the roll alone.
    EXPECT_EQ(u->m_nIni, u->m_nD20);
    EXPECT_EQ(Edit(IDC_ENTRY_NAME)->text(), "NPC");
    EXPECT_EQ(g_pCurrent, nullptr) << "a new unit never takes the turn";
}

TEST_F(BattleTest, TheEmptyBoardHoldsNoPixelMemoryUntilACardIsDrawn) {
    // Start-up pays for first-touched memory; an empty board is only its colour and frame.
    QApplication::processEvents();
    CWnd* board = m_dlg.GetDlgItem(IDC_BOARD);
    // Each GetDC is paired with a ReleaseDC, and the answer is read before the release because the
    // pixels are reached through the DC.
    const auto plain = [board] {
        CDC* dc = board->GetDC();
        const bool result = dc->GetPixels()->IsPlain();
        board->ReleaseDC(dc);
        return result;
    };
    EXPECT_TRUE(plain());
    Press(IDC_ADD);
    EXPECT_FALSE(plain());
    // Once the board has real pixels, its frame must still be there: the first and the last pixel
    // are both black.
    const QImage shown = Board();
    EXPECT_EQ(shown.pixel(0, 0), kBlack);
    EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1), kBlack);
}

TEST_F(BattleTest, NamesCountUpInTheNameBox) {
    // Each case presses Add once per expected name. "Goblin_Archer_9" has 15 characters; counting
    // on would give "Goblin_Archer_10" with 16, which is cut to "Goblin_Archer_1". The count then
    // goes on from the cut name, so the box ends at 2 and not at 11.
    const struct {
        const char* what;
        QString typed;
        std::vector<std::u16string> names;
        QString left;
    } cases[] = {
        {"numbered names", "Orc1", {u"Orc1", u"Orc2", u"Orc3"}, "Orc4"},
        {"empty box", "", {u"NoName", u"NoName"}, ""},
        {"cut to fifteen and grown back",
         "Goblin_Archer_9",
         {u"Goblin_Archer_9", u"Goblin_Archer_1"},
         "Goblin_Archer_2"},
        {"long name without digits stays uncut in the box",
         "AVeryLongNameOfAGiant",
         {u"AVeryLongNameOf"},
         "AVeryLongNameOfAGiant"},
    };
    for (const auto& c : cases) {
        // The fixture's TearDown serves as a reset between cases, so that each starts with no
        // units. The framework calls it again after the test, so it must bear being run repeatedly
        // and leave the window usable.
        TearDown();
        Type(IDC_ENTRY_NAME, c.typed);
        for (std::size_t i = 0; i < c.names.size(); ++i)
            Press(IDC_ADD);
        // This stops the test before the loop below reads slots that were not filled.
        ASSERT_EQ(g_nUnits, static_cast<int>(c.names.size())) << c.what;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(g_bySlot[i]->m_strName, c.names[i]) << c.what;
        EXPECT_EQ(Edit(IDC_ENTRY_NAME)->text(), c.left) << c.what;
    }
}

TEST_F(BattleTest, TheFiftyFirstAddChangesNothing) {
    Type(IDC_ENTRY_NAME, "U1");
    for (int i = 0; i < kMaxUnits; ++i)
        Press(IDC_ADD);
    ASSERT_EQ(g_nUnits, kMaxUnits);
    // The fifty units took U1 to U50, so the box already offers the next name. The refused add
    // must not count it up to U52.
    EXPECT_EQ(Edit(IDC_ENTRY_NAME)->text(), "U51");
    Press(IDC_ADD);
    EXPECT_EQ(g_nUnits, kMaxUnits);
    EXPECT_EQ(Edit(IDC_ENTRY_NAME)->text(), "U51");
    // 50 units in 4 columns make 13 rows, of which 2 are in view: 13 - 2 = 11.
    EXPECT_EQ(Bar()->maximum(), 11);
}

TEST_F(BattleTest, AnUnrolledUnitKeepsItsInitiativeThroughNewBattles) {
    SetAddD20(false);
    Type(IDC_ENTRY_INI, "5");
    Press(IDC_ADD);
    // The initiative box still holds 5, so the second unit gets the same base and differs only by
    // its roll.
    SetAddD20(true);
    Press(IDC_ADD);
    // These pointers are used across all the battles below, which works because New Battle keeps
    // the unit objects.
    const CUnit* fixed = g_bySlot[0];
    const CUnit* rolling = g_bySlot[1];
    EXPECT_EQ(fixed->m_nIni, 5);
    EXPECT_EQ(fixed->m_nD20, 0);
    EXPECT_EQ(rolling->m_nIni, 5 + rolling->m_nD20);
    for (int i = 0; i < 5; ++i) {
        Press(IDC_NEW_BATTLE);
        EXPECT_EQ(fixed->m_nIni, 5);
        // The roll may change with every battle, so the sum is checked against the m_nD20 of the
        // moment.
        EXPECT_EQ(rolling->m_nIni, 5 + rolling->m_nD20);
    }
}

TEST_F(BattleTest, ScrollRangeFollowsTheNumberOfUnits) {
    struct Case {
        int units, maximum;
    };
    // The maximum is the number of rows less the 2 in view, and at least 0. For 13 units that is 4
    // - 2 = 2; for 17 it is 5 - 2 = 3.
    const Case cases[] = {{8, 0}, {9, 1}, {12, 1}, {13, 2}, {17, 3}};
    // Units pile up from case to case, so the cases must stand in ascending order of units.
    int added = 0;
    for (const auto& c : cases) {
        for (; added < c.units; ++added)
            Press(IDC_ADD);
        EXPECT_EQ(Bar()->minimum(), 0) << c.units;
        EXPECT_EQ(Bar()->maximum(), c.maximum) << c.units << " units";
    }
}

TEST_F(BattleTest, NextStepFramesWrapsAndScrollsBothWays) {
    // Slot 11 acts first, slot 0 last.
    AddFixed({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    Press(IDC_NEXT_STEP);
    EXPECT_EQ(g_pCurrent, g_bySlot[11]);
    EXPECT_EQ(Bar()->value(), 1) << "scrolled down until its row is the bottom row";
    // Slot 11 stands at column 3, row 1 of the page that starts at row 1.
    QImage board = Board();
    // Cards are 162 pixels apart across and 224 down, starting at 16: column 3 is at 16 + 3 * 162
    // = 502 and row 1 at 16 + 224 = 240. The turn frame runs 8 pixels outside the card's corner,
    // and its far corner is at (+154, +216).
    EXPECT_EQ(board.pixel(502 - 8, 240 - 8), kRed);
    EXPECT_EQ(board.pixel(502 + 154, 240 + 216), kRed);

    Press(IDC_NEXT_STEP);
    EXPECT_EQ(g_pCurrent, g_bySlot[10]);
    board = Board();
    // The far corner is tested because the near one proves nothing: 502 - 8 = 494 is also 340 +
    // 154, the right edge of the new frame around slot 10.
    EXPECT_NE(board.pixel(502 + 154, 240 + 216), kRed) << "the old frame is erased";
    EXPECT_EQ(board.pixel(340 - 8, 240 - 8), kRed);

    // Two steps have been taken and slot 10 has the turn; ten more bring it to slot 0.
    for (int i = 0; i < 10; ++i)
        Press(IDC_NEXT_STEP);
    EXPECT_EQ(g_pCurrent, g_bySlot[0]);
    EXPECT_EQ(Bar()->value(), 0) << "scrolled up until its row is the top row";
    EXPECT_EQ(Board().pixel(16 - 8, 16 - 8), kRed);

    Press(IDC_NEXT_STEP);
    EXPECT_EQ(g_pCurrent, g_bySlot[11]) << "the turn wraps to the first";
    EXPECT_EQ(Bar()->value(), 1);
}

TEST_F(BattleTest, NextStepShowsTheRoundsLeftOnCardsAndUndoShowsThemBack) {
    AddFixed({2, 1});
    CUnit* goblin = g_bySlot[0];
    Condition stunned;
    stunned.name = u"Stunned";
    stunned.roundsLeft = 2;
    AddCondition(*goblin, stunned);
    // Repaints the whole page from the roster's present state, as the reference for what the
    // window drew by itself.
    const auto repainted = [this] {
        m_dlg.PaintBoard(m_dlg.m_nFirstRow);
        return Board();
    };
    const QImage withTwo = repainted();
    // The goblin's turn starts, ends (1 left), the other's passes, the goblin's ends again (over).
    for (int step = 1; step <= 4; ++step) {
        Press(IDC_NEXT_STEP);
        // The image has to be taken before repainted() paints over the board; otherwise a card
        // that Next Step left stale would go unnoticed.
        const QImage shown = Board();
        EXPECT_TRUE(shown == repainted()) << "step " << step << " left the card as it was";
        if (step == 2) {
            EXPECT_FALSE(shown == withTwo) << "the tag still says 2";
        }
    }
    EXPECT_TRUE(goblin->m_conditions.empty());
    const QImage ended = Board();
    m_dlg.Undo();
    // Undo makes the units again.
    ASSERT_EQ(g_bySlot[0]->m_conditions.size(), 1u);
    // The board is read here before any repaint by the test, so a difference from the last image
    // is Undo's own drawing.
    EXPECT_FALSE(Board() == ended);
    EXPECT_TRUE(Board() == repainted());
}

TEST_F(BattleTest, NewBattleKeepsWoundsAndFramesTheNewFirst) {
    Press(IDC_ADD);
    Press(IDC_ADD);
    Press(IDC_ADD);
    g_bySlot[1]->m_nDamage = 4;
    Press(IDC_NEW_BATTLE);
    EXPECT_EQ(g_bySlot[1]->m_nDamage, 4);
    ASSERT_EQ(g_pCurrent, g_byIni[0]);
    // Three units fit on the first page, so the page's first slot is 0 whichever unit rolled
    // highest.
    const CPoint corner = CardCorner(g_pCurrent->m_nSlot, 0);
    EXPECT_EQ(Board().pixel(corner.x - 8, corner.y - 8), kRed);
}

TEST_F(BattleTest, ScrollBarActionsAndTheWheelPageTheBoard) {
    for (int i = 0; i < 17; ++i)
        Press(IDC_ADD);
    ASSERT_EQ(Bar()->maximum(), 3);
    const struct {
        const char* what;
        QAbstractSlider::SliderAction action;
        int expected;
    } steps[] = {
        {"line down", QAbstractSlider::SliderSingleStepAdd, 1},
        {"page down stops at the end", QAbstractSlider::SliderPageStepAdd, 3},
        {"line down at the end", QAbstractSlider::SliderSingleStepAdd, 3},
        {"page up stops at the start", QAbstractSlider::SliderPageStepSub, 0},
        {"line up at the start", QAbstractSlider::SliderSingleStepSub, 0},
        {"bottom", QAbstractSlider::SliderToMaximum, 3},
        {"top", QAbstractSlider::SliderToMinimum, 0},
    };
    for (const auto& s : steps) {
        Bar()->triggerAction(s.action);
        EXPECT_EQ(Bar()->value(), s.expected) << s.what;
    }
    // Scrolled to row 3, the page shows slots 12 to 16: its second row holds slot 16 alone.
    Bar()->triggerAction(QAbstractSlider::SliderToMaximum);
    // x = 16 is the left outline of column 0 and 178 = 16 + 162 that of column 1, both 100 pixels
    // down the second row.
    EXPECT_EQ(Board().pixel(16, 240 + 100), kBlack);
    EXPECT_NE(Board().pixel(178, 240 + 100), kBlack) << "the cell after the last unit is empty";

    Bar()->triggerAction(QAbstractSlider::SliderToMinimum);
    // The row goes 0, 1, 2, 1 over the three turns: only the positive delta scrolls up.
    Wheel(-120);
    EXPECT_EQ(Bar()->value(), 1) << "wheel towards the user scrolls down";
    Wheel(0);
    EXPECT_EQ(Bar()->value(), 2) << "a zero delta scrolls down";
    Wheel(240);
    EXPECT_EQ(Bar()->value(), 1) << "one row per message, whatever the delta";
}

TEST_F(BattleTest, TheWheelPagesByItsVerticalPartAlone) {
    // Names count up from NPC, so each page of cards looks different.
    for (int i = 0; i < 17; ++i)
        Press(IDC_ADD);
    // row is the row expected after one event that starts from row 1: 0 means up, 2 down and 1 no
    // move. The last two cases both have empty deltas and differ only in their phase: the plain
    // wheel event scrolls down, the end of a gesture does not.
    const struct {
        const char* what;
        QPoint angle;
        QPoint pixels;
        Qt::ScrollPhase phase;
        int row;
    } cases[] = {
        {"vertical up", {0, 120}, {}, Qt::NoScrollPhase, 0},
        {"vertical down", {0, -120}, {}, Qt::NoScrollPhase, 2},
        {"horizontal only, tilted left", {120, 0}, {}, Qt::NoScrollPhase, 1},
        {"horizontal only, tilted right", {-120, 0}, {}, Qt::NoScrollPhase, 1},
        {"a sideways touchpad swipe", {-24, 0}, {-30, 0}, Qt::ScrollUpdate, 1},
        {"both parts, mostly sideways, down", {-120, -15}, {}, Qt::NoScrollPhase, 2},
        {"both parts, up", {120, 15}, {}, Qt::NoScrollPhase, 0},
        {"a zero turn", {}, {}, Qt::NoScrollPhase, 2},
        {"a touchpad gesture ending", {}, {}, Qt::ScrollEnd, 1},
    };
    for (const auto& c : cases) {
        // Starting from row 1 leaves room both ways, so a wrong move in either direction shows.
        Bar()->triggerAction(QAbstractSlider::SliderToMinimum);
        Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        ASSERT_EQ(Bar()->value(), 1);
        const QPointF at(400, 200);
        // The event is built here because Wheel() can set neither a sideways part, nor a pixel
        // delta, nor a phase.
        QWheelEvent event(at, m_dlg.Widget()->mapToGlobal(at), c.pixels, c.angle, Qt::NoButton,
                          Qt::NoModifier, c.phase, false);
        QApplication::sendEvent(m_dlg.Widget(), &event);
        EXPECT_EQ(Bar()->value(), c.row) << c.what;
        const QImage shown = Board();
        // Painting the expected row over the board and finding the same image shows that the board
        // moved together with its scroll bar.
        m_dlg.PaintBoard(c.row);
        EXPECT_TRUE(Board() == shown) << c.what << ": the board shows another row";
    }
}

TEST_F(BattleTest, MaximiseAndRestoreLayTheBoardOutAgain) {
    for (int i = 0; i < 9; ++i)
        Press(IDC_ADD);
    m_dlg.Widget()->showMaximized();
    // The new size arrives through events, so the event loop has to run before the geometry is
    // read.
    QTest::qWait(50);
    const QSize client = m_dlg.Widget()->size();
    // With equal sizes the checks below would pass even if nothing had been laid out again.
    ASSERT_NE(client, QSize(837, 473)) << "the offscreen screen should differ from the window";
    // A QRect made from two points includes both corners, hence the - 1. The board then spans
    // client.width() - 23 - 147 pixels, the width expected of g_nBoardWidth below.
    EXPECT_EQ(Item(IDC_BOARD)->geometry(),
              QRect(QPoint(147, 4), QPoint(client.width() - 23 - 1, client.height() - 4 - 1)));
    EXPECT_EQ(Item(IDC_BOARD_SCROLL)->geometry(),
              QRect(client.width() - 23, 4, 18, client.height() - 8));
    EXPECT_EQ(g_nBoardWidth, client.width() - 23 - 147);
    EXPECT_TRUE(g_bWasMaximized);

    m_dlg.Widget()->showNormal();
    QTest::qWait(50);
    EXPECT_EQ(m_dlg.Widget()->size(), QSize(837, 473));
    // The same rules with the window's 837 by 473 give 837 - 23 - 147 = 667 and 473 - 8 = 465,
    // with the bar at 837 - 23 = 814.
    EXPECT_EQ(Item(IDC_BOARD)->geometry(), QRect(147, 4, 667, 465));
    EXPECT_EQ(Item(IDC_BOARD_SCROLL)->geometry(), QRect(814, 4, 18, 465));
    EXPECT_EQ(g_nColumns, 4);
    EXPECT_EQ(g_nRows, 2);
    EXPECT_EQ(Bar()->maximum(), 1);
    EXPECT_FALSE(g_bWasMaximized);
}

TEST_F(BattleTest, ThePreviewPictureGoesOntoNewCards) {
    QTemporaryDir dir;
    QImage green(40, 30, QImage::Format_RGB32);
    green.fill(QColor(0, 160, 0));
    const QString path = dir.filePath("green.png");
    ASSERT_TRUE(green.save(path));
    SetFileDialogAnswer([&](const FileDialogRequest&) { return path.toStdU16String(); });
    QTest::mouseClick(m_dlg.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 100));
    ASSERT_EQ(g_bHasPreview, 1);
    const QImage preview = Item(IDC_PREVIEW)->grab().toImage();
    // The 40 by 30 picture is stretched over the whole box inside its one-pixel frame: the first
    // and last inner pixels are both green.
    EXPECT_EQ(preview.pixel(1, 1), qRgb(0, 160, 0));
    EXPECT_EQ(preview.pixel(136, 169), qRgb(0, 160, 0));
    EXPECT_EQ(preview.pixel(0, 0), kBlack) << "the box keeps its frame";

    Press(IDC_ADD);
    ASSERT_EQ(g_bySlot[0]->m_bHasPicture, 1);
    const QImage board = Board();
    // The card's corner is at (16, 16); these are two opposite corners of its portrait, (6, 40)
    // and (140, 183) within the card.
    EXPECT_EQ(board.pixel(16 + 6, 16 + 40), qRgb(0, 160, 0));
    EXPECT_EQ(board.pixel(16 + 140, 16 + 183), qRgb(0, 160, 0));
    EXPECT_EQ(board.pixel(16 + 5, 16 + 100), kBlack) << "the picture frame is drawn over it";
}

bool SavePicture(const QString& path, QSize size, QColor colour) {
    // RGB32 has no transparency, so the colour written is the colour read back. The format is
    // named outright and does not depend on the path's ending.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

TEST_F(BattleTest, AddSharesThePreviewPictureUntilItsFileChanges) {
    QTemporaryDir dir;
    // change is applied to the file after the first unit is added; hasPicture and shared are what
    // the second unit must then have. The preview itself is not chosen again in between.
    const struct {
        const char* what;
        std::function<void(const QString& path)> change;
        int hasPicture;
        bool shared;
    } cases[] = {
        {"unchanged file", [](const QString&) {}, 1, true},
        {"rewritten with other pixels",
         [](const QString& path) { SavePicture(path, QSize(50, 30), Qt::red); }, 1, false},
        {"removed", [](const QString& path) { QFile::remove(path); }, 0, false},
        {"replaced by a directory",
         [](const QString& path) {
             // The name has to be free first, since mkdir fails where a file stands.
             QFile::remove(path);
             QDir().mkdir(path);
         },
         0, false},
        {"replaced by a named pipe",
         [](const QString& path) {
             // Opening a pipe to read waits until someone writes to it, and nobody does here. An
             // Add that opened it would hang the test.
             QFile::remove(path);
             ::mkfifo(QFile::encodeName(path).constData(), 0600);
         },
         0, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        ClearRoster();
        // Every case gets a new file name, because the one before may have left a directory or a
        // pipe under its own.
        const QString path = dir.filePath(QString("portrait%1.png").arg(n++));
        ASSERT_TRUE(SavePicture(path, QSize(40, 30), QColor(0, 160, 0)));
        ChoosePreview(path);
        ASSERT_EQ(g_bHasPreview, 1) << c.what;
        Press(IDC_ADD);
        EXPECT_TRUE(g_bySlot[0]->m_picture.SharesPixelsWith(g_preview)) << c.what;

        c.change(path);
        Press(IDC_ADD);
        const CUnit* added = g_bySlot[1];
        EXPECT_EQ(added->m_bHasPicture, c.hasPicture) << c.what;
        EXPECT_EQ(added->m_picture.SharesPixelsWith(g_preview), c.shared) << c.what;
        if (c.hasPicture) {
            // A unit that does not share has decoded the rewritten file, so its card is red.
            // Without a picture there is no portrait pixel to compare.
            EXPECT_EQ(CardPixel(added), c.shared ? qRgb(0, 160, 0) : kRed) << c.what;
        }
        // The first unit keeps the pixels it was given, whatever has become of the file.
        EXPECT_EQ(CardPixel(g_bySlot[0]), qRgb(0, 160, 0)) << c.what;
        EXPECT_EQ(Item(IDC_PREVIEW)->grab().toImage().pixel(70, 70), qRgb(0, 160, 0))
            << c.what << ": the preview keeps the picture it loaded";
    }
}

// Fifty units hold one load between them; they go in random order while the preview changes
// under them, so every share is let go of exactly once (the sanitizer build checks this).
TEST_F(BattleTest, SharingUnitsGoInRandomOrderWhileThePreviewChanges) {
    QTemporaryDir dir;
    const QString green = dir.filePath("green.png");
    const QString blue = dir.filePath("blue.png");
    ASSERT_TRUE(SavePicture(green, QSize(400, 500), QColor(0, 160, 0)));
    ASSERT_TRUE(SavePicture(blue, QSize(30, 30), Qt::blue));
    ChoosePreview(green);
    for (int i = 0; i < kMaxUnits; ++i)
        Press(IDC_ADD);
    ASSERT_EQ(g_nUnits, kMaxUnits);
    for (int i = 0; i < g_nUnits; ++i)
        ASSERT_TRUE(g_bySlot[i]->m_picture.SharesPixelsWith(g_preview)) << "unit " << i;

    // A generator of the test's own, with a fixed seed, keeps the order of removals the same in
    // every run and apart from the program's dice.
    std::mt19937 random(11);
    // Every pass takes one unit away and one pass in five adds one first, so the roster shrinks by
    // 4 in five passes and the loop ends.
    for (int step = 0; g_nUnits > 0; ++step) {
        switch (step % 5) {
        case 0:
            // step is a multiple of 5 here, so its parity alternates: blue at 0, green at 5, blue
            // at 10.
            ChoosePreview(step % 2 ? green : blue);
            break;
        case 1:
            // The preview's own file changes: the next unit decodes it again.
            SavePicture(green, QSize(400, 500 + step), QColor(0, 160, step % 256));
            Press(IDC_ADD);
            break;
        case 2:
            QTest::mouseClick(m_dlg.Widget(), Qt::RightButton, Qt::NoModifier, {70, 100});
            break;
        default:
            Press(IDC_NEXT_STEP);
            break;
        }
        // A card on the page the board shows now, taken away with its remove box.
        const int firstSlot = g_nColumns * m_dlg.m_nFirstRow;
        // The last page may be partly filled: with 9 units and first row 1, slots 4 to 8 are in
        // view, so this is min(9 - 4, 8) = 5.
        const int onPage = std::min(g_nUnits - firstSlot, g_nColumns * g_nRows);
        ASSERT_GT(onPage, 0);
        const int slot = firstSlot + static_cast<int>(random() % static_cast<unsigned>(onPage));
        const CPoint corner = CardCorner(slot, firstSlot);
        const int before = g_nUnits;
        // The corner is relative to the board while the click goes to the main window, so the
        // board's own position is added.
        QTest::mouseClick(m_dlg.Widget(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(kBoardLeft + corner.x + 133, kBoardTop + corner.y + 196));
        // A click that missed has to stop the test here, because the loop ends only when the
        // roster is empty.
        ASSERT_EQ(g_nUnits, before - 1) << "step " << step;
    }
}

} // namespace
