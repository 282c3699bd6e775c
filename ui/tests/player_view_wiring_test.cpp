// The player view as the main window opens and drives it: F5 and the window-menu item, and the
// presenter's remote taking the main window's Next Step.
#include "platform/menu.h"
#include "player_view/player_view.h"
#include "roster/roster.h"
#include "ui/resource.h"
#include "ui/tests/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PlayerViewWiringTest : public MainWindowFixture {
protected:
    CPlayerView* View() { return m_dlg.PlayerView().View(); }
    void PressButton(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }
    QAction* PlayerViewItem() {
        for (QAction* action : m_dlg.GetSystemMenu(false)->Menu()->actions()) {
            if (!action->isSeparator() && action->data().toUInt() == ID_SYS_PLAYER_VIEW)
                return action;
        }
        return nullptr;
    }
};

TEST_F(PlayerViewWiringTest, F5AndTheWindowMenuOpenTheView) {
    QWidget* nameBox = Item(IDC_ENTRY_NAME);
    nameBox->setFocus();
    EXPECT_EQ(View(), nullptr) << "nothing opens unasked";

    QTest::keyClick(nameBox, Qt::Key_F5);
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(View()));
    EXPECT_TRUE(View()->isWindow());
    EXPECT_EQ(View()->windowTitle(), "Vornik - Player View");
    // The offscreen platform activates every window it shows; that the keyboard stays in the main
    // window is checked under real window systems (player_view_real_server_test.cpp). Inside the
    // main window, the focus stays where it was.
    EXPECT_EQ(m_dlg.Widget()->focusWidget(), nameBox);

    View()->close();
    EXPECT_FALSE(View()->isVisible());
    EXPECT_TRUE(m_dlg.Widget()->isVisible()) << "closing the view leaves the program running";

    QAction* item = PlayerViewItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Player View");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F5));
    item->trigger();
    EXPECT_TRUE(View()->isVisible());
}

TEST_F(PlayerViewWiringTest, TheRemoteTakesTheMainWindowsNextStep) {
    for (int i = 0; i < 3; ++i)
        PressButton(IDC_ADD);
    QWidget* button = Item(IDC_ADD);
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_F5);
    ASSERT_NE(View(), nullptr) << "F5 works whichever control has the focus";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(View()));

    struct Row {
        const char* what;
        Qt::Key key;
        int turn;
    };
    const Row rows[] = {
        {"Space gives the first turn", Qt::Key_Space, 0},
        {"Page Down passes it on", Qt::Key_PageDown, 1},
        {"Right passes it on", Qt::Key_Right, 2},
        {"Space wraps to the first", Qt::Key_Space, 0},
    };
    for (const Row& row : rows) {
        const int steps = m_dlg.History().Count();
        QTest::keyClick(View(), row.key);
        EXPECT_EQ(g_pCurrent, g_byIni[row.turn]) << row.what;
        EXPECT_EQ(m_dlg.History().Count(), steps + 1) << row.what << ": one step, as the button";
    }

    // The board shows the turn exactly as after the button.
    const QImage byRemote = Board();
    m_dlg.Undo();
    PressButton(IDC_NEXT_STEP);
    EXPECT_EQ(Board(), byRemote);
}

} // namespace
