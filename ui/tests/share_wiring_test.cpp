// Sharing the player view as the main window and the battle list start and stop it: Ctrl+F5 and
// the menus, the Share window, every change reaching a browser, and nothing listening before or
// after. Run in a network of its own with nothing but loopback.
#include "battle_list/battle_list_window.h"
#include "platform/menu.h"
#include "roster/roster.h"
#include "share/share_link.h"
#include "share/share_server.h"
#include "share/share_window.h"
#include "ui/resource.h"
#include "ui/tests/main_window_fixture.h"

#include <QAction>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>
#include <gtest/gtest.h>

namespace {

// The TCP ports listened on in this network, which is the test's own.
QList<int> ListeningPorts() {
    // The kernel lists IPv4 and IPv6 sockets in separate tables. A port listened on in both is
    // returned twice, so comparing the result with one entry also rules out a second listener on
    // the other protocol.
    QList<int> ports;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The first line holds the column titles.
        file.readLine();
        for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
            // The columns are padded with runs of spaces, which simplified() shrinks to one. Field
            // 1 is then the local address as ADDRESS:PORT and field 3 the socket's state, both in
            // hexadecimal.
            const QList<QByteArray> fields = line.simplified().split(' ');
            // State 0A is listening; connected sockets have other states and are left out. A local
            // address of 0100007F:BAC2 gives port 47810.
            if (fields.size() > 3 && fields[3] == "0A")
                ports << fields[1].split(':').value(1).toInt(nullptr, 16);
        }
    }
    return ports;
}

class ShareWiringTest : public MainWindowFixture {
protected:
    CShareWindow* Window() { return m_dlg.Share().Window(); }
    // The address is read from the Share window's text box, as a user would copy it, and is empty
    // while there is no window.
    QString Url() { return Window() ? Window()->findChild<QLineEdit*>()->text() : QString(); }
    QAction* MenuItem(unsigned id) {
        // Items are matched by the command id kept in the action's data, not by their text.
        for (QAction* action : m_dlg.GetSystemMenu(false)->Menu()->actions()) {
            if (!action->isSeparator() && action->data().toUInt() == id)
                return action;
        }
        return nullptr;
    }
};

TEST_F(ShareWiringTest, CtrlF5SharesEveryChangeUntilPressedAgain) {
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    EXPECT_TRUE(ListeningPorts().isEmpty()) << "nothing listens unasked";
    EXPECT_EQ(Window(), nullptr);

    // The key goes to the name box, not to the window, so the shortcut has to work while the user
    // is typing.
    QTest::keyClick(Item(IDC_ENTRY_NAME), Qt::Key_F5, Qt::ControlModifier);
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    EXPECT_EQ(Window()->windowTitle(), "Vornik - Share");
    // Loopback is all this network has; the default port is free in it.
    EXPECT_TRUE(Url().startsWith("http://127.0.0.1:47810/")) << Url().toStdString();
    EXPECT_EQ(ListeningPorts(), QList<int>{47810});

    QWebSocket browser;
    std::vector<QJsonObject> states;
    QObject::connect(&browser, &QWebSocket::textMessageReceived, [&](const QString& text) {
        states.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
    });
    // The socket's address is the page's own with the scheme changed and "live" added at the end;
    // all that follows the port is kept.
    browser.open(QUrl(QString(Url()).replace("http:", "ws:") + "live"));
    // A browser is sent the state on connecting, before anything in the battle changes. Here no
    // turn has been taken yet, which the state gives as -1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return states.size() == 1; }, 5000));
    EXPECT_EQ(states[0]["current"].toInt(), -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg.Share().Server().Watchers() == 1; }, 3000));

    // Closing the window keeps sharing; the next step reaches the browser.
    Window()->close();
    QTest::mouseClick(Item(IDC_NEXT_STEP), Qt::LeftButton);
    // One step sends one more state. It is the first turn of the battle, so current goes from -1
    // to 0 and the round is 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return states.size() == 2; }, 3000));
    EXPECT_EQ(states[1]["current"].toInt(), 0);
    EXPECT_EQ(states[1]["round"].toInt(), 1);

    // The window menu's item, after the battle list's.
    QAction* item = MenuItem(ID_SYS_SHARE_PLAYER_VIEW);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Share Player View");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    // The item switches sharing as the key does, so triggering it now stops the sharing that
    // Ctrl+F5 started.
    item->trigger();
    EXPECT_FALSE(m_dlg.Share().IsSharing());
    EXPECT_TRUE(ListeningPorts().isEmpty());
    // The port is closed at once, but the browser's side learns of it through the event loop,
    // hence the wait.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return browser.state() == QAbstractSocket::UnconnectedState; }, 1000));
}

TEST_F(ShareWiringTest, TheBattleListSharesToo) {
    QTest::keyClick(Item(IDC_ENTRY_NAME), Qt::Key_L, Qt::ControlModifier);
    CBattleListWindow* list = m_dlg.BattleList().Window();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    QAction* viewItem = nullptr;
    // The View menu is found by its title, with the & that marks its access key.
    for (QMenu* menu : list->findChildren<QMenu*>()) {
        if (menu->title() == "&View")
            for (QAction* action : menu->actions())
                if (action->text() == "Share Player View")
                    viewItem = action;
    }
    ASSERT_NE(viewItem, nullptr);
    // The key is sent to the battle list this time, yet the sharing checked is the main window's:
    // both windows start and stop the same one.
    QTest::keyClick(list, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(m_dlg.Share().IsSharing());
    // Kept for comparison, because stopping and starting again must give another address.
    const QString first = Url();
    viewItem->trigger();
    EXPECT_FALSE(m_dlg.Share().IsSharing());
    viewItem->trigger();
    ASSERT_TRUE(m_dlg.Share().IsSharing());
    EXPECT_NE(Url(), first) << "a new token for every start";
    QTest::keyClick(list, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_FALSE(m_dlg.Share().IsSharing());
}

TEST_F(ShareWiringTest, ATakenPortGivesWayToAFreeOne) {
    QTcpServer taken;
    // The test holds the default port itself, so the server finds it in use when sharing starts.
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 47810));
    QTest::keyClick(Item(IDC_ENTRY_NAME), Qt::Key_F5, Qt::ControlModifier);
    ASSERT_TRUE(m_dlg.Share().IsSharing());
    const quint16 port = m_dlg.Share().Server().Port();
    EXPECT_NE(port, 47810);
    // The address shown must carry the port the server really got, or a browser would be sent to
    // the wrong listener.
    EXPECT_TRUE(Url().startsWith(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
}

} // namespace
