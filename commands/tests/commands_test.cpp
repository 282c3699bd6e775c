// The shared commands on real windows: their keys act ahead of an edit box in the window given
// them and nowhere else, and a command started from a window runs inside that window's wrapper,
// whether by key or from a menu holding the same action.
#include "commands/commands.h"
#include "commands/window_keys.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Members are destroyed in reverse order, so the window goes first, then m_commands, and last the
// two vectors that its callback writes to. Keep the vectors declared ahead of m_commands.
class CommandsTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        m_edit = new QLineEdit(&m_window);
        layout->addWidget(m_edit);
        m_commands.GiveKeys(&m_window, {Command::PlayerView, Command::BattleList, Command::Save,
                                        Command::SaveAs, Command::Open, Command::AddUnitsFromFile,
                                        Command::Undo, Command::Redo});
        m_window.show();
        // A fatal failure here skips the test body. The wrapper tests depend on which window is
        // active, so none may start before this one is.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_edit->setFocus();
    }

    // Filled in step with m_byKey: entry i of both describes the same run, in the order the
    // commands ran.
    std::vector<Command> m_ran;
    std::vector<bool> m_byKey;
    CCommands m_commands{[this](Command command, bool byKey) {
        m_ran.push_back(command);
        m_byKey.push_back(byKey);
    }};
    QWidget m_window;
    QLineEdit* m_edit = nullptr;
};

TEST_F(CommandsTest, EachKeyRunsItsCommandAheadOfTheEditBox) {
    // Redo is listed twice because it answers to two keys, Ctrl+Y and Ctrl+Shift+Z.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Command command;
    } cases[] = {
        {Qt::Key_F5, Qt::NoModifier, Command::PlayerView},
        {Qt::Key_L, Qt::ControlModifier, Command::BattleList},
        {Qt::Key_S, Qt::ControlModifier, Command::Save},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, Command::SaveAs},
        {Qt::Key_O, Qt::ControlModifier, Command::Open},
        {Qt::Key_I, Qt::ControlModifier, Command::AddUnitsFromFile},
        {Qt::Key_Z, Qt::ControlModifier, Command::Undo},
        {Qt::Key_Y, Qt::ControlModifier, Command::Redo},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, Command::Redo},
    };
    for (const auto& each : cases) {
        m_ran.clear();
        // The typed word shows that plain letters still reach the box, and gives it something to
        // undo: a Ctrl+Z that got through would change the text and fail the check below.
        QTest::keyClicks(m_edit, QStringLiteral("Ogre"));
        QTest::keyClick(m_edit, each.key, each.modifiers);
        // Comparing with a one-element list catches a key that ran nothing, ran twice or ran
        // another command.
        EXPECT_EQ(m_ran, std::vector<Command>{each.command})
            << QKeySequence(each.key | each.modifiers).toString().toStdString();
        EXPECT_EQ(m_edit->text(), QStringLiteral("Ogre")) << "the edit box acted on the key too";
        m_edit->clear();
    }
}

TEST_F(CommandsTest, KeysActOnlyInTheirWindowAndWhileEnabled) {
    QWidget other;
    auto* edit = new QLineEdit(&other);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // This window was not passed to GiveKeys, so Ctrl+Z must fall to the box's own undo, which
    // takes the typed word back to an empty text.
    QTest::keyClicks(edit, QStringLiteral("Ogre"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(m_ran.empty()) << "a window without the keys ran a command";
    EXPECT_EQ(edit->text(), QString())
        << "the edit box of a window without the keys keeps its undo";

    // `other` is still open and active, so the fixture's window has to be brought back before its
    // keys are tried.
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    // Just the command is checked after this; what the edit box does with the key is left open.
    m_commands.SetEnabled(Command::Undo, false);
    QTest::keyClicks(m_edit, QStringLiteral("Ogre"));
    QTest::keyClick(m_edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(m_ran.empty()) << "a greyed command ran";
}

TEST_F(CommandsTest, ACommandRunsInsideTheWrapperOfTheWindowItCameFrom) {
    std::vector<QString> log;
    // Each wrapped run adds two entries, so the log's length tells wrapped runs from bare ones: 2
    // after Save, still 2 if the menu's Open went unwrapped, 4 if it was wrapped.
    m_commands.RunAround(&m_window, [&log](const std::function<void()>& command) {
        log.push_back(QStringLiteral("before"));
        command();
        log.push_back(QStringLiteral("after"));
    });
    QTest::keyClick(m_edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(log, (std::vector<QString>{"before", "after"}));
    EXPECT_EQ(m_ran, std::vector<Command>{Command::Save});

    // The same action in a menu of the window, as its menu bar holds it.
    QMenu menu(&m_window);
    menu.addAction(m_commands.Action(Command::Open));
    // The menu is not shown, so m_window stays the active window, and triggering the action stands
    // for choosing its entry.
    menu.actions().front()->trigger();
    EXPECT_EQ(log.size(), 4u) << "a menu's command skipped its window's wrapper";
    EXPECT_EQ(m_ran.back(), Command::Open);
    // Save came by its key and Open from the menu, hence true, then false.
    EXPECT_EQ(m_byKey, (std::vector<bool>{true, false}));

    // Started from another window, it runs bare.
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The wrapper is still set on m_window, but `other` is active now: the run count grows to 3
    // while the log stays at 4.
    m_commands.Action(Command::Open)->trigger();
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(m_ran.size(), 3u);
}

// The desktop's list differs by platform, and for Redo it may start with Ctrl+Shift+Z, so the
// program's own key is checked for first place and the standard ones just for being present.
TEST(CommandKeys, TheProgramsKeyComesFirstThenTheDesktopsStandardOnes) {
    CCommands commands([](Command, bool) {});
    const struct {
        Command command;
        QKeySequence first;
        QKeySequence::StandardKey standard;
    } cases[] = {
        {Command::Save, QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence::Save},
        {Command::Open, QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence::Open},
        {Command::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence::Undo},
        {Command::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo},
        {Command::NewBattle, QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence::New},
    };
    for (const auto& each : cases) {
        const QList<QKeySequence> keys = commands.Action(each.command)->shortcuts();
        // Must be fatal, since front() on an empty list is undefined.
        ASSERT_FALSE(keys.isEmpty());
        EXPECT_EQ(keys.front(), each.first);
        for (const QKeySequence& standard : QKeySequence::keyBindings(each.standard))
            EXPECT_TRUE(keys.contains(standard)) << standard.toString().toStdString();
    }
}

// A list's own keys, as a screen reader's user presses them: the number pad and the screen
// reader's modifier are the screen reader's.
class WindowKeysTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        m_list = new QListWidget(&m_window);
        m_list->addItems({QStringLiteral("Goblin"), QStringLiteral("Orc")});
        layout->addWidget(m_list);
        // Made after the list is in the window, so the constructor's walk over the children covers
        // it. The window owns the object, so nothing here deletes it.
        auto* keys = new CWindowKeys(&m_window);
        const struct {
            const char* name;
            QList<QKeySequence> shortcuts;
        } actions[] = {{"damage", {QKeySequence(Qt::Key_Plus)}},
                       {"remove", {QKeySequence(Qt::Key_Delete)}},
                       {"next", {QKeySequence(Qt::Key_Space)}},
                       {"hide", {QKeySequence(Qt::Key_H)}}};
        for (const auto& each : actions) {
            // As the list has them: on the window too, so its menus show the keys.
            auto* action = new QAction(QString::fromLatin1(each.name), &m_window);
            action->setShortcuts(each.shortcuts);
            // This also makes the key a window shortcut, a second way for one press to trigger the
            // action. The key filter has to claim the press first, or the name would be logged
            // twice.
            m_window.addAction(action);
            keys->Add(action);
            // `each` is captured by copy because the array ends with SetUp; the copied name points
            // to a string literal, which outlives it.
            QObject::connect(action, &QAction::triggered, [this, each] { m_ran << each.name; });
        }
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_list->setFocus();
    }

    QStringList m_ran;
    QWidget m_window;
    QListWidget* m_list = nullptr;
};

TEST_F(WindowKeysTest, EachKeyActsOnceWhereverTheFocusIs) {
    // One press goes to the list and one to the window itself, as both are filtered. A handled
    // press is consumed, so the list's does not travel on to the window and act again there.
    QTest::keyClick(m_list, Qt::Key_Plus);
    QTest::keyClick(&m_window, Qt::Key_Delete);
    EXPECT_EQ(m_ran, (QStringList{"damage", "remove"})) << "a key acted twice or not at all";
}

TEST_F(WindowKeysTest, TheNumberPadAndTheScreenReadersModifierLeaveTheActionsAlone) {
    // With the keypad flag the key still counts as a match when it is claimed, which keeps the
    // window shortcut from firing, but not at the key press, where modifiers must be equal.
    QTest::keyClick(m_list, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(m_list, Qt::Key_Delete, Qt::KeypadModifier);
    EXPECT_TRUE(m_ran.isEmpty()) << m_ran.join(u',').toStdString();

    for (Qt::Key modifier : {Qt::Key_Insert, Qt::Key_CapsLock}) {
        // Pressed without a release, so the modifier counts as held for both keys that follow,
        // though each has an action.
        QTest::keyPress(m_list, modifier);
        QTest::keyClick(m_list, Qt::Key_Space);
        QTest::keyClick(m_list, Qt::Key_H);
        QTest::keyRelease(m_list, modifier);
        EXPECT_TRUE(m_ran.isEmpty()) << m_ran.join(u',').toStdString();
    }
    // Both modifiers are up again, so the same Space that did nothing in the loop must now act,
    // once.
    QTest::keyClick(m_list, Qt::Key_Space);
    EXPECT_EQ(m_ran, QStringList{"next"}) << "the modifier's release was missed";
}

} // namespace
