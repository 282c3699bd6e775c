// The player view opened by the real main window under a real window system, where activation,
// keyboard focus and full-screen are the window manager's or the compositor's doing and not the
// toolkit's: keys are typed through the server, as a game master's keyboard would type them.
//
// The X11 cases run under ui/tests/under_xvfb.sh: Xvfb with openbox and two monitors side by side,
// "desk" and "table", which they remove and add back with xrandr. The Wayland cases run under
// ui/tests/under_sway.sh: a headless sway with two outputs, typed into with wtype; those under
// ui/tests/under_mutter.sh and ui/tests/under_kwin.sh, headless mutter and KWin, type through the
// compositor's own input interfaces.
#include "battle_list/battle_list_window.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "player_view/player_view.h"
#include "roster/roster.h"
#include "ui/resource.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/message_box_answers.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include <cstring>
#include <string>
#include <utility>

#ifdef VORNIK_KWIN_FAKE_INPUT
#include <fake-input-client.h>
#include <linux/input-event-codes.h>
#include <wayland-client.h>
#endif

namespace {

// Generous: the window manager, the compositor and the server are other processes on a busy
// machine. Every wait ends as soon as its condition holds.
constexpr int kTimeoutMs = 20000;

// The desk monitor holds the main window; the table's monitor is the one right of it.
const QString kTableMonitor = QStringLiteral("table");
const QString kTableGeometry = QStringLiteral("1920/508x1080/286+1920+0");

// Runs a tool to its end while this program goes on answering the server.
void RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForStarted(kTimeoutMs)) << program.toStdString() << " did not start";
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kTimeoutMs))
        << program.toStdString() << " did not end";
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
    ASSERT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
}

std::string Describe(const QRect& rect) {
    return QStringLiteral("%1 x %2 at %3, %4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y())
        .toStdString();
}

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

QScreen* ScreenOtherThan(const QScreen* screen) {
    for (QScreen* other : QGuiApplication::screens())
        if (other != screen)
            return other;
    return nullptr;
}

class RealServerTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The window system gives a new window the keyboard on its own; wait for that.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == Main(); }, kTimeoutMs))
            << "the window system never activated the main window";
        NameBox()->setFocus();
        m_dlg.GetDlgItem(IDC_ENTRY_NAME)->SetWindowText(u"");
    }

    QWidget* Main() { return m_dlg.Widget(); }
    QWidget* NameBox() { return Item(IDC_ENTRY_NAME); }
    CPlayerView* View() { return m_dlg.PlayerView().View(); }
    std::u16string Name() { return m_dlg.GetDlgItem(IDC_ENTRY_NAME)->GetWindowText(); }

    // True once the view stands full-screen on that screen, as the window system placed it.
    bool FullScreenOn(const QScreen* screen) {
        return View() && View()->isVisible() && View()->isFullScreen() &&
               View()->screen() == screen && View()->geometry() == screen->geometry();
    }

    // Types through the window system and waits for the text to reach the Name box, which it
    // does only while the main window has the keyboard.
    void TypeIntoNameBox(const std::u16string& text, const QString& typist,
                         const QStringList& arguments) {
        const std::u16string expected = Name() + text;
        RunTool(typist, arguments);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Name() == expected; }, kTimeoutMs))
            << "the Name box holds \"" << QString::fromStdU16String(Name()).toStdString()
            << "\" rather than \"" << QString::fromStdU16String(expected).toStdString()
            << "\": the keyboard left the main window";
        EXPECT_EQ(QApplication::activeWindow(), Main())
            << (QApplication::activeWindow()
                    ? QApplication::activeWindow()->windowTitle().toStdString()
                    : std::string("no window"))
            << " is active";
        EXPECT_EQ(QApplication::focusWidget(), NameBox());
    }
};

// ---- X11: Xvfb, openbox, two RandR monitors

class X11Test : public RealServerTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs under ui/tests/under_xvfb.sh";
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the desk and the table's monitor";
        m_desk = ScreenNamed(QStringLiteral("desk"));
        m_table = ScreenNamed(kTableMonitor);
        ASSERT_TRUE(m_desk && m_table);
        RealServerTest::SetUp();
        // Near the desk's top left corner, with room beside it for the view.
        const QPoint corner = m_desk->geometry().topLeft() + QPoint(40, 40);
        Main()->move(corner);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return Main()->frameGeometry().topLeft() == corner && Main()->screen() == m_desk;
            },
            kTimeoutMs))
            << "the main window stands on " << Main()->screen()->name().toStdString();
    }
    void TearDown() override {
        if (!ScreenNamed(kTableMonitor))
            AddTableMonitor();
        RealServerTest::TearDown();
    }

    void Type(const char* text) {
        TypeIntoNameBox(QString::fromLatin1(text).toStdU16String(), QStringLiteral("xdotool"),
                        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                         QString::fromLatin1(text)});
    }
    void PressF5() {
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F5")});
    }

    void RemoveTableMonitor() {
        RunTool(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), kTableMonitor});
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QGuiApplication::screens().size() == 1; }, kTimeoutMs));
        m_table = nullptr;
    }
    void AddTableMonitor() {
        RunTool(QStringLiteral("xrandr"), {QStringLiteral("--setmonitor"), kTableMonitor,
                                           kTableGeometry, QStringLiteral("none")});
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QGuiApplication::screens().size() == 2; }, kTimeoutMs));
        m_table = ScreenNamed(kTableMonitor);
    }

    // A normal window on the desk that hides nothing of the main window, which has room beside it.
    void ExpectWindowBesideTheMainWindow() {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return View()->isVisible() && !View()->isFullScreen() &&
                       View()->screen() == m_desk &&
                       m_desk->geometry().contains(View()->frameGeometry()) &&
                       !View()->frameGeometry().intersects(Main()->frameGeometry());
            },
            kTimeoutMs))
            << "the view's frame is " << Describe(View()->frameGeometry())
            << (View()->isFullScreen() ? ", full-screen" : "") << " on "
            << View()->screen()->name().toStdString() << "; the main window's is "
            << Describe(Main()->frameGeometry());
    }

    QScreen* m_desk = nullptr;
    QScreen* m_table = nullptr;
};

TEST_F(X11Test, F5OpensTheViewFullScreenOnTheOtherMonitorAndTheKeyboardStays) {
    Type("Goblin");
    PressF5();
    ASSERT_TRUE(QTest::qWaitFor([&] { return FullScreenOn(m_table); }, kTimeoutMs))
        << "the view is not full-screen on the table's monitor";
    Type(" Archer");

    // Again while open: it stays where it is, and so does the keyboard.
    PressF5();
    Type(" 1");
    EXPECT_TRUE(FullScreenOn(m_table));
    EXPECT_EQ(Name(), u"Goblin Archer 1");
}

TEST_F(X11Test, TheWindowMenuItemOpensTheViewAndTheKeyboardStays) {
    // Opened here rather than with Alt+Space, which the window manager keeps for its own menu.
    QMenu* menu = m_dlg.GetSystemMenu(false)->Menu();
    menu->popup(Main()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* item = nullptr;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().toUInt() == ID_SYS_PLAYER_VIEW)
            item = action;
    }
    ASSERT_NE(item, nullptr);
    const QPoint at = menu->mapToGlobal(menu->actionGeometry(item).center());
    // Along the item in small steps, as a hand moves: from Qt 6.6 on, a menu takes a release for a
    // choice only once the pointer has moved within it, and one jump there is not enough.
    QStringList glide;
    for (int step = 8; step >= 0; --step)
        glide << QStringLiteral("mousemove") << QString::number(at.x() - step)
              << QString::number(at.y()) << QStringLiteral("sleep") << QStringLiteral("0.02");
    RunTool(QStringLiteral("xdotool"), glide << QStringLiteral("click") << QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FullScreenOn(m_table); }, kTimeoutMs))
        << "the view is not full-screen on the table's monitor";
    Type("Goblin");
}

TEST_F(X11Test, AMonitorUnpluggedLeavesAWindowBesideTheMainWindowAndOneAddedTakesItBack) {
    PressF5();
    ASSERT_TRUE(QTest::qWaitFor([&] { return FullScreenOn(m_table); }, kTimeoutMs));

    RemoveTableMonitor();
    ExpectWindowBesideTheMainWindow();
    Type("Bandit");

    // A table's monitor plugged in again: F5 puts the open window full-screen there.
    AddTableMonitor();
    PressF5();
    EXPECT_TRUE(QTest::qWaitFor([&] { return FullScreenOn(m_table); }, kTimeoutMs))
        << "the view stays a window on " << View()->screen()->name().toStdString();
    Type(" 2");
}

TEST_F(X11Test, OnOneMonitorF5OpensAWindowBesideTheMainWindowAndTheKeyboardStays) {
    RemoveTableMonitor();
    PressF5();
    ASSERT_NE(View(), nullptr);
    ExpectWindowBesideTheMainWindow();
    Type("Cleric");
}

TEST_F(X11Test, TheBattleListKeepsTheKeyboardAfterItsFileDialogsAndStaysOnItsMonitor) {
    Type("Goblin");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    // A battle with unsaved changes in its file, so that Ctrl+O asks its question first.
    const QString file = QDir::temp().filePath(QStringLiteral("vornik-list-keyboard.vornik"));
    SetFileDialogAnswer([file](const FileDialogRequest&) { return file.toStdU16String(); });
    ASSERT_TRUE(m_dlg.SaveAs());
    SetFileDialogAnswer({});
    QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    ASSERT_TRUE(m_dlg.HasUnsavedChanges());
    m_dlg.OpenBattleList(/*takeKeyboard=*/true);
    CBattleListWindow* list = m_dlg.BattleList().Window();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == list; }, kTimeoutMs));
    const std::u16string name = Name();
    // Each question and dialog is real, and closed with Escape through the server while it runs.
    for (const char* keys : {"ctrl+o", "ctrl+i", "ctrl+shift+s"}) {
        SCOPED_TRACE(keys);
        const CUnit* acting = g_pCurrent;
        RunTool(QStringLiteral("xdotool"),
                {QStringLiteral("key"), QString::fromLatin1(keys), QStringLiteral("sleep"),
                 QStringLiteral("1.5"), QStringLiteral("key"), QStringLiteral("Escape")});
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, kTimeoutMs));
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return g_pCurrent != acting; }, kTimeoutMs))
            << "Space did not pass the turn: the keyboard left the list";
        EXPECT_EQ(Name(), name) << "Space went to the Name box";
        EXPECT_EQ(QApplication::activeWindow(), list);
    }
    QFile::remove(file);

    // Lines far wider than the monitor wrap; the list stays on the desk at its size.
    const QRect opened = list->frameGeometry();
    list->BattleChanged(std::vector<std::u16string>(40, u"Blessed on Goblin Shaman (secret)"));
    QTest::qWait(300);
    EXPECT_EQ(list->frameGeometry(), opened);
    EXPECT_TRUE(m_desk->geometry().contains(list->frameGeometry()))
        << Describe(list->frameGeometry());
}

TEST_F(X11Test, F10AndTheMenuKeyOpenTheProgramsMenuWhereAltSpaceIsTheWindowManagers) {
    QMenu* menu = m_dlg.GetSystemMenu(false)->Menu();
    const struct {
        const char* what;
        const char* key;
        int focusId;
    } rows[] = {
        {"F10 in the Name box", "F10", IDC_ENTRY_NAME},
        {"the Menu key on a button", "Menu", IDC_ADD},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Item(row.focusId)->setFocus();
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(row.key)});
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, kTimeoutMs));
        EXPECT_EQ(menu->pos(), Main()->mapToGlobal(QPoint(0, 0)));
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, kTimeoutMs));
    }
}

// The user gives the full-screen view the keyboard, by a real activation request (as a taskbar, a
// pager or Alt+Tab send it) or by a click, early or late after F5: the view keeps it, its keys are
// its own, and Escape leaves full-screen without reaching the main window.
TEST_F(X11Test, TheViewKeepsTheKeyboardTheUserGivesItAndItsKeysStayInIt) {
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    std::vector<MessageBoxRequest> asked;
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        asked.push_back(request);
        return ButtonNamed(request, "Cancel");
    });
    const auto xdotool = [](QStringList arguments) {
        RunTool(QStringLiteral("xdotool"), arguments);
    };
    for (const bool click : {false, true}) {
        for (const int afterMs : {500, 1500, 3000}) {
            SCOPED_TRACE((click ? "a click " : "an activation request ") + std::to_string(afterMs) +
                         " ms after F5");
            if (View() && View()->isVisible()) {
                View()->close();
                ASSERT_TRUE(QTest::qWaitFor([&] { return !View()->isVisible(); }, kTimeoutMs));
            }
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                     QString::number(Main()->winId())});
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Main(); },
                                        kTimeoutMs));
            NameBox()->setFocus();
            QElapsedTimer sinceF5;
            sinceF5.start();
            PressF5();
            ASSERT_TRUE(QTest::qWaitFor([&] { return FullScreenOn(m_table); }, kTimeoutMs));
            QTest::qWait(std::max<int>(0, afterMs - static_cast<int>(sinceF5.elapsed())));
            if (click) {
                const QPoint at = m_table->geometry().center();
                xdotool({QStringLiteral("mousemove"), QString::number(at.x()),
                         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
            } else {
                xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                         QString::number(View()->winId())});
            }
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return QApplication::activeWindow() == View(); }, kTimeoutMs))
                << "the view never got the keyboard";
            // Long past any hand-back.
            QTest::qWait(1000);
            ASSERT_EQ(QApplication::activeWindow(), View()) << "the keyboard was handed back";

            const std::u16string name = Name();
            const CUnit* acting = g_pCurrent;
            xdotool({QStringLiteral("key"), QStringLiteral("space")});
            EXPECT_TRUE(QTest::qWaitFor([&] { return g_pCurrent != acting; }, kTimeoutMs))
                << "Space did not pass the turn";
            // F5 with no screen plugged in since changes nothing.
            xdotool({QStringLiteral("key"), QStringLiteral("F5")});
            QTest::qWait(300);
            EXPECT_TRUE(FullScreenOn(m_table));
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return View()->isVisible() && !View()->isFullScreen(); }, kTimeoutMs))
                << "Escape did not leave full-screen";
            xdotool({QStringLiteral("key"), QStringLiteral("F11")});
            EXPECT_TRUE(QTest::qWaitFor([&] { return FullScreenOn(m_table); }, kTimeoutMs))
                << "F11 did not put the view full-screen again";
            EXPECT_EQ(QApplication::activeWindow(), View());
            EXPECT_TRUE(asked.empty()) << "a key reached the main window, which asked to close";
            EXPECT_TRUE(Main()->isVisible());
            EXPECT_EQ(Name(), name);
        }
    }
    SetMessageBoxAnswer({});
}

// ---- Wayland: headless sway with two outputs

// A window as sway holds it, found by its title.
struct SwayWindow {
    bool found = false;
    QString output;
    bool fullScreen = false;
    bool focused = false;
};

SwayWindow FindInTree(const QJsonObject& node, const QString& title, const QString& output) {
    const QString here = node[QStringLiteral("type")].toString() == QLatin1String("output")
                             ? node[QStringLiteral("name")].toString()
                             : output;
    // A tiled window is a "con", one sway floats, as it does a window owned by another, a
    // "floating_con".
    const QString type = node[QStringLiteral("type")].toString();
    if (node[QStringLiteral("name")].toString() == title &&
        (type == QLatin1String("con") || type == QLatin1String("floating_con")))
        return {true, here, node[QStringLiteral("fullscreen_mode")].toInt() != 0,
                node[QStringLiteral("focused")].toBool()};
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node[QLatin1String(children)].toArray()) {
            const SwayWindow found = FindInTree(child.toObject(), title, here);
            if (found.found)
                return found;
        }
    }
    return {};
}

SwayWindow SwayWindowTitled(const QString& title) {
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"),
                  {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!QTest::qWaitFor([&] { return swaymsg.state() == QProcess::NotRunning; }, kTimeoutMs))
        return {};
    const QByteArray out = swaymsg.readAllStandardOutput();
    return FindInTree(QJsonDocument::fromJson(out).object(), title, QString());
}

class WaylandTest : public RealServerTest {
protected:
    void SetUp() override {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            GTEST_SKIP() << "runs under ui/tests/under_sway.sh";
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "two outputs";
        RealServerTest::SetUp();
        m_desk = Main()->screen();
        m_table = ScreenOtherThan(m_desk);
    }
    void Type(const char* text) {
        TypeIntoNameBox(QString::fromLatin1(text).toStdU16String(), QStringLiteral("wtype"),
                        {QString::fromLatin1(text)});
    }
    void PressF5() { QTest::keyClick(NameBox(), Qt::Key_F5); }

    // Full-screen on the table's output as both the program and sway see it, and not focused.
    void ExpectFullScreenOnTheTable() {
        ASSERT_NE(View(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return View()->isVisible() && View()->isFullScreen() &&
                       View()->screen() == m_table && View()->size() == m_table->size();
            },
            kTimeoutMs))
            << "the view is " << View()->width() << "x" << View()->height() << " on "
            << View()->screen()->name().toStdString();
        SwayWindow view;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                view = SwayWindowTitled(View()->windowTitle());
                return view.found && view.fullScreen && view.output == m_table->name();
            },
            kTimeoutMs))
            << "sway has the view " << (view.fullScreen ? "full-screen" : "as a window") << " on "
            << view.output.toStdString();
        EXPECT_FALSE(view.focused);
        EXPECT_TRUE(SwayWindowTitled(Main()->windowTitle()).focused);
    }

    QScreen* m_desk = nullptr;
    QScreen* m_table = nullptr;
};

TEST_F(WaylandTest, F5OpensTheViewFullScreenOnTheOtherOutputAndTheKeyboardStays) {
    Type("Goblin");
    PressF5();
    ExpectFullScreenOnTheTable();
    Type(" Archer");
    EXPECT_EQ(Name(), u"Goblin Archer");
    EXPECT_EQ(Main()->screen(), m_desk) << "the main window stays where it was";
}

// ---- Wayland: headless mutter (GNOME) with two virtual monitors

// Keys typed through mutter's remote-desktop interface, the compositor's own input path.
class MutterKeyboard {
public:
    MutterKeyboard() {
        // Plain method calls: an interface object would introspect the service and keep what it
        // learnt for the rest of the run.
        const QDBusMessage session = Call(QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                          QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                                          QStringLiteral("CreateSession"), {});
        if (session.type() != QDBusMessage::ReplyMessage || session.arguments().isEmpty())
            return;
        m_session = qvariant_cast<QDBusObjectPath>(session.arguments().front()).path();
        m_bStarted = Call(m_session, kSession, QStringLiteral("Start"), {}).type() ==
                     QDBusMessage::ReplyMessage;
        // The seat has no keyboard until the session's first key makes one, and a window that has
        // the keyboard focus before that never hears of it: one key now, before any window.
        constexpr quint32 kShift = 0xffe1;
        if (m_bStarted)
            Press(kShift);
    }
    bool IsReady() const { return m_bStarted; }
    void Press(quint32 keysym) {
        for (const bool down : {true, false}) {
            const QDBusMessage reply =
                Call(m_session, kSession, QStringLiteral("NotifyKeyboardKeysym"), {keysym, down});
            EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage)
                << reply.errorMessage().toStdString();
        }
    }
    // Lowercase letters and spaces, whose keysyms are their codes.
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            Press(static_cast<quint32>(*c));
    }

private:
    static QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                             const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Mutter.RemoteDesktop"), path, interface, method);
        call.setArguments(arguments);
        return QDBusConnection::sessionBus().call(call);
    }

    const QString kSession = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
    QString m_session;
    bool m_bStarted = false;
};

// ---- Wayland: compositors that make the view active on their own

// F5 typed through the compositor opens the view full-screen on the other monitor, and the
// compositor then makes it active: the keyboard must be back in the Name box before the next
// keys, or their Space reaches the view and passes the turn.
class ActivatingCompositorTest : public RealServerTest {
protected:
    // Lowercase letters and spaces.
    virtual void TypeKeys(const char* text) = 0;
    virtual void TypeF5() = 0;
    virtual void TypeEscape() = 0;

    void Type(const char* text) {
        const std::u16string expected = Name() + QString::fromLatin1(text).toStdU16String();
        TypeKeys(text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Name() == expected; }, kTimeoutMs))
            << "the Name box holds \"" << QString::fromStdU16String(Name()).toStdString()
            << "\": the keyboard left the main window";
    }

    void F5OpensTheViewOnTheOtherMonitorAndTheKeyboardComesBack() {
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
        NameBox()->setFocus();
        const CUnit* acting = g_pCurrent;
        Type("goblin");
        TypeF5();
        QScreen* table = ScreenOtherThan(Main()->screen());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return View() && View()->isVisible() && View()->isFullScreen(); }, kTimeoutMs))
            << "the view did not open full-screen";
        EXPECT_EQ(View()->screen(), table);
        // Long enough for the compositor to have made the view active, if it was going to.
        QTest::qWait(1500);
        Type(" archer");
        EXPECT_EQ(g_pCurrent, acting) << "a Space reached the view and passed the turn";
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == Main(); }, kTimeoutMs));
        // Escape is then the main window's: it asks before the battle goes, and the view stays.
        int asked = 0;
        SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
            ++asked;
            return ButtonNamed(request, "Cancel");
        });
        TypeEscape();
        EXPECT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, kTimeoutMs))
            << "Escape did not reach the main window";
        SetMessageBoxAnswer({});
        EXPECT_TRUE(Main()->isVisible());
        EXPECT_TRUE(View()->isVisible() && View()->isFullScreen());
    }
};

// ---- Wayland: headless mutter (GNOME) with two virtual monitors

class MutterTest : public ActivatingCompositorTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("VORNIK_COMPOSITOR") != QLatin1String("mutter"))
            GTEST_SKIP() << "runs under ui/tests/under_mutter.sh";
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "two virtual monitors";
        RealServerTest::SetUp();
        ASSERT_TRUE(m_keyboard.IsReady()) << "mutter's remote-desktop session did not start";
        // mutter activates the main window a moment after it maps, and the toolkit then gives
        // the focus to the window's first control; the game master's is the Name box.
        QTest::qWait(1000);
        NameBox()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), NameBox());
    }
    void TypeKeys(const char* text) override { m_keyboard.Type(text); }
    void TypeF5() override {
        constexpr quint32 kF5 = 0xffc2;
        m_keyboard.Press(kF5);
    }
    void TypeEscape() override {
        constexpr quint32 kEscape = 0xff1b;
        m_keyboard.Press(kEscape);
    }

    MutterKeyboard m_keyboard;
};

TEST_F(MutterTest, F5OpensTheViewOnTheOtherMonitorAndTheKeyboardComesBack) {
    F5OpensTheViewOnTheOtherMonitorAndTheKeyboardComesBack();
}

#ifdef VORNIK_KWIN_FAKE_INPUT

// ---- Wayland: headless KWin (KDE) with two virtual outputs

// Keys typed through KWin's fake-input protocol, on a connection of the test's own beside the
// toolkit's; KWin hands them to the window with the keyboard as it would a user's.
class KWinKeyboard {
public:
    KWinKeyboard() {
        m_pDisplay = wl_display_connect(nullptr);
        if (!m_pDisplay)
            return;
        wl_registry* registry = wl_display_get_registry(m_pDisplay);
        static constexpr wl_registry_listener kListener = {
            [](void* data, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t version) {
                auto* self = static_cast<KWinKeyboard*>(data);
                if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 &&
                    version >= kKeysSince)
                    self->m_pFakeInput = static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(
                        registry, name, &org_kde_kwin_fake_input_interface, kKeysSince));
            },
            [](void*, wl_registry*, uint32_t) {},
        };
        wl_registry_add_listener(registry, &kListener, this);
        wl_display_roundtrip(m_pDisplay);
        wl_registry_destroy(registry);
        if (!m_pFakeInput)
            return;
        org_kde_kwin_fake_input_authenticate(m_pFakeInput, "Vornik's tests",
                                             "types into the program under test");
        wl_display_roundtrip(m_pDisplay);
    }
    ~KWinKeyboard() {
        if (m_pFakeInput)
            org_kde_kwin_fake_input_destroy(m_pFakeInput);
        if (m_pDisplay)
            wl_display_disconnect(m_pDisplay);
    }
    KWinKeyboard(const KWinKeyboard&) = delete;
    KWinKeyboard& operator=(const KWinKeyboard&) = delete;

    bool IsReady() const { return m_pFakeInput && wl_display_get_error(m_pDisplay) == 0; }
    // Linux's evdev code of a key; returns once KWin has taken both the press and the release.
    void Press(uint32_t key) {
        for (const auto state : {WL_KEYBOARD_KEY_STATE_PRESSED, WL_KEYBOARD_KEY_STATE_RELEASED})
            org_kde_kwin_fake_input_keyboard_key(m_pFakeInput, key, state);
        EXPECT_NE(wl_display_roundtrip(m_pDisplay), -1) << "KWin closed the connection";
    }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            Press(KeyOf(*c));
    }

private:
    static constexpr uint32_t kKeysSince = 4;

    // Lowercase letters and spaces; evdev numbers the letters along the rows of a US keyboard.
    static uint32_t KeyOf(char c) {
        if (c == ' ')
            return KEY_SPACE;
        for (const auto& [row, first] :
             {std::pair{"qwertyuiop", KEY_Q}, std::pair{"asdfghjkl", KEY_A},
              std::pair{"zxcvbnm", KEY_Z}}) {
            if (const char* at = std::strchr(row, c))
                return static_cast<uint32_t>(first + (at - row));
        }
        ADD_FAILURE() << "no key types '" << c << "'";
        return KEY_RESERVED;
    }

    wl_display* m_pDisplay = nullptr;
    org_kde_kwin_fake_input* m_pFakeInput = nullptr;
};

class KWinTest : public ActivatingCompositorTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("VORNIK_COMPOSITOR") != QLatin1String("kwin"))
            GTEST_SKIP() << "runs under ui/tests/under_kwin.sh";
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "two virtual outputs";
        ASSERT_TRUE(m_keyboard.IsReady()) << "KWin offers no fake input";
        RealServerTest::SetUp();
    }
    void TypeKeys(const char* text) override { m_keyboard.Type(text); }
    void TypeF5() override { m_keyboard.Press(KEY_F5); }
    void TypeEscape() override { m_keyboard.Press(KEY_ESC); }

    KWinKeyboard m_keyboard;
};

TEST_F(KWinTest, F5OpensTheViewOnTheOtherMonitorAndTheKeyboardComesBack) {
    F5OpensTheViewOnTheOtherMonitorAndTheKeyboardComesBack();
}

#endif

} // namespace
