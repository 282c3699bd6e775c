// The player view on a machine with a second screen: it goes full-screen on the screen that does
// not hold the main window, also from a window on the main window's screen. Runs with the offscreen
// platform's two-screen configuration.
#include "player_view/tests/player_view_fixture.h"

#include <functional>

namespace {

QScreen* ScreenNamed(const char* name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

TEST_F(PlayerViewTest, OpensFullScreenOnTheScreenWithoutTheMainWindow) {
    QScreen* desk = ScreenNamed("desk");
    QScreen* table = ScreenNamed("table");
    ASSERT_TRUE(desk && table) << "run with the two-screen configuration";
    struct Row {
        const char* what;
        QPoint mainWindowAt;
        QScreen* expected;
    };
    const Row rows[] = {
        {"main window on the desk screen", {100, 100}, table},
        {"main window moved to the other screen", {1700, 100}, desk},
    };
    for (const Row& row : rows) {
        m_main->move(row.mainWindowAt);
        m_main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get())) << row.what;
        m_view->ShowFor(m_main.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view)) << row.what;
        QTest::qWait(50);
        EXPECT_TRUE(m_view->isFullScreen()) << row.what;
        EXPECT_EQ(m_view->screen(), row.expected) << row.what;
        EXPECT_EQ(m_view->geometry(), row.expected->geometry()) << row.what;

        // Leaving full-screen leaves a normal window on the same screen.
        QTest::keyClick(m_view->windowHandle(), Qt::Key_F11);
        EXPECT_FALSE(m_view->isFullScreen()) << row.what;
        EXPECT_EQ(m_view->size(), QSize(CPlayerView::kNormalWidth, CPlayerView::kNormalHeight))
            << row.what;
        EXPECT_TRUE(row.expected->geometry().contains(m_view->geometry())) << row.what;
        QTest::keyClick(m_view->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(m_view->isVisible()) << row.what;
    }
}

TEST_F(PlayerViewTest, AWindowOnTheMainWindowsScreenGoesFullScreenOnTheOtherOne) {
    QScreen* desk = ScreenNamed("desk");
    QScreen* table = ScreenNamed("table");
    ASSERT_TRUE(desk && table) << "run with the two-screen configuration";
    struct Row {
        const char* what;
        std::function<void()> ask;
    };
    const Row rows[] = {
        {"F5 again in the main window", [&] { m_view->ShowFor(m_main.get()); }},
        {"F11 in the view", [&] { QTest::keyClick(m_view->windowHandle(), Qt::Key_F11); }},
    };
    for (const Row& row : rows) {
        // As a screen that went away leaves it: a window on the main window's screen.
        m_view->ShowFor(m_main.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view)) << row.what;
        m_view->showNormal();
        m_view->move(900, 200);
        ASSERT_EQ(m_view->screen(), desk) << row.what;

        row.ask();
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_view->geometry() == table->geometry(); }))
            << row.what;
        EXPECT_TRUE(m_view->isFullScreen()) << row.what;
        EXPECT_EQ(m_view->screen(), table) << row.what;
        m_view->close();
    }
}

} // namespace
