// The dialog layer on real widgets: data exchange, keys, focus, clicks, the scroll bar, the window
// menu and modal runs.
#include "platform/app.h"
#include "platform/menu.h"
#include "platform/tests/fixture_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The application object of the test program: it counts the help commands that reach it.
class CTestApp : public CWinApp {
public:
    int m_nHelp = 0;
    // The map is built on the first call and then shared. Its link to CWinApp's map leaves the
    // base class's commands within reach, while kIdHelp is taken here.
    const MessageMap& GetMessageMap() const override {
        static const MessageMap map{&CWinApp::GetMessageMap(),
                                    {MapCommand<CTestApp>(kIdHelp, &CTestApp::OnHelp)}};
        return map;
    }

private:
    void OnHelp() { ++m_nHelp; }
};

// One object serves all the tests, so the fixture resets its count and main window each time.
CTestApp g_testApp;

// The dialog must have been created and must contain the id. The result is null if the control's
// widget is of another type than T.
template <class T> T* Control(CDialog& dialog, int id) {
    return qobject_cast<T*>(dialog.GetDlgItem(id)->Widget());
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dlg.Create());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.Widget()));
        g_testApp.m_pMainWnd = &m_dlg;
        g_testApp.m_nHelp = 0;
    }
    // Runs before the member m_dlg is destroyed, so the application never points at a dead dialog.
    void TearDown() override { g_testApp.m_pMainWnd = nullptr; }

    // Asks the window for its own focus child, which it remembers even when the window is not the
    // active one. The tests therefore do not depend on the desktop activating it.
    QWidget* Focus() { return m_dlg.Widget()->focusWidget(); }
    QWidget* Item(int id) { return m_dlg.GetDlgItem(id)->Widget(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus() ? Focus() : m_dlg.Widget(), key, modifiers);
    }
    // A click through the window, as the window system delivers it: the toolkit picks the
    // widget under the point and turns a quick second press into a double click.
    void ClickWindow(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        // Sent to the native window, so the point is in the dialog's coordinates. Sending it to a
        // widget directly would skip the choice of target that the click tests are about.
        QTest::mouseClick(m_dlg.Widget()->windowHandle(), button, Qt::NoModifier, point);
    }

    CFixtureDlg m_dlg;
};

TEST_F(DialogTest, ExchangeWritesWithoutNotificationsAndKeepsEqualTextUntouched) {
    auto* name = Control<QLineEdit>(m_dlg, kIdName);
    EXPECT_EQ(name->text(), "first");
    EXPECT_EQ(m_dlg.m_nNameChanges, 0) << "the first exchange notified a change";

    m_dlg.m_strName = u"second";
    m_dlg.UpdateData(false);
    EXPECT_EQ(name->text(), "second");
    EXPECT_EQ(m_dlg.m_nNameChanges, 0);

    // Setting a text on a QLineEdit moves the cursor to the end, so a cursor still at 2 shows that
    // UpdateData left the equal text alone.
    name->setCursorPosition(2);
    m_dlg.UpdateData(false);
    EXPECT_EQ(name->cursorPosition(), 2) << "an equal text was rewritten";

    name->setFocus();
    QTest::keyClicks(name, "xy");
    EXPECT_EQ(m_dlg.m_nNameChanges, 2) << "each typed character is one change";
    m_dlg.UpdateData(true);
    // The cursor was at 2, so "xy" went between "se" and "cond".
    EXPECT_EQ(m_dlg.m_strName, u"sexycond");
}

TEST_F(DialogTest, CheckExchangeReadsLiveStateAndWritesZeroForOutOfRange) {
    auto* box = Control<QAbstractButton>(m_dlg, kIdBox);
    EXPECT_TRUE(box->isChecked());
    struct Row {
        const char* what;
        int member;
        int shown;
    };
    for (const Row& row : {Row{"unmarked", 0, 0}, Row{"marked", 1, 1}, Row{"indeterminate", 2, 2},
                           Row{"above the range", 3, 0}, Row{"below the range", -1, 0}}) {
        // Each row goes out to the box and comes back. The member is overwritten by the second
        // call, so 3 and -1 return as the 0 that was really shown.
        m_dlg.m_nBox = row.member;
        m_dlg.UpdateData(false);
        m_dlg.UpdateData(true);
        EXPECT_EQ(m_dlg.m_nBox, row.shown) << row.what;
    }
}

TEST_F(DialogTest, DigitsOnlyBoxRefusesTypedLettersButTakesPastedText) {
    auto* number = Control<QLineEdit>(m_dlg, kIdNumber);
    number->setFocus();
    number->clear();
    // Typed key by key: the letters, the minus sign and the space are refused one at a time, and
    // the digits still get in.
    QTest::keyClicks(number, "a1-b2 ");
    EXPECT_EQ(number->text(), "12");

    QGuiApplication::clipboard()->setText("x9");
    // Pasting is not filtered, so the letter arrives too, at the cursor behind "12". Code that
    // reads this box cannot count on digits alone.
    QTest::keySequence(number, QKeySequence::Paste);
    EXPECT_EQ(number->text(), "12x9");
}

TEST_F(DialogTest, EditBoxesHaveNoLengthLimit) {
    auto* name = Control<QLineEdit>(m_dlg, kIdName);
    // QLineEdit stops at 32767 characters by default. 40000 is above that, so the text would be
    // cut if the limit had not been raised.
    const QString longText(40000, QLatin1Char('n'));
    name->setText(longText);
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, "z");
    EXPECT_EQ(name->text().size(), 40001);
}

TEST_F(DialogTest, NoButtonIsDefaultAndEnterSendsOkOrPressesTheFocusedButton) {
    // In a QDialog, push buttons are autoDefault unless told otherwise, and Enter in an edit box
    // could then press one of them instead of sending OK.
    for (QPushButton* button : m_dlg.Widget()->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
    }
    Item(kIdName)->setFocus();
    // Return and the keypad's Enter are different keys in Qt; both must send OK, hence the count
    // of 2.
    Key(Qt::Key_Return);
    Key(Qt::Key_Enter);
    EXPECT_EQ(m_dlg.m_nOk, 2);
    EXPECT_EQ(m_dlg.m_nGoClicks, 0);

    Item(kIdGo)->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(m_dlg.m_nGoClicks, 1);
    EXPECT_EQ(m_dlg.m_nOk, 2);
}

TEST_F(DialogTest, EscapeCloseBoxAndAltF4GiveCancel) {
    // With this off, the handler counts the cancel but leaves the dialog open, so all three ways
    // can be tried on one window.
    m_dlg.m_bEndOnCancel = false;
    Key(Qt::Key_Escape);
    m_dlg.Widget()->close();
    Key(Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(m_dlg.m_nCancel, 3);
    EXPECT_TRUE(m_dlg.Widget()->isVisible()) << "the handler decides whether the dialog ends";
}

TEST_F(DialogTest, TabMovesThroughTabStopsInTemplateOrderOnly) {
    EXPECT_EQ(Focus(), Item(kIdName)) << "the focus starts on the first tab stop";
    // kIdQuiet is missing because it has no tab stop. The last entry is the starting control
    // again: Tab wraps round, and the step back that follows goes from there to kIdBox.
    const std::vector<int> forward{kIdNumber, kIdGo, kIdBox, kIdName};
    for (int id : forward) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focus(), Item(id)) << "Tab should reach control " << id;
    }
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Item(kIdBox));

    QTest::mouseClick(Item(kIdQuiet), Qt::LeftButton);
    EXPECT_EQ(Focus(), Item(kIdQuiet)) << "a button without a tab stop takes focus on a click";
    EXPECT_EQ(m_dlg.m_nQuietClicks, 1);
}

TEST_F(DialogTest, ClicksOnStaticsReachTheDialogInClientCoordinates) {
    struct Row {
        const char* what;
        QPoint point;
        Qt::MouseButton button;
    };
    const Row rows[] = {
        {"left on the frame", {160, 20}, Qt::LeftButton},
        {"right on the frame's edge", {150, 10}, Qt::RightButton},
        {"left on the label", {155, 175}, Qt::LeftButton},
        {"left on the bare dialog", {300, 250}, Qt::LeftButton},
    };
    for (const Row& row : rows) {
        m_dlg.m_leftPresses.clear();
        m_dlg.m_rightPresses.clear();
        // The frame starts at (150, 10), so a click at (160, 20) is (10, 10) to the frame itself.
        // The dialog must report (160, 20), and exactly once, not once for the static and again
        // for the dialog.
        ClickWindow(row.point, row.button);
        const auto& presses =
            row.button == Qt::LeftButton ? m_dlg.m_leftPresses : m_dlg.m_rightPresses;
        ASSERT_EQ(presses.size(), 1u) << row.what;
        EXPECT_EQ(presses[0], (CPoint{row.point.x(), row.point.y()})) << row.what;
    }
}

// Qt delivers a quick second press as a double-click event instead of a press. Both the dialog and
// its buttons must count it, or fast clicking would lose every second one.
TEST_F(DialogTest, QuickClicksAreEachCounted) {
    for (int i = 0; i < 3; ++i)
        ClickWindow({200, 50});
    EXPECT_EQ(m_dlg.m_leftPresses.size(), 3u) << "a quick second press is still a press";

    const QPoint go = Item(kIdGo)->geometry().center();
    for (int i = 0; i < 4; ++i)
        ClickWindow(go);
    EXPECT_EQ(m_dlg.m_nGoClicks, 4);
}

TEST_F(DialogTest, ScrollBarActionsLeaveThePositionToTheHandler) {
    auto* bar = Control<QScrollBar>(m_dlg, kIdScroll);
    m_dlg.m_ctlScroll.SetScrollRange(0, 4);
    // 2 is the middle of the range 0 to 4, so each of the actions would move the bar if the bar
    // moved itself.
    m_dlg.m_ctlScroll.SetScrollPos(2);
    m_dlg.m_scrolls.clear();

    struct Row {
        const char* what;
        QAbstractSlider::SliderAction action;
        ScrollAction expected;
    };
    const Row rows[] = {
        {"line up", QAbstractSlider::SliderSingleStepSub, ScrollAction::LineUp},
        {"line down", QAbstractSlider::SliderSingleStepAdd, ScrollAction::LineDown},
        {"page up", QAbstractSlider::SliderPageStepSub, ScrollAction::PageUp},
        {"page down", QAbstractSlider::SliderPageStepAdd, ScrollAction::PageDown},
        {"top", QAbstractSlider::SliderToMinimum, ScrollAction::Top},
        {"bottom", QAbstractSlider::SliderToMaximum, ScrollAction::Bottom},
    };
    for (const Row& row : rows) {
        m_dlg.m_scrolls.clear();
        bar->triggerAction(row.action);
        ASSERT_EQ(m_dlg.m_scrolls.size(), 1u) << row.what;
        EXPECT_EQ(m_dlg.m_scrolls[0].action, row.expected) << row.what;
        // positionSeen is what the handler read while it ran, so this shows that the position was
        // still the old one at that moment.
        EXPECT_EQ(m_dlg.m_scrolls[0].positionSeen, 2) << row.what << ": moved before the handler";
        EXPECT_EQ(m_dlg.m_ctlScroll.GetScrollPos(), 2) << row.what << ": moved without the handler";
        // QAbstractSlider has already moved its slider position when it reports an action, and
        // afterwards takes that position as its value. It has to be set back, or the bar would
        // move although the handler did nothing.
        EXPECT_EQ(bar->sliderPosition(), 2) << row.what;
    }
}

TEST_F(DialogTest, DraggedThumbTracksWithoutSettingAndReleaseGivesItsPosition) {
    auto* bar = Control<QScrollBar>(m_dlg, kIdScroll);
    m_dlg.m_ctlScroll.SetScrollRange(0, 4);
    m_dlg.m_ctlScroll.SetScrollPos(1);
    // Runs the same drag with a handler that ignores the scroll and with one that sets the
    // position from it.
    for (bool takes : {false, true}) {
        m_dlg.m_ctlScroll.SetScrollPos(1);
        m_dlg.m_bTakeScrolls = takes;
        m_dlg.m_scrolls.clear();
        // The slider must be down first, so that the change of position counts as a drag and
        // arrives as ThumbTrack.
        bar->setSliderDown(true);
        bar->setSliderPosition(3);
        ASSERT_EQ(m_dlg.m_scrolls.size(), 1u);
        EXPECT_EQ(m_dlg.m_scrolls[0].action, ScrollAction::ThumbTrack);
        EXPECT_EQ(m_dlg.m_scrolls[0].thumb, 3);
        EXPECT_EQ(m_dlg.m_ctlScroll.GetScrollPos(), 1) << "a drag set the position";
        bar->setSliderDown(false);
        // The release adds two notifications to the one from the drag: first the final position,
        // then the end of the scroll.
        ASSERT_EQ(m_dlg.m_scrolls.size(), 3u);
        EXPECT_EQ(m_dlg.m_scrolls[1].action, ScrollAction::ThumbPosition);
        EXPECT_EQ(m_dlg.m_scrolls[1].thumb, 3);
        EXPECT_EQ(m_dlg.m_scrolls[2].action, ScrollAction::EndScroll);
        // Dragged from 1 to 3, the bar stays at 3 only if the handler set it. Otherwise the thumb
        // goes back to 1 on release.
        const int expected = takes ? 3 : 1;
        EXPECT_EQ(m_dlg.m_ctlScroll.GetScrollPos(), expected) << "handler takes: " << takes;
        EXPECT_EQ(bar->sliderPosition(), expected) << "handler takes: " << takes;
    }
}

TEST_F(DialogTest, SettingTheRangeClampsThePositionAndExchangeReadsIt) {
    m_dlg.m_ctlScroll.SetScrollRange(0, 5);
    m_dlg.m_ctlScroll.SetScrollPos(4);
    // The position 4 lies outside the new range 0 to 2 and is brought down to 2, which is what the
    // exchange then reads.
    m_dlg.m_ctlScroll.SetScrollRange(0, 2);
    int minimum = -1;
    int maximum = -1;
    m_dlg.m_ctlScroll.GetScrollRange(&minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 2);
    m_dlg.UpdateData(true);
    EXPECT_EQ(m_dlg.m_nScroll, 2);
    m_dlg.m_nScroll = 1;
    m_dlg.UpdateData(false);
    EXPECT_EQ(m_dlg.m_ctlScroll.GetScrollPos(), 1);
    // Covers all the calls above: ranges, positions and exchanges set by the program do not come
    // back as scroll notifications.
    EXPECT_TRUE(m_dlg.m_scrolls.empty()) << "setting the bar notified the dialog";
}

TEST_F(DialogTest, HelpKeyWithoutModifiersReachesTheApplication) {
    struct Row {
        const char* what;
        Qt::KeyboardModifiers modifiers;
        int helps;
    };
    const Row rows[] = {{"plain F1", Qt::NoModifier, 1},
                        {"Shift+F1", Qt::ShiftModifier, 0},
                        {"Ctrl+F1", Qt::ControlModifier, 0},
                        {"Alt+F1", Qt::AltModifier, 0}};
    for (const Row& row : rows) {
        // Reset for each row, so the row with plain F1 cannot hide a wrong count in the rows with
        // modifiers.
        g_testApp.m_nHelp = 0;
        Key(Qt::Key_F1, row.modifiers);
        EXPECT_EQ(g_testApp.m_nHelp, row.helps) << row.what;
    }
}

TEST_F(DialogTest, WindowMenuCarriesItsCommandsAndAppendedItems) {
    CMenu* menu = m_dlg.GetSystemMenu(false);
    ASSERT_NE(menu, nullptr);
    // The window menu starts with four items. The separator and "&Extra" therefore become numbers
    // five and six, at indexes 4 and 5.
    EXPECT_EQ(menu->GetMenuItemCount(), 4);
    menu->AppendMenu(MenuItem::Separator);
    // Items appended after the menu was first shown are shown as well.
    ASSERT_NE(menu->Menu(), nullptr);
    // The check above has already called Menu(), which made the QMenu, so this item has to be
    // added to the existing one.
    menu->AppendMenu(MenuItem::String, 0x0010, u"&Extra");
    EXPECT_EQ(menu->GetMenuItemCount(), 6);
    ASSERT_EQ(menu->Menu()->actions().size(), 6);
    EXPECT_TRUE(menu->Menu()->actions()[4]->isSeparator());
    EXPECT_EQ(menu->Menu()->actions()[5]->text(), "&Extra");
    QAction* close = nullptr;
    for (QAction* action : menu->Menu()->actions()) {
        // The command id travels in the action's data, so Close is found by its command and not by
        // its text or place.
        if (action->data().toUInt() == kScClose)
            close = action;
    }
    ASSERT_NE(close, nullptr);
    m_dlg.m_bEndOnCancel = false;
    close->trigger();
    EXPECT_EQ(m_dlg.m_nCancel, 1) << "the menu's Close is Cancel";
}

TEST_F(DialogTest, WindowMenuItemsCanBeGreyedBeforeAndAfterTheMenuIsBuilt) {
    CMenu menu(m_dlg.Widget(), {});
    menu.AppendMenu(MenuItem::String, 0x0010, u"Early\tCtrl+E");
    menu.AppendMenu(MenuItem::String, 0x0020, u"Late");
    // The QMenu has not been asked for yet, so the state has to be kept with the item and applied
    // when Menu() makes the actions. An unknown id returns false.
    EXPECT_TRUE(menu.EnableMenuItem(0x0010, false));
    EXPECT_FALSE(menu.EnableMenuItem(0x0030, false)) << "no such item";
    const QList<QAction*> actions = menu.Menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_EQ(actions[0]->text(), "Early\tCtrl+E");
    EXPECT_TRUE(actions[1]->isEnabled());
    // From here on the actions exist, and each change must show on them directly.
    menu.EnableMenuItem(0x0010, true);
    menu.EnableMenuItem(0x0020, false);
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_FALSE(menu.IsMenuItemEnabled(0x0020));
}

TEST_F(DialogTest, AnActionItemIsTheOwnersActionAndTriggersIt) {
    std::vector<unsigned> chosen;
    CMenu menu(m_dlg.Widget(), [&](unsigned command) { chosen.push_back(command); });
    QAction shared(QStringLiteral("Shared"));
    shared.setShortcut(QKeySequence(Qt::Key_F6));
    int triggered = 0;
    QObject::connect(&shared, &QAction::triggered, [&] { ++triggered; });
    ASSERT_TRUE(menu.AppendAction(0x0010, &shared));
    EXPECT_TRUE(menu.EnableMenuItem(0x0010, false)) << "greyed before the menu is built";
    const QList<QAction*> actions = menu.Menu()->actions();
    ASSERT_EQ(actions.size(), 1);
    // The menu shows the very same QAction, not a copy, so greying the menu item also greys the
    // action wherever else it is used.
    EXPECT_EQ(actions[0], &shared);
    EXPECT_FALSE(shared.isEnabled());
    menu.EnableMenuItem(0x0010, true);
    EXPECT_TRUE(menu.IsMenuItemEnabled(0x0010));
    actions[0]->trigger();
    EXPECT_EQ(triggered, 1);
    // The owner's callback stays silent for such an item. If it were called as well, one choice
    // would run the command twice.
    EXPECT_TRUE(chosen.empty()) << "the action's own owner runs it, not the menu's";
}

TEST_F(DialogTest, ASubmenusItemsGoToTheOwnerOnceAndMayEmptyTheirMenu) {
    std::vector<unsigned> chosen;
    // Declared before the menu because the callback captures it by reference; it is filled in once
    // the submenu exists.
    CMenu* sub = nullptr;
    CMenu menu(m_dlg.Widget(), [&](unsigned command) {
        chosen.push_back(command);
        // As a list of recent files rebuilds itself when one of them is chosen.
        sub->RemoveAllItems();
        // This runs while the chosen action is still being handled. The removal must therefore not
        // destroy that action at once.
        sub->AppendMenu(MenuItem::String, 0x0030, u"Again");
    });
    menu.AppendMenu(MenuItem::String, 0x0010, u"Plain");
    sub = menu.AppendSubMenu(0x0020, u"More");
    ASSERT_NE(sub, nullptr);
    sub->AppendMenu(MenuItem::String, 0x0030, u"First & only");
    EXPECT_TRUE(sub->SetItemTip(0x0030, u"/the/full/path"));
    QMenu* top = menu.Menu();
    ASSERT_EQ(top->actions().size(), 2);
    QAction* more = top->actions()[1];
    ASSERT_NE(more->menu(), nullptr);
    EXPECT_EQ(more->text(), "More");
    QMenu* shown = more->menu();
    EXPECT_EQ(shown->actions()[0]->toolTip(), "/the/full/path");
    EXPECT_EQ(shown->actions()[0]->statusTip(), "/the/full/path");

    // Chosen by keys, through the menu and its submenu, as a user goes.
    top->popup(m_dlg.Widget()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    // Makes "More" the current item, so that the Right key opens its submenu.
    top->setActiveAction(more);
    QTest::keyClick(top, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    QTest::keyClick(shown, Qt::Key_Return);
    // QMenu reports a submenu's choice in the parent menus as well. One entry here shows that the
    // owner is still told only once.
    EXPECT_EQ(chosen, std::vector<unsigned>{0x0030});
    // Carries out deletions that were put off with deleteLater, which no event loop does here.
    // Only then does the count below show just the new items.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(shown->actions().size(), 1);
    EXPECT_EQ(shown->actions()[0]->text(), "Again") << "the new items are shown at once";

    // Triggered as a program would, and the top menu's own item too.
    shown->actions()[0]->trigger();
    top->actions()[0]->trigger();
    // The callback rebuilds the submenu on every choice, even for "Plain", but each trigger adds
    // exactly one id.
    EXPECT_EQ(chosen, (std::vector<unsigned>{0x0030, 0x0030, 0x0010}));

    // A greyed submenu item keeps its menu shut; its menu is still there for new items.
    EXPECT_TRUE(menu.EnableMenuItem(0x0020, false));
    EXPECT_FALSE(more->isEnabled());
    EXPECT_FALSE(menu.IsMenuItemEnabled(0x0020));
}

TEST_F(DialogTest, AltSpaceOpensTheWindowMenu) {
    QMenu* menu = m_dlg.GetSystemMenu(false)->Menu();
    EXPECT_FALSE(menu->isVisible());
    // The menu has to open without waiting for a choice, or this call would not return to the
    // checks below.
    Key(Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(menu->isVisible());
    // An open popup takes mouse and keyboard input, so it is closed before the test ends.
    menu->hide();
}

// Whether the condition comes true while events are processed. QtTest's own waiting checks
// report to a log that a gtest run never reads, so the verdict goes to gtest instead.
template <class Condition> bool Eventually(Condition condition) {
    // Returns as soon as the condition holds, and false if it still does not after two seconds.
    return QTest::qWaitFor(condition, 2000);
}

TEST_F(DialogTest, SizeChangesReachTheHandlerWithTheirKind) {
    QWidget* window = m_dlg.Widget();
    // Drops the sizes reported while the dialog was being shown, so that only the changes below
    // are judged.
    m_dlg.m_sizes.clear();
    window->showMaximized();
    EXPECT_TRUE(Eventually(
        [&] { return !m_dlg.m_sizes.empty() && m_dlg.m_sizes.back() == SizeKind::Maximized; }));
    window->showMinimized();
    // The window system changes the state in its own time. Each state is awaited before the next
    // is asked for, so the kinds cannot overtake each other.
    EXPECT_TRUE(Eventually([&] { return m_dlg.m_sizes.back() == SizeKind::Minimized; }));
    window->showNormal();
    EXPECT_TRUE(Eventually([&] { return m_dlg.m_sizes.back() == SizeKind::Restored; }));
    // The dialog must also get its size of 400 by 300 back, not just the kind of a restored
    // window.
    EXPECT_TRUE(Eventually([&] { return window->size() == QSize(400, 300); }))
        << window->size().width() << " x " << window->size().height();
}

TEST_F(DialogTest, ResizeOfAFixedDialogSnapsBack) {
    QWidget* window = m_dlg.Widget();
    window->resize(500, 350);
    // The wrong size may be in force for a moment, so the check waits for the return to 400 by 300
    // instead of looking once.
    EXPECT_TRUE(Eventually([&] { return window->size() == QSize(400, 300); }))
        << window->size().width() << " x " << window->size().height();
}

TEST_F(DialogTest, InvalidateWithEraseRunsThePaintHandler) {
    ASSERT_TRUE(Eventually([&] { return m_dlg.m_nPaints >= 1; }));
    // Lets paints still on their way from the first showing finish, so they are not counted after
    // `before` is read.
    QTest::qWait(20);
    const int before = m_dlg.m_nPaints;
    const CRect area = CRect::FromSize(0, 0, 50, 50);
    // Both calls come before any event is processed, so they can be joined into a single paint.
    m_dlg.InvalidateRect(&area, true);
    m_dlg.InvalidateRect(&area, true);
    EXPECT_TRUE(Eventually([&] { return m_dlg.m_nPaints >= before + 1; }));
    // The wait above ends at the first paint. This one leaves time for a surplus second paint to
    // show up before the exact count.
    QTest::qWait(20);
    EXPECT_EQ(m_dlg.m_nPaints, before + 1) << "two invalidations make one paint";
}

TEST(ModalRun, NestedRunsEndInOrderAndDisableTheOwner) {
    CFixtureDlg outer;
    CFixtureDlg inner;
    int innerResult = 0;
    bool outerBlocked = false;
    // The timer is set before DoModal, which does not return until the dialog ends. It fires
    // inside the outer dialog's event loop, when that dialog is the active modal window.
    QTimer::singleShot(0, [&] {
        QWidget* outerWindow = QApplication::activeModalWidget();
        // Set before the inner DoModal for the same reason. It checks the owner and then sends
        // Escape, which is what lets the inner run return.
        QTimer::singleShot(0, [&, outerWindow] {
            QWidget* innerWindow = QApplication::activeModalWidget();
            outerBlocked = innerWindow != outerWindow && innerWindow->parentWidget() == outerWindow;
            QTest::keyClick(innerWindow->focusWidget(), Qt::Key_Escape);
        });
        innerResult = inner.DoModal();
        // Reached only after the inner run has ended, so the active modal window is the outer one
        // again and this Escape ends it. Without it, the outer DoModal below would not return.
        QTest::keyClick(QApplication::activeModalWidget()->focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_TRUE(outerBlocked) << "the inner dialog was not owned by the outer one";
    EXPECT_EQ(outer.Widget(), nullptr) << "the window outlived its modal run";
}

} // namespace
