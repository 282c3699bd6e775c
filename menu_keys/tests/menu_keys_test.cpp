// The program's menu by F10, the Menu key and Shift+F10, on a real window with an edit box, which
// keeps its own context menu, and a button, which has none.
#include "menu_keys/menu_keys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class MenuKeysTest : public testing::Test {
protected:
    void SetUp() override {
        m_window.move(120, 90);
        auto* layout = new QVBoxLayout(&m_window);
        m_edit = new QLineEdit(&m_window);
        m_button = new QPushButton(QStringLiteral("Add"), &m_window);
        layout->addWidget(m_edit);
        layout->addWidget(m_button);
        m_menu.addAction(QStringLiteral("About Vornik..."));
        InstallMenuKeys(&m_window, [this] { return &m_menu; });
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    void TearDown() override {
        m_menu.hide();
        for (QWidget* popup = QApplication::activePopupWidget(); popup;
             popup = QApplication::activePopupWidget())
            popup->close();
    }
    // Whether the edit box's own menu is what opened.
    static bool EditMenuOpen() {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return popup && popup->actions().size() > 3;
    }

    QWidget m_window;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
    QMenu m_menu;
};

TEST_F(MenuKeysTest, F10OpensTheMenuAtTheTopLeftWhereverTheKeyboardIs) {
    for (QWidget* focused : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_button)}) {
        SCOPED_TRACE(focused->metaObject()->className());
        focused->setFocus();
        QTest::keyClick(m_window.windowHandle(), Qt::Key_F10);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_menu.isVisible(); }));
        EXPECT_EQ(m_menu.pos(), m_window.mapToGlobal(QPoint(0, 0)));
        m_menu.hide();
    }
}

// The window system turns the Menu key into a context-menu request to the focused control, as
// Shift+F10 is turned into one here; this platform sends none, so the test sends it.
void PressMenuKey(QWidget* /*window*/) {
    QWidget* focused = QApplication::focusWidget();
    const QPoint inside = focused->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, inside, focused->mapToGlobal(inside));
    QApplication::sendEvent(focused, &request);
}

void PressShiftF10(QWidget* window) {
    QTest::keyClick(window->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
}

TEST_F(MenuKeysTest, TheMenuKeyAndShiftF10OpenItOnlyWhereTheControlHasNoMenuOfItsOwn) {
    const struct {
        const char* what;
        void (*press)(QWidget* window);
    } keys[] = {
        {"the Menu key", PressMenuKey},
        {"Shift+F10", PressShiftF10},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        // A closed popup may leave the window to be activated again.
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_button->setFocus();
        k.press(&m_window);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_menu.isVisible(); })) << "on a button";
        m_menu.hide();

        m_edit->setFocus();
        k.press(&m_window);
        EXPECT_TRUE(QTest::qWaitFor([] { return EditMenuOpen(); }))
            << "the edit box keeps its own menu";
        EXPECT_FALSE(m_menu.isVisible());
        TearDown();
    }
}

} // namespace
