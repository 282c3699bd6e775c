// The main window on real widgets: its layout, its start-up state, its keys, its window menu and
// the preview box, driven with QTest through the window as a user would.
#include "platform/dc.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
#include "ui/about_dlg.h"
#include "ui/picture_chooser.h"
#include "ui/resource.h"
#include "ui/resources.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);

// pixel() returns alpha in the top byte, which Colour does not have: opaque red 0xFFFF0000 becomes
// 0xFF0000.
Colour At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

class MainWindowTest : public MainWindowFixture {
protected:
    // Asks the window for its focus widget, not the application, so the answer does not depend on
    // the window being active.
    QWidget* Focus() { return m_dlg.Widget()->focusWidget(); }
    // The click is given to the native window at a point in its client area, and Qt finds the
    // widget beneath, as with a real mouse. A control in the way would therefore take it.
    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(m_dlg.Widget()->windowHandle(), button, Qt::NoModifier, point);
    }
    // Renders the control by itself, so pixel (0, 0) is the corner of its frame, not of the
    // window.
    QImage PreviewShown() { return Item(IDC_PREVIEW)->grab().toImage(); }
};

TEST_F(MainWindowTest, ControlsStandAtTheirPixelRectangles) {
    EXPECT_EQ(m_dlg.Widget()->size(), QSize(837, 473)) << "the client area";
    struct Row {
        int id;
        QRect rect;
    };
    // Each rectangle is left, top, width, height. The board ends at 147 + 667 = 814, just where
    // its scroll bar begins.
    const Row rows[] = {
        {IDC_ENTRY_NAME, {49, 4, 93, 24}},   {IDC_ENTRY_PC, {5, 208, 37, 21}},
        {IDC_ENTRY_INI, {93, 208, 39, 24}},  {IDC_ADD, {21, 266, 105, 34}},
        {IDC_NEXT_STEP, {21, 326, 105, 34}}, {IDC_NEW_BATTLE, {21, 371, 105, 34}},
        {IDC_BOARD, {147, 4, 667, 465}},     {IDC_PREVIEW, {5, 32, 138, 171}},
        {IDC_ADD_D20, {11, 238, 126, 15}},   {IDC_BOARD_SCROLL, {814, 4, 18, 465}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Item(row.id)->geometry(), row.rect) << "control " << row.id;

    std::map<QString, QRect> labels;
    for (QLabel* label : m_dlg.Widget()->findChildren<QLabel*>())
        labels[label->text()] = label->geometry();
    EXPECT_EQ(labels["Iniciative:"], QRect(12, 212, 77, 26));
    EXPECT_EQ(labels["Name:"], QRect(7, 6, 39, 23));
    // QLabel is itself a QFrame, so the search also returns the labels; the shape picks out the
    // separator lines.
    std::vector<QRect> lines;
    for (QFrame* frame : m_dlg.Widget()->findChildren<QFrame*>()) {
        if (frame->frameShape() == QFrame::HLine)
            lines.push_back(frame->geometry());
    }
    // Sorted from top to bottom, so the order in which the controls were created does not matter.
    std::sort(lines.begin(), lines.end(), [](QRect a, QRect b) { return a.y() < b.y(); });
    EXPECT_EQ(lines, (std::vector<QRect>{QRect(4, 313, 142, 4), QRect(4, 416, 142, 4)}));
}

TEST_F(MainWindowTest, StartsWithItsInitialTextsChecksAndFocus) {
    EXPECT_EQ(ShownCaption(m_dlg.Widget()), "Vornik");
    EXPECT_EQ(qobject_cast<QLineEdit*>(Item(IDC_ENTRY_NAME))->text(), "NPC");
    EXPECT_EQ(qobject_cast<QLineEdit*>(Item(IDC_ENTRY_INI))->text(), "0");
    auto* addD20 = qobject_cast<QAbstractButton*>(Item(IDC_ADD_D20));
    EXPECT_EQ(addD20->text(), "add d20 to inic");
    EXPECT_TRUE(addD20->isChecked());
    auto* pc = qobject_cast<QAbstractButton*>(Item(IDC_ENTRY_PC));
    EXPECT_EQ(pc->text(), "PC   ");
    EXPECT_FALSE(pc->isChecked());
    // isHidden() holds when the box itself was hidden, not just when its window is not on screen.
    EXPECT_TRUE(pc->isHidden());
    for (int id : {IDC_ADD, IDC_NEXT_STEP, IDC_NEW_BATTLE})
        EXPECT_TRUE(Item(id)->isVisible()) << id;
    EXPECT_EQ(qobject_cast<QAbstractButton*>(Item(IDC_NEXT_STEP))->text(), "Next Step");
    EXPECT_EQ(m_dlg.m_ctlBoardScroll.GetScrollPos(), 0);
    EXPECT_EQ(Focus(), Item(IDC_ENTRY_NAME));
    // QFontInfo tells which font is really used after matching, so a missing font that was
    // replaced by another would be noticed.
    EXPECT_EQ(QFontInfo(Item(IDC_ENTRY_NAME)->font()).family(), "Liberation Mono");
    EXPECT_EQ(QFontInfo(Item(IDC_ENTRY_NAME)->font()).pixelSize(), 12);
    const QIcon icon = m_dlg.Widget()->windowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    EXPECT_EQ(icon.pixmap(QSize(32, 32), 1.0).size(), QSize(32, 32));
}

TEST_F(MainWindowTest, TabSkipsTheHiddenBoxAndTheScrollBar) {
    // The focus starts in the name box, and the last Tab brings it back there, so the list is the
    // full circle.
    for (int id :
         {IDC_ENTRY_INI, IDC_ADD, IDC_NEXT_STEP, IDC_NEW_BATTLE, IDC_ADD_D20, IDC_ENTRY_NAME}) {
        QTest::keyClick(Focus(), Qt::Key_Tab);
        EXPECT_EQ(Focus(), Item(id)) << "Tab should reach control " << id;
    }
}

TEST_F(MainWindowTest, EnterDoesNothingAndEscapeEnds) {
    for (int id : {IDC_ENTRY_NAME, IDC_ENTRY_INI}) {
        Item(id)->setFocus();
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_TRUE(m_dlg.Widget()->isVisible()) << "Enter in control " << id << " ended it";
    }
    // The focus is still in the initiative box, so Escape must reach the dialog from inside an
    // edit control.
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_FALSE(m_dlg.Widget()->isVisible());
    EXPECT_EQ(qobject_cast<QDialog*>(m_dlg.Widget())->result(), IDCANCEL);
}

// Uses no fixture, because each way of ending needs a window of its own that DoModal creates and
// runs.
TEST(MainWindowEnd, EscapeCloseBoxAndAltF4EndTheModalRunAtOnce) {
    const std::function<void(QWidget*)> enders[] = {
        [](QWidget* window) { QTest::keyClick(window->focusWidget(), Qt::Key_Escape); },
        [](QWidget* window) { window->close(); },
        [](QWidget* window) {
            QTest::keyClick(window->focusWidget(), Qt::Key_F4, Qt::AltModifier);
        },
    };
    const char* names[] = {"Escape", "close box", "Alt+F4"};
    for (int i = 0; i < 3; ++i) {
        RegisterResources();
        CVornikDlg dlg;
        // Queued before DoModal, which blocks: the timer fires inside the modal loop, when the
        // window is there to be ended. An ender without effect would leave DoModal running.
        QTimer::singleShot(0, [&] { enders[i](QApplication::activeModalWidget()); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << names[i];
    }
}

TEST_F(MainWindowTest, InitiativeBoxTakesOnlyDigitKeys) {
    auto* ini = qobject_cast<QLineEdit*>(Item(IDC_ENTRY_INI));
    ini->setFocus();
    // The typed text has to replace the initial "0". Of the four keys, x and the minus sign are
    // dropped and "12" remains.
    ini->selectAll();
    QTest::keyClicks(ini, "1x-2");
    EXPECT_EQ(ini->text(), "12");
}

TEST_F(MainWindowTest, HelpKeyOpensOneAboutBox) {
    QString title;
    // These starting values fail the checks below if the callback never runs.
    int flagWhileOpen = -1;
    bool secondOpened = true;
    // The F1 key press further down does not return until the About box closes, so what happens
    // while it is open is tested from a timer that fires in its modal loop.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        title = about->windowTitle();
        flagWhileOpen = g_bAboutOpen;
        QTest::keyClick(about->focusWidget(), Qt::Key_F1);
        secondOpened = QApplication::activeModalWidget() != about;
        // Closes the box, which lets the outer key press return.
        QTest::keyClick(about->focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(Focus(), Qt::Key_F1);
    EXPECT_EQ(title, "About Vornik");
    EXPECT_EQ(flagWhileOpen, 1);
    EXPECT_FALSE(secondOpened) << "F1 in the About box opened another";
    EXPECT_EQ(g_bAboutOpen, 0);
    EXPECT_TRUE(m_dlg.Widget()->isVisible());
}

TEST_F(MainWindowTest, HelpKeyWithAModifierOpensNothing) {
    int opened = 0;
    // A box that did open would hold up the key press that opened it. The repeating timer closes
    // and counts it, so the test fails instead of hanging.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget()) {
            ++opened;
            QTest::keyClick(QApplication::activeModalWidget()->focusWidget(), Qt::Key_Escape);
        }
    });
    timer.start(0);
    for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(Focus(), Qt::Key_F1, modifier);
    // Gives a box opened only after the key press returned the time to be counted too.
    QTest::qWait(10);
    EXPECT_EQ(opened, 0);
}

TEST_F(MainWindowTest, WindowMenuItemOpensAboutBoxWithoutTheFlag) {
    CMenu* menu = m_dlg.GetSystemMenu(false);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->Menu()->actions();
    ASSERT_GE(actions.size(), 2);
    // The About item comes last in the window menu, set off by a separator.
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    QAction* item = actions.back();
    EXPECT_EQ(item->text(), "&About Vornik...");

    int flagInFirst = -1;
    int flagInSecond = -1;
    bool thirdOpened = true;
    // Two modal loops are nested here. The menu item opens the first box, whose loop runs this
    // callback; F1 then opens the second, whose loop runs the inner one. The inner callback closes
    // the second box, the first F1 press returns, and Escape closes the first box.
    QTimer::singleShot(0, [&] {
        QWidget* first = QApplication::activeModalWidget();
        flagInFirst = g_bAboutOpen;
        // Has to be queued before F1 is pressed in the first box, since that press does not return
        // while the second box is open.
        QTimer::singleShot(0, [&, first] {
            QWidget* second = QApplication::activeModalWidget();
            // If F1 opened nothing, the active window is still the first box, and -1 makes the
            // check below fail.
            flagInSecond = second != first ? g_bAboutOpen : -1;
            QTest::keyClick(second->focusWidget(), Qt::Key_F1);
            thirdOpened = QApplication::activeModalWidget() != second;
            QTest::keyClick(second->focusWidget(), Qt::Key_Escape);
        });
        QTest::keyClick(first->focusWidget(), Qt::Key_F1);
        QTest::keyClick(first->focusWidget(), Qt::Key_Escape);
    });
    item->trigger();
    EXPECT_EQ(flagInFirst, 0) << "the menu's About box set the flag";
    EXPECT_EQ(flagInSecond, 1) << "F1 in the menu's About box opened no second box";
    EXPECT_FALSE(thirdOpened);
    EXPECT_EQ(g_bAboutOpen, 0);
}

// The results fit (area - icon + 1) / 2 rounded towards zero. For a height of 28 that is (28 - 32
// + 1) / 2 = -3 / 2 = -1, where rounding down would give -2; for a width of 837 it is 806 / 2 =
// 403.
TEST(MainWindowHelpers, MinimisedIconIsCentredByTruncatingDivision) {
    EXPECT_EQ(CenteredIconOrigin(160, 28, 32, 32), (CPoint{64, -1}));
    EXPECT_EQ(CenteredIconOrigin(837, 473, 32, 32), (CPoint{403, 221}));
}

// The control covers x from 5 to 142 and y from 32 to 202. Without its one-pixel frame, 6 to 141
// and 33 to 201 remain; the rows test both ends of each range and the pixel just beyond.
TEST_F(MainWindowTest, PreviewAreaIsTheInsideOfTheFrame) {
    struct Row {
        int x, y;
        bool inside;
    };
    for (const Row& row : {Row{6, 33, true}, Row{141, 201, true}, Row{5, 33, false},
                           Row{142, 33, false}, Row{6, 32, false}, Row{6, 202, false}}) {
        EXPECT_EQ(m_dlg.InPreviewArea(row.x, row.y), row.inside) << row.x << "," << row.y;
    }
}

// Stands in for the file dialog: a click that would open the chooser gets m_answer at once, while
// the request and the number of askings are kept for the checks.
class PreviewTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_goodPath = WritePicture("red.png", Qt::red);
        // m_answer is read at each request, so a test can change the user's choice between two
        // clicks.
        SetFileDialogAnswer([this](const FileDialogRequest& request) {
            ++m_nAsked;
            m_request = request;
            return m_answer;
        });
    }
    // With a single colour, each pixel of the picture keeps it however far the picture is
    // stretched, and PNG stores it without loss, so the tests can compare exact colours.
    std::u16string WritePicture(const QString& name, QColor colour) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path.toStdU16String();
    }

    QTemporaryDir m_dir;
    std::u16string m_goodPath;
    // Without a value, the chooser counts as cancelled.
    std::optional<std::u16string> m_answer;
    FileDialogRequest m_request{};
    int m_nAsked = 0;
};

TEST_F(PreviewTest, LeftClickInTheAreaLoadsTheChosenPictureIntoTheBox) {
    m_answer = m_goodPath;
    // These two points lie on the left and the bottom line of the frame.
    Click({5, 33});
    Click({6, 202});
    EXPECT_EQ(m_nAsked, 0) << "a click outside the area opened the chooser";

    Click({6, 33});
    EXPECT_EQ(m_nAsked, 1);
    EXPECT_EQ(g_bHasPreview, 1);
    EXPECT_EQ(g_strPreviewPath, m_goodPath);
    const QImage shown = PreviewShown();
    // In the box's own coordinates the picture reaches from (1, 1) to (136, 169); the frame lies
    // around it at 0, 137 and 170.
    EXPECT_EQ(At(shown, 1, 1), Rgb(255, 0, 0));
    EXPECT_EQ(At(shown, 136, 169), Rgb(255, 0, 0));
    EXPECT_EQ(At(shown, 0, 0), kBlack) << "the picture covered the frame";
    EXPECT_EQ(At(shown, 137, 170), kBlack) << "the picture covered the frame";
    EXPECT_TRUE(m_request.openMode);
    EXPECT_EQ(m_request.filters.size(), 3u);
}

TEST_F(PreviewTest, RightClickClearsTheBoxButKeepsThePath) {
    m_answer = m_goodPath;
    Click({141, 201});
    ASSERT_EQ(g_bHasPreview, 1);
    Click({141, 201}, Qt::RightButton);
    EXPECT_EQ(g_bHasPreview, 0);
    EXPECT_EQ(g_strPreviewPath, m_goodPath);
    const QImage shown = PreviewShown();
    // The inside goes back to the plain dialog colour while the frame stays.
    EXPECT_EQ(At(shown, 1, 1), GetSysColour(SysColour::ButtonFace));
    EXPECT_EQ(At(shown, 0, 0), kBlack) << "clearing took the frame away";
    // Clears once more with no preview left, which must not open the chooser either.
    Click({141, 201}, Qt::RightButton);
    EXPECT_EQ(m_nAsked, 1) << "a right click opened the chooser";
}

TEST_F(PreviewTest, CancelledChooserChangesNothingAndABadFileLeavesNoPreview) {
    m_answer = m_goodPath;
    Click({60, 100});
    m_answer = std::nullopt;
    Click({60, 100});
    EXPECT_EQ(g_bHasPreview, 1) << "a cancelled chooser dropped the preview";
    EXPECT_EQ(g_strPreviewPath, m_goodPath);
    EXPECT_EQ(At(PreviewShown(), 60, 60), Rgb(255, 0, 0));

    // The file exists and can be read, so it is its content that makes the loading fail.
    const QString textPath = m_dir.filePath("notes.txt");
    QFile text(textPath);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    m_answer = textPath.toStdU16String();
    Click({60, 100});
    // The earlier preview is gone, yet the path already names the file that failed, so a path
    // alone does not mean there is a picture.
    EXPECT_EQ(g_bHasPreview, 0);
    EXPECT_EQ(g_strPreviewPath, textPath.toStdU16String());
}

TEST(StartUp, InitInstanceRunsTheMainWindowUntilEscapeAndReturnsFalse) {
    bool mainWindowShown = false;
    // InitInstance does not return while the main window is open, so the Escape that ends it is
    // queued beforehand.
    QTimer::singleShot(0, [&] {
        QWidget* main = QApplication::activeModalWidget();
        mainWindowShown = main && main->windowTitle() == "Vornik";
        QTest::keyClick(main->focusWidget(), Qt::Key_Escape);
    });
    // False tells the framework that there is no message loop left to run: the window has already
    // been opened and closed within this call.
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_TRUE(mainWindowShown);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(theApp.RegistryKey(), u"Local AppWizard-Generated Applications");
}

} // namespace
