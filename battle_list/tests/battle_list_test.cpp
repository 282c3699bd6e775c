// The battle list through the real main window: the keys and menu item that open it, its rows
// after every kind of change, every key action against the same action by mouse in the main
// window, the selection through re-ranking, undo and redo, and what screen readers are given.
#include "battle_list/battle_list_window.h"
#include "battle_list/change_sentence.h"
#include "battle_list/conditions_editor.h"
#include "battle_list/tests/modal_dialog.h"
#include "battle_list/unit_sentence.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "player_view/player_view.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "screen_reader/announcer.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/message_box_answers.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// Drives the real main window and the list side by side: the helpers click and type as a user
// does, and the tests then compare the roster's globals with what the list shows. List() is null
// until something opens the list, and Table(), Key() and SelectSlot() use it unchecked, so a test
// calls OpenList before them.
class BattleListTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A fixed seed makes the d20s, and with them the initiative order, the same in every run.
        SeedRandom(7);
    }

    CBattleListWindow* List() { return m_dlg.BattleList().Window(); }
    QTableView* Table() { return List()->Table(); }
    // Opens the list as a user would, with Ctrl+L pressed in the main window's Name box, and
    // returns only after waiting for the window to be exposed, since keys sent earlier could find
    // no window to act on.
    CBattleListWindow* OpenList() {
        QWidget* nameBox = Item(IDC_ENTRY_NAME);
        nameBox->setFocus();
        QTest::keyClick(nameBox, Qt::Key_L, Qt::ControlModifier);
        // Thrown, not asserted: GoogleTest's fatal assertions work only in functions that return
        // void. The framework reports the exception as a failure of the test, and no caller goes
        // on with a null list.
        if (!List())
            throw std::runtime_error("Ctrl+L opened no list");
        EXPECT_TRUE(QTest::qWaitForWindowExposed(List()));
        return List();
    }
    void PressButton(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }
    // Units named "Goblin 1" onwards, through the Name box and Add, with the d20 rolled.
    void AddUnits(int n) {
        // The name is typed once and Add is pressed n times, so the numbers after "Goblin 1" come
        // from the program and not from this loop. A second call types "Goblin 1" afresh.
        Type(m_dlg.Widget(), IDC_ENTRY_NAME, QStringLiteral("Goblin 1"));
        for (int i = 0; i < n; ++i)
            PressButton(IDC_ADD);
    }
    // Gives a point in the main window's coordinates; column and row count cells of the visible
    // page. The tests use three offsets: 80, 196 hits the damage badge, 133, 196 the remove box,
    // and 40, 40 a part of the card away from both.
    static QPoint OnCard(int column, int row, int offsetX, int offsetY) {
        return QPoint(kBoardLeft + kBoardMargin + kCellWidth * column + offsetX,
                      kBoardTop + kBoardMargin + kCellHeight * row + offsetY);
    }
    void ClickCard(int slot, int offsetX, int offsetY, Qt::MouseButton button) {
        // The place of the card on the page. With four columns and a page that starts at slot 4,
        // slot 9 gives k = 5, which is column 1 of row 1. A card off the page cannot be clicked,
        // and the assertion then leaves this helper only, not the test that called it.
        const int k = slot - FirstSlot();
        ASSERT_TRUE(k >= 0 && k < g_nColumns * g_nRows) << "the card is on the page";
        QTest::mouseClick(m_dlg.Widget(), button, Qt::NoModifier,
                          OnCard(k % g_nColumns, k / g_nColumns, offsetX, offsetY));
    }
    void SelectSlot(int slot) { List()->SelectSlot(slot); }
    // This platform hands the keyboard to whichever window it likes when a dialog closes or a
    // window shows; a window system gives it back to the list, as the user expects.
    void BackToList() {
        // Activation is only requested here and takes effect later, through the event loop, so the
        // focus is waited for before any key is sent.
        List()->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == List()->windowHandle(); }));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Table(), key, modifiers);
    }
    // Every row against the roster: its unit in initiative order, its texts and its sentence.
    void ExpectRowsFollowTheRoster(const char* after) {
        SCOPED_TRACE(after);
        CBattleListModel* model = List()->Model();
        // Fatal, because the loops below read g_byIni by row and compare nothing useful once the
        // counts differ.
        ASSERT_EQ(model->rowCount(), g_nUnits);
        for (int row = 0; row < g_nUnits; ++row) {
            const CUnit& unit = *g_byIni[row];
            auto text = [&](int column, int role = Qt::DisplayRole) {
                return model->index(row, column).data(role).toString();
            };
            EXPECT_EQ(text(CBattleListModel::kName), UnitName(unit));
            EXPECT_EQ(text(CBattleListModel::kInitiative), InitiativeText(unit));
            EXPECT_EQ(text(CBattleListModel::kDamage), DamageText(unit));
            EXPECT_EQ(text(CBattleListModel::kState), StateText(unit));
            // The sentence for screen readers is asked of the Name column, under its own role,
            // while the same cell shows the bare name to the eye.
            EXPECT_EQ(text(CBattleListModel::kName, Qt::AccessibleTextRole), UnitSentence(unit));
            EXPECT_EQ(model->index(row, 0).data(CBattleListModel::kCurrentRole).toBool(),
                      &unit == g_pCurrent);
        }
        // Only the start of the line is compared: it may go on with other text, such as the
        // conditions that ended with the last turn.
        EXPECT_TRUE(List()->StatusLine()->text().startsWith(
            QStringLiteral("Round %1. ").arg(g_nRound) +
            (g_nUnits == 1 ? QStringLiteral("1 unit") : QStringLiteral("%1 units").arg(g_nUnits))));
        for (int row = 0; row < g_nUnits; ++row) {
            EXPECT_EQ(model->index(row, CBattleListModel::kConditions).data().toString(),
                      ConditionsText(*g_byIni[row]));
            EXPECT_EQ(model->index(row, CBattleListModel::kShown).data().toString(),
                      ShownText(*g_byIni[row]));
        }
    }

    // Runs `open`, which opens the Properties dialog, while `act` works the dialog once it shows;
    // keys pass through the window system's queue first, so the dialog is waited for.
    static void WithProperties(const std::function<void()>& open,
                               const std::function<void(QWidget*)>& act) {
        bool acted = false;
        // `open` does not return while the modal dialog runs its own event loop, so the work has
        // to be started from inside that loop, which a timer does. `act` must close the dialog, or
        // `open` never comes back.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (acted || !dialog || dialog->windowTitle() != "Properties")
                return;
            // Set before `act` runs: working the dialog can turn the event loop again, and the
            // next tick would otherwise start `act` a second time.
            acted = true;
            act(dialog);
        });
        poll.start(5);
        open();
        EXPECT_TRUE(acted) << "the Properties dialog opened";
    }
    // The card slot at the top left of the board's page.
    int FirstSlot() {
        // The scroll bar counts rows of cards, not cards: at value 2 with four columns the page
        // begins at slot 8.
        return g_nColumns * qobject_cast<QScrollBar*>(Item(IDC_BOARD_SCROLL))->value();
    }
    // Every file dialog answers with this path.
    static void AnswerFileDialogs(const QString& path) {
        // Serves dialogs that save and dialogs that open alike, and stays in force until another
        // answer is set, so a test with two files calls this again between them.
        SetFileDialogAnswer([path](const FileDialogRequest&) {
            return std::optional<std::u16string>(path.toStdU16String());
        });
    }
};

TEST(UnitSentenceTest, ReadsTheUnitAsOneSentence) {
    // These tests work on the global roster without a window, so they empty it before the first
    // unit and again at the end, or units would pass from one test to the next.
    ClearRoster();
    CUnit* goblin = AppendRankedUnit(4, /*rolls=*/false, /*fixedIni=*/14);
    goblin->m_strName = std::u16string(u"Goblin 2");
    CUnit* orc = AppendRankedUnit(3, /*rolls=*/false, /*fixedIni=*/3);
    // "%2" in a name catches a sentence built by filling placeholders one after another, where a
    // later value would land inside the name.
    orc->m_strName = std::u16string(u"Orc %2");
    goblin->m_nDamage = 3;
    goblin->m_nMaxDamage = 7;
    struct Case {
        const char* what;
        CUnit* current;
        int orcDamage;
        int orcMax;
        const char* goblin;
        const char* orcText;
    };
    // The two units cover the wrap of the order: while the goblin acts the orc is next, and while
    // the orc, last in order, acts, the goblin is next again. A maximum of 0 leaves out the "of"
    // part, and damage 5 of 5 makes the unit dead though it still acts.
    const Case cases[] = {
        {"before the first turn the first unit is next", nullptr, 0, 0,
         "Goblin 2, initiative 14, damage 3 of 7, next", "Orc %2, initiative 3, damage 0"},
        {"acting now, and the other is next", goblin, 2, 5,
         "Goblin 2, initiative 14, damage 3 of 7, acting now",
         "Orc %2, initiative 3, damage 2 of 5, next"},
        {"a dead unit that acts", orc, 5, 5, "Goblin 2, initiative 14, damage 3 of 7, next",
         "Orc %2, initiative 3, damage 5 of 5, acting now, dead"},
    };
    for (const Case& c : cases) {
        g_pCurrent = c.current;
        orc->m_nDamage = c.orcDamage;
        orc->m_nMaxDamage = c.orcMax;
        // The damage is written straight into the fields, past the program's own damage step, so
        // the dead mark has to be worked out here for the sentence to see it.
        orc->m_bDead = IsDeadByDamage(c.orcDamage, c.orcMax);
        EXPECT_EQ(UnitSentence(*goblin), QString::fromUtf8(c.goblin)) << c.what;
        EXPECT_EQ(UnitSentence(*orc), QString::fromUtf8(c.orcText)) << c.what;
    }
    // Rests on the last case above, which left the orc as the current unit.
    EXPECT_EQ(TurnSentence(), QStringLiteral("Orc %2 acts now; next: Goblin 2."));
    // The text puts the stored parts side by side and does not add them up: base 4, no roll, and
    // the fixed result 14.
    EXPECT_EQ(InitiativeText(*goblin), QStringLiteral("4 + 0 = 14"));
    ClearRoster();
}

// A sentence names a unit by its first hundred characters, however long its name; the list's
// column shows it whole.
TEST(UnitSentenceTest, ALongNameIsSaidByItsFirstHundredCharacters) {
    ClearRoster();
    const std::u16string dragon = u"\U0001F409";
    // The dragon is one character but two UTF-16 units, so the first hundred characters are 101
    // units long. A cut after 100 units would leave half of the dragon at the end.
    const std::u16string longName = std::u16string(99, u'a') + dragon + std::u16string(5000, u'z');
    const QString said = QString::fromStdU16String(std::u16string(99, u'a') + dragon);
    CUnit* first = AppendRankedUnit(4, /*rolls=*/false, /*fixedIni=*/14);
    first->m_strName = longName;
    CUnit* second = AppendRankedUnit(3, /*rolls=*/false, /*fixedIni=*/3);
    second->m_strName = std::u16string(u"Orc");
    g_pCurrent = first;
    // UnitName gives the whole name; the shortening belongs to the sentences checked below.
    EXPECT_EQ(UnitName(*first), QString::fromStdU16String(longName));
    EXPECT_EQ(UnitSentence(*first), said + QStringLiteral(", initiative 14, damage 0, acting now"));
    EXPECT_EQ(TurnSentence(), said + QStringLiteral(" acts now; next: Orc."));

    // The sentence comes from comparing two snapshots, so the first must be taken before the
    // damage is written.
    const BattleSnapshot before = TakeSnapshot();
    first->m_nDamage = 2;
    EXPECT_EQ(QString::fromStdU16String(ChangeSentence(before, TakeSnapshot(), {})),
              said + QStringLiteral(", damage 2."));
    EXPECT_EQ(QString::fromStdU16String(InitiativeSentence(TakeSnapshot(), 0)),
              said + QStringLiteral(", initiative 14, place 1 of 2."));
    // A new starting point that already holds the damage, so the added unit is the only difference
    // left to tell.
    const BattleSnapshot two = TakeSnapshot();
    CUnit* third = AppendRankedUnit(1, /*rolls=*/false, /*fixedIni=*/1);
    third->m_strName = longName;
    EXPECT_EQ(QString::fromStdU16String(ChangeSentence(two, TakeSnapshot(), {})),
              said + QStringLiteral(" added, initiative 1."));
    ClearRoster();
}

TEST_F(BattleListTest, CtrlLAndTheWindowMenuOpenTheListBesideTheMainWindow) {
    EXPECT_EQ(List(), nullptr) << "nothing opens unasked";
    AddUnits(3);
    // From here List() is not null, and it stays so after close(): the test goes on using it when
    // the menu item shows the window again.
    OpenList();
    EXPECT_TRUE(List()->isWindow());
    EXPECT_EQ(List()->parentWidget(), m_dlg.Widget()) << "owned by the main window";
    EXPECT_EQ(List()->windowTitle(), "Vornik - Battle List");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Table(); }))
        << "asked for by key, the list takes the keyboard";
    // The main window is taken with its frame, since a list that touched only the title bar would
    // still cover part of it.
    EXPECT_FALSE(List()->geometry().intersects(m_dlg.Widget()->frameGeometry()))
        << "beside the main window where the screen has room";
    EXPECT_EQ(Table()->currentIndex().row(), 0);

    List()->close();
    EXPECT_TRUE(m_dlg.Widget()->isVisible()) << "closing the list leaves the program running";

    QAction* item = nullptr;
    QAction* playerView = nullptr;
    const QList<QAction*> actions = m_dlg.GetSystemMenu(false)->Menu()->actions();
    // Finds the command by the number its action carries and keeps the action just above it, to
    // show that the two stand together. For the first item there is none above, hence the null.
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->data().toUInt() == ID_SYS_BATTLE_LIST) {
            item = actions[i];
            playerView = i > 0 ? actions[i - 1] : nullptr;
        }
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Battle List");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    ASSERT_NE(playerView, nullptr);
    EXPECT_EQ(playerView->data().toUInt(), ID_SYS_PLAYER_VIEW) << "in the player view's group";
    item->trigger();
    EXPECT_TRUE(List()->isVisible());
    // Ctrl+L is expected to bring the keyboard along and the menu item is not, so the way the list
    // was opened is read from this attribute.
    EXPECT_TRUE(List()->testAttribute(Qt::WA_ShowWithoutActivating))
        << "from the menu, the keyboard stays where it was";
}

TEST_F(BattleListTest, TheRowsFollowEveryKindOfChangeFromEitherWindow) {
    OpenList();
    ExpectRowsFollowTheRoster("opening on an empty battle");
    const QString path = QDir::temp().filePath(QStringLiteral("vornik-battle-list-test.vornik"));
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps run in order on one battle, each from what the one before left, so adding,
    // dropping or moving a step changes what the later ones meet.
    const Step steps[] = {
        {"Add", [&] { AddUnits(4); }},
        {"Next Step", [&] { PressButton(IDC_NEXT_STEP); }},
        {"damage on the badge", [&] { ClickCard(1, 80, 196, Qt::LeftButton); }},
        {"a kill",
         [&] {
             // A maximum of 1 turns the next click on the badge into a kill.
             g_bySlot[2]->m_nMaxDamage = 1;
             ClickCard(2, 80, 196, Qt::LeftButton);
         }},
        {"New Battle", [&] { PressButton(IDC_NEW_BATTLE); }},
        {"Properties re-ranking",
         [&] {
             // The unit last in order among four; base 90 is meant to move it, so that the rows
             // have to change places and not only their texts.
             RunPropertiesDialog(m_dlg, g_byIni[3], [](QWidget* dialog) {
                 Type(dialog, IDC_UNIT_BASE, QStringLiteral("90"));
                 Press(dialog, IDOK);
             });
         }},
        {"remove the current unit",
         [&] { ClickCard(g_pCurrent->m_nSlot, 133, 196, Qt::LeftButton); }},
        {"Undo", [&] { m_dlg.Undo(); }},
        {"Redo", [&] { m_dlg.Redo(); }},
        {"Save and Open",
         [&] {
             // Three units are left here, as one of the four was removed, brought back by Undo and
             // removed again by Redo. SaveAs gives the battle its file, a fourth unit is added and
             // saved, and the file is read back. The step after this one adds the file's units to
             // the same battle.
             AnswerFileDialogs(path);
             ASSERT_TRUE(m_dlg.SaveAs());
             AddUnits(1);
             ASSERT_TRUE(m_dlg.Save());
             ASSERT_TRUE(m_dlg.OpenBattleFile(path.toStdU16String()));
         }},
        {"Add Units from File", [&] { m_dlg.AddUnitsFromBattleFile(path.toStdU16String()); }},
        {"Next Step from the list", [&] { Key(Qt::Key_Space); }},
    };
    // The whole table is compared after each step, so a failure names the first step that left it
    // behind and not only the end of the chain.
    for (const Step& step : steps) {
        step.act();
        ExpectRowsFollowTheRoster(step.what);
    }
    QFile::remove(path);
}

// Each key of the list does to the battle, the history and the board exactly what the same
// action by mouse does in the main window.
TEST_F(BattleListTest, EveryKeyActionIsTheSameStepAsTheMouseAction) {
    AddUnits(4);
    g_bySlot[1]->m_nMaxDamage = 1; // one click kills it
    // Gives the battle a current unit, which the cases that ask for the current slot need.
    PressButton(IDC_NEXT_STEP);
    OpenList();
    struct Case {
        const char* what;
        int slot;
        std::function<void()> byMouse;
        std::function<void()> byKey;
    };
    // Runs the same edit in both ways of opening Properties, so a difference afterwards can come
    // only from the way it was opened.
    const auto properties = [&](const std::function<void()>& open) {
        WithProperties(open, [](QWidget* dialog) {
            Type(dialog, IDC_UNIT_BASE, QStringLiteral("77"));
            Type(dialog, IDC_UNIT_DAMAGE, QStringLiteral("2"));
            Press(dialog, IDOK);
        });
    };
    ClickCard(2, 80, 196, Qt::LeftButton); // damage for the right click to take away
    // Read at the moment of use, not when the table of cases is built, since the cases before may
    // pass the turn or change the slots.
    const auto current = [] { return g_pCurrent->m_nSlot; };
    // New Battle rolls dice, so both of its ways set the same seed first and must draw the same
    // numbers. Slot -1 means that nothing is selected in advance; the key's action selects the
    // current unit itself.
    const Case cases[] = {
        {"+ as the badge's left click", 0, [&] { ClickCard(0, 80, 196, Qt::LeftButton); },
         [&] { Key(Qt::Key_Plus); }},
        {"= as +", 0, [&] { ClickCard(0, 80, 196, Qt::LeftButton); }, [&] { Key(Qt::Key_Equal); }},
        {"+ killing as the badge's left click", 1, [&] { ClickCard(1, 80, 196, Qt::LeftButton); },
         [&] { Key(Qt::Key_Plus); }},
        {"- as the badge's right click", 2, [&] { ClickCard(2, 80, 196, Qt::RightButton); },
         [&] { Key(Qt::Key_Minus); }},
        {"Space as Next Step", 2, [&] { PressButton(IDC_NEXT_STEP); }, [&] { Key(Qt::Key_Space); }},
        {"Ctrl+N as New Battle", 2,
         [&] {
             SeedRandom(11);
             PressButton(IDC_NEW_BATTLE);
         },
         [&] {
             SeedRandom(11);
             Key(Qt::Key_N, Qt::ControlModifier);
         }},
        {"Enter as Properties off the badge", 2,
         [&] { properties([&] { ClickCard(2, 40, 40, Qt::RightButton); }); },
         [&] { properties([&] { Key(Qt::Key_Return); }); }},
        {"Delete as the remove box", 3, [&] { ClickCard(3, 133, 196, Qt::LeftButton); },
         [&] { Key(Qt::Key_Delete); }},
        {"Delete on the current unit passes the turn first", -1,
         [&] { ClickCard(current(), 133, 196, Qt::LeftButton); },
         [&] {
             SelectSlot(current());
             Key(Qt::Key_Delete);
         }},
    };
    // Each case acts by mouse, keeps the result, undoes it, and acts by key from the same start.
    // What the key did is not undone, so the next case begins from there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BattleSnapshot start = TakeSnapshot();
        const int steps = m_dlg.History().Count();
        c.byMouse();
        const BattleSnapshot byMouse = TakeSnapshot();
        const QImage boardByMouse = Board();
        const int stepsByMouse = m_dlg.History().Count();
        // Guards the comparison itself: if the click missed, both ways could leave the battle
        // alone and would seem to agree.
        ASSERT_NE(byMouse, start) << "the mouse action changed the battle";
        ASSERT_EQ(stepsByMouse, steps + 1) << "one step";
        m_dlg.Undo();
        // Undo has to give back exactly the start, or the key would work on another battle than
        // the mouse did.
        ASSERT_EQ(TakeSnapshot(), start);
        // Keys go to the active window; the mouse's Properties dialog left the main window so.
        BackToList();
        if (c.slot >= 0)
            SelectSlot(c.slot);
        c.byKey();
        EXPECT_EQ(TakeSnapshot(), byMouse);
        EXPECT_EQ(Board(), boardByMouse);
        // The key's step takes the place of the undone one: with five steps at the start there are
        // six after the mouse, and six again after the key, not seven.
        EXPECT_EQ(m_dlg.History().Count(), stepsByMouse);
    }
}

TEST_F(BattleListTest, TheScreenReadersKeysLeaveTheBattleAsItWas) {
    AddUnits(3);
    OpenList();
    SelectSlot(1);
    const BattleSnapshot before = TakeSnapshot();
    // A dialog opened by mistake would wait for an answer: it is named and closed.
    QStringList opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            opened << dialog->windowTitle();
            dialog->close();
        }
    });
    closer.start(5);
    // The number pad: Orca's Say All, flat review, Where Am I and Find.
    for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Enter, Qt::Key_Delete})
        Key(key, Qt::KeypadModifier);
    // Orca's Learn mode and preferences, with Insert or Caps Lock held.
    for (Qt::Key modifier : {Qt::Key_Insert, Qt::Key_CapsLock}) {
        // Pressed and held, not clicked: H and Space below arrive while the reader's modifier is
        // down, where alone they would hide the unit and pass the turn.
        QTest::keyPress(Table(), modifier);
        Key(Qt::Key_H);
        Key(Qt::Key_Space);
        // Let go again, so that the next modifier is tried by itself and the plain + at the end
        // does not count as a reader's key.
        QTest::keyRelease(Table(), modifier);
    }
    EXPECT_TRUE(TakeSnapshot() == before) << "a screen reader's key changed the battle";
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
    // Shows that the silence above comes from the modifiers: the same table, with the same row
    // selected, still answers to the plain key.
    Key(Qt::Key_Plus);
    EXPECT_FALSE(TakeSnapshot() == before) << "the plain key still counts damage";
}

TEST_F(BattleListTest, EveryChangeIsSaidForAScreenReaderAndNothingNeedsTheMouse) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Two files with the same ending: this one a real picture, the other plain text, so that only
    // the content can tell them apart.
    const QString portrait = folder.filePath(QStringLiteral("orc.png"));
    QImage picture(12, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(portrait));
    const QString notAPicture = folder.filePath(QStringLiteral("notes.png"));
    {
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    }
    std::vector<std::u16string> told;
    // Message boxes are answered at once and their texts kept: none may appear through the cases,
    // and one must for the file that is no picture.
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        told.push_back(request.text);
        return ButtonNamed(request, "OK");
    });
    AddUnits(2);
    OpenList();
    SelectSlot(0);
    // An announcement is made a little after the change, so the last one is read only when none is
    // pending. Read sooner, it could still be the sentence of the step before.
    const auto said = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !AnnouncementPending(m_dlg.Widget()); }));
        return QString::fromStdU16String(LastAnnouncement(m_dlg.Widget()));
    };
    // The cases follow one another in one battle of two units. The first Space gives the turn to
    // the first unit, the next to the second, and the third comes round to the first again, which
    // is where "Round 2." is heard. The undone case takes back the reroll just before it.
    const struct {
        const char* what;
        std::function<void()> act;
        QString heard;
    } cases[] = {
        {"the turn", [&] { Key(Qt::Key_Space); }, "acts now"},
        {"the next round",
         [&] {
             Key(Qt::Key_Space);
             Key(Qt::Key_Space);
         },
         "Round 2."},
        {"damage", [&] { Key(Qt::Key_Plus); }, "Goblin 1, damage 1"},
        {"hidden", [&] { Key(Qt::Key_H); }, "Goblin 1 hidden from the players."},
        {"a portrait",
         [&] {
             AnswerFileDialogs(portrait);
             Key(Qt::Key_P);
         },
         "Goblin 1 has a new portrait."},
        {"no portrait", [&] { Key(Qt::Key_P, Qt::ShiftModifier); }, "Goblin 1 has no portrait."},
        {"a reroll", [&] { Key(Qt::Key_R); }, "Goblin 1, initiative "},
        {"undone", [&] { Key(Qt::Key_Z, Qt::ControlModifier); }, "Goblin 1, initiative "},
        {"a new battle", [&] { Key(Qt::Key_N, Qt::ControlModifier); }, "Round 1."},
    };
    for (const auto& each : cases) {
        each.act();
        // Looks for a part of the sentence only, because the rest depends on the dice or on which
        // unit acts.
        EXPECT_TRUE(said().contains(each.heard))
            << each.what << ": heard \"" << said().toStdString() << '"';
    }
    EXPECT_TRUE(told.empty());

    const BattleSnapshot before = TakeSnapshot();
    AnswerFileDialogs(notAPicture);
    Key(Qt::Key_P);
    // Fatal, since front() on an empty vector is undefined.
    ASSERT_EQ(told.size(), 1u) << "a file that is no picture is refused aloud";
    EXPECT_NE(told.front().find(u"notes.png"), std::u16string::npos);
    EXPECT_TRUE(TakeSnapshot() == before);

    AnswerFileDialogs(portrait);
    // Pressed in the main window's Name box, the key is about the units still to be added, so what
    // changes is the preview and not the portrait of a unit on the board.
    QTest::keyClick(Item(IDC_ENTRY_NAME), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(g_bHasPreview) << "Ctrl+P chooses the portrait of the next units";
    // The answer set above holds a reference to `told`, so it is taken away before that vector
    // goes.
    SetMessageBoxAnswer({});
}

// One roll in twenty gives the result the unit had: nothing of the battle changes, and the one
// who pressed R is still told the result.
TEST_F(BattleListTest, ARerollThatGivesTheSameResultIsStillSaid) {
    AddUnits(2);
    OpenList();
    SelectSlot(0);
    CUnit* goblin = g_bySlot[0];
    // The next roll, made the unit's own before R draws it again.
    SeedRandom(11);
    // Draws the number to look at it; seeding again with 11 puts the sequence back, so the R below
    // draws the same one.
    const int next = RollD20();
    SeedRandom(11);
    goblin->m_nD20 = next;
    // The unit is ranked by the result it is about to roll again: its base plus that number, so
    // the reroll has nothing left to change.
    ChangeInitiative(goblin, SaturatingAdd(goblin->m_nBaseIni, next));
    const int initiative = goblin->m_nIni;
    // Another sentence in between, about damage, becomes the last one heard. The initiative
    // sentence found at the end can then only be the answer to R.
    Key(Qt::Key_Plus);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AnnouncementPending(m_dlg.Widget()); }));

    Key(Qt::Key_R);
    ASSERT_EQ(goblin->m_nIni, initiative) << "the roll came out as before";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AnnouncementPending(m_dlg.Widget()); }));
    const QString heard = QString::fromStdU16String(LastAnnouncement(m_dlg.Widget()));
    // The place is the unit's own m_nOrder, which already counts from 1.
    EXPECT_EQ(heard, QStringLiteral("Goblin 1, initiative %1, place %2 of 2.")
                         .arg(initiative)
                         .arg(goblin->m_nOrder));
}

TEST_F(BattleListTest, TheSelectionStaysOnItsUnitThroughReRankingUndoAndRedo) {
    AddUnits(5);
    OpenList();
    PressButton(IDC_NEXT_STEP);
    // The last in order, by its card slot.
    const int slot = g_byIni[4]->m_nSlot;
    SelectSlot(slot);
    auto selectedSlot = [&] { return List()->SelectedUnit()->m_nSlot; };

    WithProperties([&] { Key(Qt::Key_Return); },
                   [](QWidget* dialog) {
                       // Base 99 is meant to carry the unit from the last place to the first, so
                       // its row moves by the whole length of the table.
                       Type(dialog, IDC_UNIT_BASE, QStringLiteral("99"));
                       Press(dialog, IDOK);
                   });
    BackToList();
    EXPECT_EQ(g_byIni[0]->m_nSlot, slot) << "the edit moved the unit to the top";
    EXPECT_EQ(Table()->currentIndex().row(), 0);
    EXPECT_EQ(selectedSlot(), slot);

    // With the edit as step 7, New Battle is step 8 and two undos lead to 6, before the edit,
    // where the unit is last again. Ctrl+Y then brings back the edit, and Ctrl+Shift+Z, the other
    // key for redo, brings back New Battle.
    const int afterEdit = m_dlg.History().Index();
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(selectedSlot(), slot) << "New Battle re-rolls the order";
    EXPECT_EQ(m_dlg.History().Index(), afterEdit + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_dlg.History().Index(), afterEdit - 1);
    EXPECT_EQ(g_byIni[4]->m_nSlot, slot) << "undone back to the last place";
    EXPECT_EQ(selectedSlot(), slot) << "units made again by undo";
    EXPECT_EQ(Table()->currentIndex().row(), 4);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(selectedSlot(), slot);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selectedSlot(), slot);

    // A card before it goes: the unit keeps the selection in its new slot.
    const SharedText name = List()->SelectedUnit()->m_strName;
    ClickCard(0, 133, 196, Qt::LeftButton);
    EXPECT_EQ(List()->SelectedUnit()->m_strName, name);
    // The unit itself goes: the card that took its slot is selected.
    Key(Qt::Key_Delete);
    ASSERT_NE(List()->SelectedUnit(), nullptr);
    // The unit already stands one slot lower, as a card before it went. From slot 4 of five units
    // it moved to 3, and deleting it leaves three units, so the selection falls back to the last
    // card, slot 2. From an earlier slot the next card moves into its place.
    EXPECT_EQ(selectedSlot(), std::min(slot - 1, g_nUnits - 1));
}

TEST_F(BattleListTest, TheWindowsKeysRunTheMainWindowsCommands) {
    AddUnits(2);
    OpenList();
    // The same key that opens the list from the main window leads back when pressed in the list.
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return QGuiApplication::focusWindow() == m_dlg.Widget()->windowHandle();
    })) << "Ctrl+L goes back to the board";
    BackToList();

    const QString path = QDir::temp().filePath(QStringLiteral("vornik-battle-list-keys.vornik"));
    AnswerFileDialogs(path);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_dlg.FilePath(), path.toStdU16String()) << "Ctrl+S asks for a file the first time";
    EXPECT_FALSE(m_dlg.HasUnsavedChanges());
    // The file holds the two units just saved, and adding them to the same two makes four.
    // Ctrl+Shift+S then writes those four.
    Key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(g_nUnits, 4) << "Ctrl+I adds the file's units";
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(m_dlg.HasUnsavedChanges()) << "Ctrl+Shift+S saves under the name given";
    // A fifth unit is added and undone, both from different windows, so the battle stands at the
    // four units of the file when Ctrl+O reads it.
    PressButton(IDC_ADD);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(g_nUnits, 4) << "Ctrl+O opens the file";
    QFile::remove(path);

    Key(Qt::Key_F5);
    // Fatal, because the next line looks into the view, which F5 has to have made.
    ASSERT_NE(m_dlg.PlayerView().View(), nullptr);
    EXPECT_TRUE(m_dlg.PlayerView().View()->isVisible());
}

TEST_F(BattleListTest, ScreenReadersReadTheBoardsCardsAndEveryControlHasAName) {
    AddUnits(11); // more than one page
    // Passes the turn before anything is read, so one card is spoken as the acting one, and the
    // page shown need not begin at slot 0.
    PressButton(IDC_NEXT_STEP);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(Item(IDC_BOARD));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::List);
    EXPECT_EQ(board->text(QAccessible::Name), "Board");
    ASSERT_EQ(board->childCount(), 11);
    const int firstSlot = FirstSlot();
    // Makes sure that eleven cards do not fit on one page; otherwise the branch for cards off the
    // page would never run.
    ASSERT_LT(g_nColumns * g_nRows, 11);
    for (int slot = 0; slot < 11; ++slot) {
        QAccessibleInterface* card = board->child(slot);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->role(), QAccessible::ListItem);
        // The card on the board and the row in the list speak by the same UnitSentence, so the two
        // cannot drift apart.
        EXPECT_EQ(card->text(QAccessible::Name), UnitSentence(*g_bySlot[slot]));
        EXPECT_EQ(board->indexOfChild(card), slot);
        if (IsOnPage(slot, firstSlot)) {
            // CardCorner counts from the board's own corner while accessibility works in screen
            // coordinates, hence the mapping.
            const CPoint corner = CardCorner(slot, firstSlot);
            EXPECT_EQ(card->rect(), QRect(Item(IDC_BOARD)->mapToGlobal(QPoint(corner.x, corner.y)),
                                          QSize(kCardWidth, kCardHeight)));
            // Compares pointers: the card found by position has to be the very object found by
            // index, so the board must keep one object for each card.
            EXPECT_EQ(board->childAt(card->rect().center().x(), card->rect().center().y()), card);
        } else {
            EXPECT_TRUE(card->state().offscreen) << "off the page";
        }
    }
    ClickCard(firstSlot, 133, 196, Qt::LeftButton);
    EXPECT_EQ(board->childCount(), 10) << "a removed card leaves the list";
    // Read afresh from g_bySlot, because the cards after the removed one have moved up by a slot.
    EXPECT_EQ(board->child(0)->text(QAccessible::Name), UnitSentence(*g_bySlot[0]));

    OpenList();
    // Every control of the main window, the list and the Properties dialog has a name.
    auto expectNamed = [](QWidget* window) {
        // Goes through the visible widgets that Tab can reach or that carry a control id. Only a
        // plain QFrame counts as decoration, by its exact class: a table or a list is also a
        // QFrame by inheritance and does need a name.
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window) || widget->isWindow() ||
                !(widget->focusPolicy() & Qt::TabFocus || widget->property("controlId").isValid()))
                continue;
            // Labels name themselves; the etched lines are decoration.
            if (qobject_cast<QLabel*>(widget) || widget->metaObject() == &QFrame::staticMetaObject)
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(iface, nullptr);
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
                << window->windowTitle().toStdString() << ": " << widget->metaObject()->className();
        }
    };
    expectNamed(m_dlg.Widget());
    expectNamed(List());
    WithProperties([&] { Key(Qt::Key_Return); },
                   [&](QWidget* dialog) {
                       // The names have to be read while the dialog is open; Cancel then closes
                       // it, so the unit keeps its values.
                       expectNamed(dialog);
                       Press(dialog, IDCANCEL);
                   });
}

// Works the conditions editor that `open` opens, as a user does, then closes it.
void WithEditor(const std::function<void()>& open,
                const std::function<void(CConditionsEditor&)>& act) {
    WorkModalDialog<CConditionsEditor>(open, act, "the conditions editor");
}

// Needs an empty Name box, because the keys are typed at the cursor; the editor empties it after
// each condition given, so calls can follow one another. Rounds is set by value and Add clicked,
// where GiveByKeys takes the way of the Enter key.
void GiveCondition(CConditionsEditor& editor, const QString& name, int rounds, bool secret) {
    editor.NameBox()->setFocus();
    QTest::keyClicks(editor.NameBox(), name);
    editor.RoundsBox()->setValue(rounds);
    editor.SecretBox()->setChecked(secret);
    QTest::mouseClick(editor.AddButton(), Qt::LeftButton);
}

TEST_F(BattleListTest, ConditionsAndTheHiddenMarkAreEditedByKeyAndUndoneStepByStep) {
    AddUnits(3);
    OpenList();
    PressButton(IDC_NEXT_STEP);
    // The unit second in order, so that one more step brings its turn and another ends it.
    const int slot = g_byIni[1]->m_nSlot;
    SelectSlot(slot);
    // Holds only until the first undo, which makes the units anew. After that the test reads
    // g_bySlot[slot] instead.
    CUnit* unit = g_bySlot[slot];
    const int steps = m_dlg.History().Index();
    // The board before any condition or hidden mark, to be matched pixel for pixel once everything
    // is undone.
    const QImage plainBoard = Board();

    WithEditor([&] { Key(Qt::Key_C); },
               [&](CConditionsEditor& editor) {
                   EXPECT_FALSE(editor.AddButton()->isEnabled()) << "no name, nothing to add";
                   GiveCondition(editor, QStringLiteral("Stunned"), 1, false);
                   GiveCondition(editor, QStringLiteral("Hexed"), 0, true);
                   GiveCondition(editor, QStringLiteral("Prone"), 0, false);
                   ASSERT_EQ(editor.List()->count(), 3);
                   // Row 2 is Prone, the last of the three given, so Stunned and Hexed remain.
                   editor.List()->setCurrentRow(2);
                   QTest::mouseClick(editor.RemoveButton(), Qt::LeftButton);
                   EXPECT_EQ(editor.List()->count(), 2);
               });
    ASSERT_EQ(unit->m_conditions.size(), 2u);
    EXPECT_EQ(unit->m_conditions[0].timer, unit) << "timed by the unit itself by default";
    // Three conditions given and one removed make four steps; giving and then removing Prone does
    // not cancel out in the history.
    EXPECT_EQ(m_dlg.History().Index(), steps + 4) << "each add and remove is a step";
    // Zero rounds means no end by counting: such a condition shows no number, while Stunned shows
    // the one round it has left.
    EXPECT_EQ(ConditionsText(*unit), QStringLiteral("Stunned 1, Hexed (secret)"));
    EXPECT_TRUE(UnitSentence(*unit).endsWith(QStringLiteral(", Stunned 1 round, Hexed secret")));
    ExpectRowsFollowTheRoster("conditions given");

    BackToList();
    Key(Qt::Key_H);
    EXPECT_EQ(unit->m_bHidden, 1);
    EXPECT_EQ(ShownText(*unit), QStringLiteral("hidden"));
    ExpectRowsFollowTheRoster("hidden");

    // The turn reaches the unit and leaves it: Stunned ends, and the status line says so.
    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    EXPECT_EQ(ConditionsText(*unit), QStringLiteral("Hexed (secret)"));
    // Only the end of the line is compared here, as the round and the number of units come first.
    EXPECT_TRUE(List()->StatusLine()->text().endsWith(
        QStringLiteral(" Ended: Stunned on %1.").arg(UnitName(*unit))))
        << List()->StatusLine()->text().toStdString();
    ExpectRowsFollowTheRoster("a condition ended");

    // Undo takes every step back, one by one, to the battle and the board without them.
    while (m_dlg.History().Index() > steps)
        Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(g_bySlot[slot]->m_conditions.empty());
    EXPECT_EQ(g_bySlot[slot]->m_bHidden, 0);
    EXPECT_EQ(Board(), plainBoard);
    ExpectRowsFollowTheRoster("all undone");
    // One redo from the bare battle brings back the first step alone, so Stunned is there and
    // Hexed is not yet.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ConditionsText(*g_bySlot[slot]), QStringLiteral("Stunned 1"));
}

// Types into a box of the editor as the user does: the box takes the keyboard first.
void TypeInto(QWidget* box, const QString& text) {
    // A line edit that gains focus by Tab selects its text, so typing replaces what was there. The
    // spin box is selected explicitly for the same end; otherwise the new digits would join the
    // old value.
    box->setFocus(Qt::TabFocusReason);
    if (auto* rounds = qobject_cast<QSpinBox*>(box))
        rounds->selectAll();
    QTest::keyClicks(box, text);
}

// Adds to the list's fixture what the editor's tests share: message boxes answered and kept, a
// condition given by keys alone, and the list's rows as texts. Steps() reads the position in the
// history, which goes down on undo, and not the number of steps kept.
class ConditionsEditorTest : public BattleListTest {
protected:
    void TearDown() override {
        // The answer set by CatchMessages points at this fixture, so it is withdrawn before the
        // fixture goes.
        SetMessageBoxAnswer({});
        BattleListTest::TearDown();
    }
    // Every message box is answered, and its request kept.
    std::vector<MessageBoxRequest>& CatchMessages() {
        SetMessageBoxAnswer([this](const MessageBoxRequest& request) {
            m_told.push_back(request);
            return ButtonNamed(request, "OK");
        });
        return m_told;
    }
    // A name, then rounds, each ended by Enter.
    static void GiveByKeys(CConditionsEditor& editor, const QString& name, const QString& rounds) {
        // Enter in Name already moves on to Rounds, but TypeInto sets the focus again and selects
        // the old number, so the digits given stand alone in the box.
        TypeInto(editor.NameBox(), name);
        QTest::keyClick(editor.NameBox(), Qt::Key_Return);
        TypeInto(editor.RoundsBox(), rounds);
        QTest::keyClick(editor.RoundsBox(), Qt::Key_Return);
    }
    static QStringList Rows(const CConditionsEditor& editor) {
        QStringList rows;
        for (int row = 0; row < editor.List()->count(); ++row)
            rows << editor.List()->item(row)->text();
        return rows;
    }
    // Works the editor once it has the keyboard, as the user's keys reach it.
    void Edit(const std::function<void()>& open,
              const std::function<void(CConditionsEditor&)>& act) {
        // `act` runs inside the dialog's own event loop. If the editor never gets the keyboard the
        // assertion leaves this lambda without working it, and the test is marked as failed.
        WithEditor(open, [&](CConditionsEditor& editor) {
            // A window system gives a new dialog the keyboard; this platform may not.
            editor.windowHandle()->requestActivate();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == editor.windowHandle(); }));
            act(editor);
        });
    }
    int Steps() { return m_dlg.History().Index(); }
    QString LastStep() { return QString::fromStdU16String(m_dlg.History().UndoLabel()); }

    std::vector<MessageBoxRequest> m_told;
};

TEST_F(ConditionsEditorTest, EnterInNameTakesTheCompletionAndEnterInRoundsGivesTheCondition) {
    AddUnits(2);
    OpenList();
    SelectSlot(0);
    const int steps = Steps();
    Edit([&] { Key(Qt::Key_C); },
         [&](CConditionsEditor& editor) {
             QLineEdit* name = editor.NameBox();
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == name; }));
             QTest::keyClicks(name, QStringLiteral("stu"));
             // Compared in lower case, as the typed part may keep the user's small "s" until the
             // completion is taken.
             EXPECT_EQ(name->text().toLower(), QStringLiteral("stunned"));
             EXPECT_EQ(name->selectedText(), QStringLiteral("nned")) << "completed inline";
             QTest::keyClick(name, Qt::Key_Return);
             // Taking the completion also takes its spelling, so "stu" ends as "Stunned" with the
             // capital, and nothing stays selected for the next key to wipe out.
             EXPECT_EQ(name->text(), QStringLiteral("Stunned"));
             EXPECT_FALSE(name->hasSelectedText());
             EXPECT_EQ(QApplication::focusWidget(), editor.RoundsBox());
             EXPECT_EQ(Steps(), steps) << "Enter in Name gives nothing";
             EXPECT_EQ(editor.List()->count(), 0);

             QTest::keyClicks(editor.RoundsBox(), QStringLiteral("3"));
             QTest::keyClick(editor.RoundsBox(), Qt::Key_Return);
             EXPECT_TRUE(editor.isVisible()) << "Enter closes nothing";
             EXPECT_EQ(Steps(), steps + 1);
             EXPECT_EQ(LastStep(), QStringLiteral("Add Condition"));
             EXPECT_EQ(ConditionsText(*g_bySlot[0]), QStringLiteral("Stunned 3"));
             // With the timer left alone, the condition counts down by the turns of the unit that
             // has it.
             EXPECT_EQ(g_bySlot[0]->m_conditions[0].timer, g_bySlot[0]);
             EXPECT_EQ(Rows(editor), QStringList{"Stunned 3 (end of Goblin 1's turn)"});
             EXPECT_TRUE(name->text().isEmpty());
             // The row is empty and the keyboard is back in Name, which is what lets GiveByKeys be
             // called again and again.
             EXPECT_EQ(QApplication::focusWidget(), name) << "ready for the next one";

             // A name of its own is kept as typed; Enter on an empty name goes nowhere.
             GiveByKeys(editor, QStringLiteral("hexed by the witch"), QStringLiteral("0"));
             EXPECT_EQ(ConditionsText(*g_bySlot[0]),
                       QStringLiteral("Stunned 3, hexed by the witch"));
             // The box is empty after the last condition, so this Enter has nothing to complete or
             // give: the keyboard stays and the steps stay at two.
             QTest::keyClick(name, Qt::Key_Return);
             EXPECT_EQ(QApplication::focusWidget(), name);
             EXPECT_EQ(Steps(), steps + 2);
         });
}

TEST_F(ConditionsEditorTest, RoundsRefuseAnythingButAWholeNumberAloud) {
    std::vector<MessageBoxRequest>& told = CatchMessages();
    AddUnits(1);
    OpenList();
    const int steps = Steps();
    Edit([&] { Key(Qt::Key_C); },
         [&](CConditionsEditor& editor) {
             struct Case {
                 const char* typed;
                 bool byButton; // Add clicked, the keyboard leaving Rounds first
             };
             // The last case repeats "3.5" by the mouse, because a spin box tends to correct a
             // text it cannot take when it loses the focus. The typed text has to be judged all
             // the same, and not a number put in its place.
             const Case cases[] = {{"3.5", false}, {"-2", false}, {"2x", false}, {"3.5", true}};
             for (const Case& c : cases) {
                 SCOPED_TRACE(c.typed);
                 // Emptied for each case, so that exactly one message is counted for each refusal.
                 told.clear();
                 TypeInto(editor.NameBox(), QStringLiteral("Prone"));
                 TypeInto(editor.RoundsBox(), QString::fromUtf8(c.typed));
                 EXPECT_EQ(editor.RoundsBox()->text(), QString::fromUtf8(c.typed))
                     << "what was typed stays in sight";
                 if (c.byButton)
                     QTest::mouseClick(editor.AddButton(), Qt::LeftButton);
                 else
                     QTest::keyClick(editor.RoundsBox(), Qt::Key_Return);
                 ASSERT_EQ(told.size(), 1u) << "refused aloud";
                 EXPECT_EQ(told[0].title, u"Vornik");
                 EXPECT_EQ(ShapeOf(told[0]), kReportShape);
                 // The message quotes the text as typed, not the value the spin box would make of
                 // it.
                 EXPECT_NE(told[0].text.find(u"\"" + QString::fromUtf8(c.typed).toStdU16String() +
                                             u"\" rounds"),
                           std::u16string::npos);
                 EXPECT_NE(told[0].text.find(u"whole number"), std::u16string::npos);
                 EXPECT_EQ(Steps(), steps) << "nothing given";
                 // The keyboard is in Rounds after the refusal, also when the click on Add had
                 // taken it away.
                 EXPECT_EQ(QApplication::focusWidget(), editor.RoundsBox());
             }
             TypeInto(editor.RoundsBox(), QStringLiteral("35"));
             QTest::keyClick(editor.RoundsBox(), Qt::Key_Return);
             EXPECT_EQ(ConditionsText(*g_bySlot[0]), QStringLiteral("Prone 35"));
             // Still the one message of the last refused case: a whole number adds none.
             EXPECT_EQ(told.size(), 1u);
         });
}

// Undo and redo make every unit anew; the editor follows its unit and its chosen timer by card
// slot, and goes when its unit goes.
TEST_F(ConditionsEditorTest, CtrlZAndCtrlYInTheEditorUndoAndRedoTheBattle) {
    AddUnits(3);
    OpenList();
    SelectSlot(1);
    const int steps = Steps();
    Edit([&] { Key(Qt::Key_C); },
         [&](CConditionsEditor& editor) {
             const QString caster = UnitName(*g_bySlot[2]);
             // A timer other than the unit itself, so that the test can tell a choice that was
             // kept from one that fell back to the default.
             editor.TimerBox()->setCurrentIndex(editor.TimerBox()->findText(caster));
             GiveByKeys(editor, QStringLiteral("Charmed"), QStringLiteral("2"));
             ASSERT_EQ(Steps(), steps + 1);
             const QStringList given = Rows(editor);
             EXPECT_EQ(given, QStringList{"Charmed 2 (end of " + caster + "'s turn)"});

             // Completed inline to "Prone", and not yet given: text in a box that undo must leave
             // alone.
             TypeInto(editor.NameBox(), QStringLiteral("Pro"));
             QTest::keyClick(editor.NameBox(), Qt::Key_Z, Qt::ControlModifier);
             EXPECT_EQ(Steps(), steps) << "the battle's undo, not the box's";
             EXPECT_TRUE(g_bySlot[1]->m_conditions.empty());
             EXPECT_EQ(editor.List()->count(), 0);
             EXPECT_EQ(editor.NameBox()->text(), QStringLiteral("Prone"));

             // Hides the fixture's Key() inside this lambda; keys to the editor go through QTest
             // directly.
             struct Key {
                 Qt::KeyboardModifiers modifiers;
                 Qt::Key key;
                 int steps;
             };
             // Each entry gives the position expected after its key: redo to one step, undo to
             // none, and redo again by Ctrl+Shift+Z. They are sent to Rounds, whose own undo of
             // text must not take them.
             const Key keys[] = {{Qt::ControlModifier, Qt::Key_Y, steps + 1},
                                 {Qt::ControlModifier, Qt::Key_Z, steps},
                                 {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, steps + 1}};
             for (const Key& k : keys) {
                 QTest::keyClick(editor.RoundsBox(), k.key, k.modifiers);
                 EXPECT_EQ(Steps(), k.steps);
             }
             EXPECT_EQ(Rows(editor), given);
             EXPECT_EQ(editor.TimerBox()->currentText(), caster) << "the choice is kept";
             // Three units make three timers, so filling the box again after each undo and redo
             // has not doubled its entries.
             EXPECT_EQ(editor.TimerBox()->count(), 3);

             // Units made again, and the editor gives to them.
             TypeInto(editor.RoundsBox(), QStringLiteral("1"));
             QTest::keyClick(editor.RoundsBox(), Qt::Key_Return);
             ASSERT_EQ(g_bySlot[1]->m_conditions.size(), 2u);
             EXPECT_EQ(g_bySlot[1]->m_conditions[1].timer, g_bySlot[2]);
             EXPECT_EQ(ConditionsText(*g_bySlot[1]), QStringLiteral("Charmed 2, Prone 1"));
             EXPECT_EQ(editor.List()->count(), 2);
         });

    // Undone back before its unit came, the editor closes.
    SelectSlot(2);
    Edit([&] { Key(Qt::Key_C); },
         [&](CConditionsEditor& editor) {
             // Two conditions were given after `steps`, so it takes three undos to reach `steps` -
             // 1. The third takes back the Add of the unit in slot 2, the one being edited. The
             // check for visibility ends the loop if the editor closes sooner.
             while (Steps() > steps - 1 && editor.isVisible())
                 QTest::keyClick(editor.NameBox(), Qt::Key_Z, Qt::ControlModifier);
             EXPECT_EQ(Steps(), steps - 1);
             EXPECT_EQ(g_nUnits, 2);
             EXPECT_FALSE(editor.isVisible());
         });
    EXPECT_EQ(List()->Model()->rowCount(), 2);
}

TEST_F(ConditionsEditorTest, DeleteInTheListRemovesTheSelectedConditionAndInNameATypedLetter) {
    AddUnits(1);
    OpenList();
    Edit([&] { Key(Qt::Key_C); },
         [&](CConditionsEditor& editor) {
             GiveByKeys(editor, QStringLiteral("Prone"), QStringLiteral("0"));
             GiveByKeys(editor, QStringLiteral("Hexed"), QStringLiteral("2"));
             const int steps = Steps();
             editor.List()->setFocus(Qt::TabFocusReason);
             // Row 0 is Prone, the condition given first, so Hexed is what remains.
             editor.List()->setCurrentRow(0);
             QTest::keyClick(editor.List(), Qt::Key_Delete);
             EXPECT_EQ(Steps(), steps + 1);
             EXPECT_EQ(LastStep(), QStringLiteral("Remove Condition"));
             EXPECT_EQ(ConditionsText(*g_bySlot[0]), QStringLiteral("Hexed 2"));
             EXPECT_EQ(editor.List()->count(), 1);

             TypeInto(editor.NameBox(), QStringLiteral("Blessed"));
             // With the cursor before the "B", Delete takes that one letter. The same key in the
             // list removed a condition, so here the history must not move.
             QTest::keyClick(editor.NameBox(), Qt::Key_Home);
             QTest::keyClick(editor.NameBox(), Qt::Key_Delete);
             EXPECT_EQ(editor.NameBox()->text(), QStringLiteral("lessed"));
             EXPECT_EQ(Steps(), steps + 1);
         });
}

TEST_F(ConditionsEditorTest, AConditionIsChangedInPlaceAsOneStepAndUndoneWhole) {
    AddUnits(2);
    OpenList();
    PressButton(IDC_NEXT_STEP); // Goblin's turn: a new duration counts from the next end
    SelectSlot(g_pCurrent->m_nSlot);
    // Points at the slot in the roster's table, not at the unit, so `*unit` still finds the right
    // one after undo has made the units anew.
    CUnit* const* unit = &g_bySlot[g_pCurrent->m_nSlot];
    Edit([&] { Key(Qt::Key_C); },
         [&](CConditionsEditor& editor) {
             GiveByKeys(editor, QStringLiteral("Stunned"), QStringLiteral("3"));
             GiveByKeys(editor, QStringLiteral("Prone"), QStringLiteral("0"));
             GiveByKeys(editor, QStringLiteral("Hexed"), QStringLiteral("0"));
             const int steps = Steps();
             // No condition in the list has been chosen yet, so the row describes a new one.
             EXPECT_FALSE(editor.ChangeButton()->isEnabled()) << "nothing to change with";
             QAccessibleInterface* change =
                 QAccessible::queryAccessibleInterface(editor.ChangeButton());
             EXPECT_EQ(change->text(QAccessible::Name), QStringLiteral("Change"));
             EXPECT_EQ(editor.EnterHint()->text(),
                       QStringLiteral("Enter in Rounds adds the condition."));

             // Choosing Prone in the list fills the row from it; Enter in Rounds changes it.
             editor.List()->setFocus(Qt::TabFocusReason);
             editor.List()->setCurrentRow(0);
             // Moves from Stunned in row 0 to Prone in row 1 by the keyboard, and that change of
             // row alone has to fill the boxes.
             QTest::keyClick(editor.List(), Qt::Key_Down);
             EXPECT_EQ(editor.NameBox()->text(), QStringLiteral("Prone"));
             EXPECT_EQ(editor.RoundsBox()->value(), 0);
             EXPECT_TRUE(editor.ChangeButton()->isEnabled());
             EXPECT_TRUE(editor.EnterHint()->text().startsWith(
                 QStringLiteral("Enter in Rounds changes Prone")));
             QAccessibleInterface* rounds =
                 QAccessible::queryAccessibleInterface(editor.RoundsBox());
             EXPECT_EQ(rounds->text(QAccessible::Name), QStringLiteral("Rounds:"));
             // A screen reader hears from the box itself what Enter will do, so the description
             // has to change along with the visible hint.
             EXPECT_EQ(rounds->text(QAccessible::Description), editor.EnterHint()->text());
             TypeInto(editor.RoundsBox(), QStringLiteral("2"));
             QTest::keyClick(editor.RoundsBox(), Qt::Key_Return);
             EXPECT_EQ(Steps(), steps + 1);
             EXPECT_EQ(LastStep(), QStringLiteral("Change Condition"));
             EXPECT_EQ(ConditionsText(**unit), QStringLiteral("Stunned 3, Prone 2, Hexed"));
             // The unit is both the timer and the one acting, so the end of the present turn must
             // not use up one of the two new rounds.
             EXPECT_TRUE((*unit)->m_conditions[1].skipsThisTurn)
                 << "given anew on its timer's turn, as Add gives it";
             // The changed condition stays selected in its place, between Stunned and Hexed, so
             // the next change can follow at once.
             EXPECT_EQ(editor.List()->currentRow(), 1);

             // The Change button, for the secrecy alone.
             editor.SecretBox()->setChecked(true);
             QTest::mouseClick(editor.ChangeButton(), Qt::LeftButton);
             EXPECT_EQ(Steps(), steps + 2);
             EXPECT_EQ(ConditionsText(**unit),
                       QStringLiteral("Stunned 3, Prone 2 (secret), Hexed"));

             // A name of another condition makes the row a new one again.
             TypeInto(editor.NameBox(), QStringLiteral("Blinded"));
             EXPECT_EQ(editor.EnterHint()->text(),
                       QStringLiteral("Enter in Rounds adds the condition."));
             QTest::keyClick(editor.NameBox(), Qt::Key_Return);
             QTest::keyClick(editor.RoundsBox(), Qt::Key_Return);
             EXPECT_EQ(LastStep(), QStringLiteral("Add Condition"));
             EXPECT_EQ((*unit)->m_conditions.size(), 4u);

             // Takes back, in turn, Blinded, the secrecy and the rounds. Prone is then without
             // rounds again, and in the same place.
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(editor.NameBox(), Qt::Key_Z, Qt::ControlModifier);
             EXPECT_EQ(Steps(), steps);
             EXPECT_EQ(ConditionsText(**unit), QStringLiteral("Stunned 3, Prone, Hexed"));
             EXPECT_EQ(Rows(editor)[1], QStringLiteral("Prone"));
         });
}

// Every undo step keeps every condition, so a unit holds only so many; a full one is told, for all
// the units at once or for itself, and the row stays for when one is taken away.
TEST_F(ConditionsEditorTest, AFullUnitIsGivenNoMoreAndTheUserIsToldWhy) {
    AddUnits(2);
    OpenList();
    CUnit* full = g_bySlot[1];
    // Fills the unit through the roster's own function, past the editor, so no step is added to
    // the history.
    for (int i = 0; i < kMaxConditionsPerUnit; ++i) {
        Condition prone;
        prone.name = u"Prone";
        AddCondition(*full, prone);
    }
    const std::vector<MessageBoxRequest>& told = CatchMessages();
    const QString why = QStringLiteral("Vornik cannot give %1 another condition: a unit has at "
                                       "most 50 conditions. Remove one first.")
                            .arg(UnitName(*full));
    const int steps = Steps();
    const auto open = [&] { List()->EditConditions({g_bySlot[0], full}); };
    // Used for both units together: one of them is full, the message names that one, and the name
    // typed stays in the row for another try.
    const auto give = [&](CConditionsEditor& editor) {
        GiveByKeys(editor, QStringLiteral("Blessed"), QStringLiteral("0"));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(QString::fromStdU16String(told[0].text), why);
        EXPECT_EQ(QString::fromStdU16String(told[0].title), QStringLiteral("Vornik"));
        EXPECT_EQ(editor.NameBox()->text(), QStringLiteral("Blessed"));
    };
    Edit(open, give);
    // All or nothing: the unit with room gets no condition either, or the two would differ after
    // one press of Enter.
    EXPECT_EQ(Steps(), steps) << "neither unit got it";
    EXPECT_TRUE(g_bySlot[0]->m_conditions.empty());

    SelectSlot(1);
    Edit([&] { Key(Qt::Key_C); },
         [&](CConditionsEditor& editor) {
             GiveByKeys(editor, QStringLiteral("Blessed"), QStringLiteral("0"));
             ASSERT_EQ(told.size(), 2u);
             EXPECT_EQ(QString::fromStdU16String(told[1].text), why);
             // Removing the first Prone leaves 49 conditions, so the next Blessed is the fiftieth
             // and is taken.
             editor.List()->setCurrentRow(0);
             QTest::mouseClick(editor.RemoveButton(), Qt::LeftButton);
             // The box is emptied so that the name typed next describes a new condition.
             editor.NameBox()->clear();
             GiveByKeys(editor, QStringLiteral("Blessed"), QStringLiteral("0"));
         });
    EXPECT_EQ(told.size(), 2u);
    ASSERT_EQ(g_bySlot[1]->m_conditions.size(), static_cast<std::size_t>(kMaxConditionsPerUnit));
    // New conditions go to the end, so the last one is Blessed while the count is back at the most
    // a unit may have.
    EXPECT_EQ(g_bySlot[1]->m_conditions.back().name, u"Blessed");
}

TEST_F(ConditionsEditorTest, SeveralUnitsGetOneConditionInOneStepAndLoseItInOneUndo) {
    AddUnits(3);
    OpenList();
    // Copies the pointers of slots 0 to 2. They serve to open the editor; after the undos below
    // the test reads g_bySlot again.
    std::vector<CUnit*> units(g_bySlot, g_bySlot + 3);
    const int steps = Steps();
    Edit([&] { List()->EditConditions(units); },
         [&](CConditionsEditor& editor) {
             EXPECT_EQ(editor.windowTitle(), QStringLiteral("Conditions - 3 units"));
             EXPECT_EQ(editor.TimerBox()->currentText(), QStringLiteral("each unit's own"));
             EXPECT_EQ(editor.EnterHint()->text(),
                       QStringLiteral("Enter in Rounds gives the condition to all 3 units."));
             GiveByKeys(editor, QStringLiteral("Blessed"), QStringLiteral("10"));
             // One press of Enter for three units is a single step, so a single undo takes it back
             // from all three.
             EXPECT_EQ(Steps(), steps + 1);
             for (int slot = 0; slot < 3; ++slot) {
                 SCOPED_TRACE(slot);
                 ASSERT_EQ(g_bySlot[slot]->m_conditions.size(), 1u);
                 // "each unit's own" is settled for each unit by itself and does not give the
                 // three one common timer.
                 EXPECT_EQ(g_bySlot[slot]->m_conditions[0].timer, g_bySlot[slot])
                     << "each timed by itself";
             }
             const QString second = UnitName(*g_bySlot[1]);
             ASSERT_EQ(editor.List()->count(), 3);
             // With several units in the editor a row begins with the unit's name, as the
             // conditions alone would look alike.
             EXPECT_EQ(editor.List()->item(1)->text(),
                       second + ": Blessed 10 (end of " + second + "'s turn)");

             // Delete and Change work on the entry's own unit.
             editor.List()->setFocus(Qt::TabFocusReason);
             // One row for each unit, in slot order: Down leads to row 1, the condition of the
             // unit in slot 1.
             editor.List()->setCurrentRow(0);
             QTest::keyClick(editor.List(), Qt::Key_Down);
             TypeInto(editor.RoundsBox(), QStringLiteral("4"));
             QTest::keyClick(editor.RoundsBox(), Qt::Key_Return);
             EXPECT_EQ(ConditionsText(*g_bySlot[1]), QStringLiteral("Blessed 4"));
             EXPECT_EQ(g_bySlot[1]->m_conditions[0].timer, g_bySlot[1]);
             EXPECT_EQ(ConditionsText(*g_bySlot[0]), QStringLiteral("Blessed 10"));
             editor.List()->setFocus(Qt::TabFocusReason);
             editor.List()->setCurrentRow(2);
             QTest::keyClick(editor.List(), Qt::Key_Delete);
             EXPECT_TRUE(g_bySlot[2]->m_conditions.empty());
             EXPECT_EQ(ConditionsText(*g_bySlot[1]), QStringLiteral("Blessed 4"));
             // Given to all, changed on one and removed from another: three steps, and so three
             // undos follow. They are pressed in the list, where the keys of the battle's history
             // have to work as well.
             EXPECT_EQ(Steps(), steps + 3);

             QTest::keyClick(editor.List(), Qt::Key_Z, Qt::ControlModifier);
             QTest::keyClick(editor.List(), Qt::Key_Z, Qt::ControlModifier);
             QTest::keyClick(editor.List(), Qt::Key_Z, Qt::ControlModifier);
             for (int slot = 0; slot < 3; ++slot)
                 EXPECT_TRUE(g_bySlot[slot]->m_conditions.empty()) << slot;
             EXPECT_EQ(editor.List()->count(), 0);
         });
    ExpectRowsFollowTheRoster("the conditions undone");
}

TEST_F(BattleListTest, TheListKeepsItsSizeAndPlaceAndShowsWholeNamesAndSecretMarks) {
    AddUnits(2);
    Condition secret;
    secret.name = SharedText(u"Concentrating on Hypnotic Pattern");
    secret.secret = true;
    Condition blessed;
    blessed.name = SharedText(u"Blessed");
    // Written straight into the roster before the list opens, as this test is about the layout and
    // not about the steps.
    g_bySlot[0]->m_conditions = {blessed, blessed, blessed, secret};
    g_bySlot[1]->m_strName = u"Goblin Shaman of the Deep";
    OpenList();
    // The size to hold against the long status line below.
    const QSize opened = List()->size();

    // A status line far wider than the screen wraps; the window keeps its size.
    std::vector<std::u16string> ended(40, u"Blessed on Goblin Shaman of the Deep");
    // Forty ended conditions at once give a text that cannot fit on one line of the screen.
    List()->BattleChanged(ended);
    // Lets the event loop run, since a layout asks for its new size only later; checked at once,
    // the old size would prove nothing.
    QTest::qWait(20);
    EXPECT_EQ(List()->size(), opened);
    EXPECT_TRUE(List()->screen()->availableGeometry().contains(List()->geometry()));

    // The Name column holds the longest name; the conditions wrap within their row, so the
    // secret mark at the end of a long list stands whole.
    const QFontMetrics metrics(Table()->font());
    for (int row = 0; row < 2; ++row) {
        const QModelIndex name = List()->Model()->index(row, CBattleListModel::kName);
        EXPECT_GE(Table()->columnWidth(CBattleListModel::kName),
                  metrics.horizontalAdvance(name.data().toString()))
            << name.data().toString().toStdString();
        const QModelIndex conditions = List()->Model()->index(row, CBattleListModel::kConditions);
        const QRect cell = Table()->visualRect(conditions);
        // Measures the wrapped text in the width of the cell less four pixels on each side. If
        // that needs more height than the row has, the end of the text, with the secret mark,
        // would be cut off.
        const QRect needed = metrics.boundingRect(cell.adjusted(4, 0, -4, 0), Qt::TextWordWrap,
                                                  conditions.data().toString());
        EXPECT_LE(needed.height(), cell.height()) << conditions.data().toString().toStdString();
    }

    // Closed and opened again, by the user or in a later run, it comes back where it was left.
    const QRect moved(List()->geometry().topLeft() + QPoint(7, 5), QSize(480, 420));
    List()->setGeometry(moved);
    List()->close();
    OpenList();
    EXPECT_EQ(List()->geometry(), moved);
    // A place that no screen holds any more is not used.
    List()->setGeometry(QRect(QPoint(-5000, -5000), QSize(480, 420)));
    // Closing is what stores the place, here one far off every screen, and opening again has to
    // bring the window back into view.
    List()->close();
    OpenList();
    EXPECT_TRUE(List()->screen()->availableGeometry().contains(List()->geometry()));
}

TEST_F(BattleListTest, TheMenuBarHoldsEveryCommandOpenRecentAndAbout) {
    OpenList();
    auto* bar = List()->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    QStringList titles;
    QList<QAction*> inMenus;
    bool openRecent = false;
    bool about = false;
    // Reads each title's menu without a check, so every entry of the bar has to have one. The
    // items are gathered in one list for the comparisons below.
    for (QAction* top : bar->actions()) {
        titles << top->text();
        for (QAction* item : top->menu()->actions()) {
            inMenus << item;
            openRecent =
                openRecent || (item->menu() && item->text() == QLatin1String("Open Recent"));
            about = about || item->text() == QLatin1String("&About Vornik...");
        }
    }
    EXPECT_EQ(titles, (QStringList{"&Battle", "&Edit", "&View", "&Help"}));
    // The actions held by the window itself answer to its keys, so each has to stand in a menu
    // too, where a user can find it.
    for (QAction* command : List()->actions())
        EXPECT_TRUE(inMenus.contains(command)) << command->text().toStdString();
    EXPECT_TRUE(openRecent);
    EXPECT_TRUE(about);
    // One command, one action: the window menu's items are the menu bar's own.
    const unsigned shared[] = {ID_SYS_PLAYER_VIEW,   ID_SYS_SAVE, ID_SYS_SAVE_AS, ID_SYS_OPEN,
                               ID_SYS_ADD_FROM_FILE, ID_SYS_UNDO, ID_SYS_REDO,    ID_SYS_ABOUT};
    for (unsigned command : shared) {
        const QList<QAction*> items = m_dlg.GetSystemMenu(false)->Menu()->actions();
        // Separators are passed over, as they stand for no command.
        const auto item = std::find_if(items.begin(), items.end(), [command](QAction* each) {
            return !each->isSeparator() && each->data().toUInt() == command;
        });
        ASSERT_NE(item, items.end()) << command;
        // Looks for the same action object, not for an equal text, so one action serves both
        // menus.
        EXPECT_TRUE(inMenus.contains(*item)) << (*item)->text().toStdString();
    }
}

} // namespace
