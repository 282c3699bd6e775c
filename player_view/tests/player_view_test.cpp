// The player view as a window of its own on one screen: its keys, what it draws and when.
#include "player_view/tests/player_view_fixture.h"

#include "player_view/card_grid.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

TEST_F(PlayerViewTest, OpensBesideTheMainWindowAndLeavesItTheKeyboard) {
    ASSERT_EQ(QGuiApplication::screens().size(), 1) << "run with the one-screen configuration";
    QPixmap icon(32, 32);
    icon.fill(Qt::darkGreen);
    m_main->setWindowIcon(QIcon(icon));

    m_view->ShowFor(m_main.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
    QTest::qWait(50);

    EXPECT_FALSE(m_view->isFullScreen());
    EXPECT_EQ(m_view->size(), QSize(CPlayerView::kNormalWidth, CPlayerView::kNormalHeight));
    EXPECT_FALSE(m_view->frameGeometry().intersects(m_main->frameGeometry()));
    EXPECT_TRUE(m_view->screen()->availableGeometry().contains(m_view->frameGeometry()));
    EXPECT_EQ(QApplication::activeWindow(), m_main.get());
    EXPECT_EQ(m_view->windowTitle(), QString("Vornik - Player View"));
    EXPECT_EQ(m_view->windowIcon().pixmap(32).toImage(), icon.toImage());

    // Asked again while open, it stays where the user may have put it.
    m_view->move(m_view->pos() + QPoint(10, 10));
    const QRect moved = m_view->geometry();
    m_view->ShowFor(m_main.get());
    EXPECT_EQ(m_view->geometry(), moved);
}

} // namespace
