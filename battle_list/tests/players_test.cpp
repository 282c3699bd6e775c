// The players' own rolls at New Battle through the real windows, the turn given to a unit, the
// dead passed over, player characters marked, and the maximum or base of several units set at once.
#include "battle_list/amount_box.h"
#include "battle_list/battle_list_window.h"
#include "battle_list/player_rolls_box.h"
#include "battle_list/tests/list_fixture.h"
#include "battle_list/tests/modal_dialog.h"
#include "battle_list/unit_sentence.h"
#include "battle_list/value_box.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "screen_reader/announcer.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/message_box_answers.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Tests add units through the main window's boxes, open the list with OpenList(), then press keys
// in its table. Results are read from the roster's globals, the undo position and the window's
// last announcement. The helpers that press keys or select rows need the list open first.
class PlayersTest : public ListFixture {
protected:
    // A fixed seed gives the units the same d20 rolls on each run. The tests still check relations
    // such as Result = Base + d20 instead of rolled values.
    PlayersTest() : ListFixture(41) {}

    // Adds a unit through the main window's boxes, as the user does.
    void AddUnit(const QString& name, int base, bool pc, bool rolls = true) {
        Type(m_dlg.Widget(), IDC_ENTRY_NAME, name);
        Type(m_dlg.Widget(), IDC_ENTRY_INI, QString::number(base));
        auto* pcBox = qobject_cast<QCheckBox*>(Item(IDC_ENTRY_PC));
        // The box is clicked only when its state differs, because a click toggles it and it may
        // still hold the state of the unit added before.
        if (pcBox->isChecked() != pc)
            QTest::mouseClick(pcBox, Qt::LeftButton);
        auto* rollBox = qobject_cast<QCheckBox*>(Item(IDC_ADD_D20));
        // With this box off the base alone is the Result, which gives tests units of known order,
        // such as the ogre at 12.
        if (rollBox->isChecked() != rolls)
            QTest::mouseClick(rollBox, Qt::LeftButton);
        QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Table(), key, modifiers);
    }
    void SelectFirstRows(int n) {
        // Starts at the top of the initiative order and extends the selection down with Shift, n -
        // 1 presses for n rows. At least one unit must exist, since g_byIni[0] is read at once.
        List()->SelectSlot(g_byIni[0]->m_nSlot);
        for (int i = 1; i < n; ++i)
            Key(Qt::Key_Down, Qt::ShiftModifier);
    }
    // If no unit has this name the selection stays as it was; if several do, the last slot wins.
    void SelectName(const std::u16string& name) {
        for (int i = 0; i < g_nUnits; ++i) {
            if (g_bySlot[i]->m_strName == name)
                List()->SelectSlot(i);
        }
    }
    // The first unit in slot order with this name. Callers use the result unchecked, so the name
    // must be one that was added.
    CUnit* Named(const std::u16string& name) {
        for (int i = 0; i < g_nUnits; ++i) {
            if (g_bySlot[i]->m_strName == name)
                return g_bySlot[i];
        }
        return nullptr;
    }
    // Ctrl+N in the list, the players' box worked by `act` if it opens; whether it opened.
    bool NewBattleByKey(const std::function<void(CPlayerRollsBox&)>& act) {
        bool opened = false;
        QTimer poll;
        // The key press below doesn't return while the box is open, so the box has to be worked
        // from a timer that fires inside its event loop.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = dynamic_cast<CPlayerRollsBox*>(QApplication::activeModalWidget());
            if (opened || !box)
                return;
            // Set before `act` runs, so that no further tick, even one delivered while `act` waits
            // for the window, works the box a second time.
            opened = true;
            act(*box);
            // Closes a box that `act` left open, for instance when an ASSERT in it returned early;
            // otherwise the key press would never come back.
            if (box->isVisible())
                box->reject();
        });
        poll.start(5);
        Key(Qt::Key_N, Qt::ControlModifier);
        return opened;
    }
    static void TypeAndEnter(QLineEdit* box, const QString& text) {
        // The text is typed after whatever the box already holds, so a box used before must be
        // cleared first.
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void WithValueBox(const std::function<void()>& open, const QString& keys) {
        WorkModalDialog<CValueBox>(
            open,
            [&](CValueBox& box) {
                QTest::keyClicks(box.Box(), keys);
                QTest::keyClick(box.Box(), Qt::Key_Return);
            },
            "the value box");
    }
    // The position in the undo history. One change raises it by one and an undo lowers it again,
    // so tests compare it with a value taken earlier.
    int Steps() { return m_dlg.History().Index(); }
    static std::u16string Said(QWidget* window) {
        // Waits for the pending announcement first; read too early, the last words would still be
        // the previous ones. A timeout fails the test but goes on.
        EXPECT_TRUE(QTest::qWaitFor([window] { return !AnnouncementPending(window); }));
        return LastAnnouncement(window);
    }
    // Whether the window's last words end with `sentence`.
    static bool SaidLast(QWidget* window, const std::u16string& sentence) {
        const std::u16string said = Said(window);
        // The length is compared first because the subtraction below is unsigned and would wrap
        // round if `said` were the shorter. Comparing the end alone lets other words come before
        // the sentence.
        return said.size() >= sentence.size() &&
               said.compare(said.size() - sentence.size(), sentence.size(), sentence) == 0;
    }
    // A table of four players and three monsters; an ogre who acts on a fixed 12.
    void AddTable() {
        // Players and monsters are mixed, and the players' bases 3, 0, 5, 1 are in no sorted
        // order. A players' box that listed monsters, or sorted by base, would therefore show up
        // in the order Aria, Bo, Cyd, Dax.
        AddUnit(QStringLiteral("Aria"), 3, true);
        AddUnit(QStringLiteral("Goblin1"), 2, false);
        AddUnit(QStringLiteral("Bo"), 0, true);
        AddUnit(QStringLiteral("Ogre"), 12, false, /*rolls=*/false);
        AddUnit(QStringLiteral("Cyd"), 5, true);
        AddUnit(QStringLiteral("Goblin2"), 2, false);
        AddUnit(QStringLiteral("Dax"), 1, true);
    }
};

TEST_F(PlayersTest, FourPlayersTotalsStartTheBattleAsPropertiesAndNewBattleMakeThemInOneStep) {
    AddTable();
    OpenList();
    const BattleSnapshot start = TakeSnapshot();
    const QImage startBoard = Board();
    const int steps = Steps();
    // Seeded again just before New Battle, so that the same seed can repeat these draws at the end
    // of the test.
    SeedRandom(2027);
    const bool opened = NewBattleByKey([&](CPlayerRollsBox& box) {
        // A failed ASSERT leaves only this lambda; NewBattleByKey then closes the box and the test
        // goes on.
        ASSERT_EQ(box.Count(), 4);
        // The keyboard is in the first box once the window manager makes the box active.
        ASSERT_TRUE(QTest::qWaitFor([&box] { return QApplication::activeWindow() == &box; }));
        // In card order, each box named for the screen reader.
        EXPECT_EQ(box.Box(0)->accessibleName(), QStringLiteral("Total for Aria"));
        EXPECT_EQ(box.Box(1)->accessibleName(), QStringLiteral("Total for Bo"));
        EXPECT_EQ(box.Box(2)->accessibleName(), QStringLiteral("Total for Cyd"));
        EXPECT_EQ(box.Box(3)->accessibleName(), QStringLiteral("Total for Dax"));
        EXPECT_TRUE(box.Box(0)->hasFocus());
        // Aria's base 3 makes this a d20 of 9. With Bo and the ogre also at 12, three units tie
        // and the tie-break takes part in the battle compared below.
        TypeAndEnter(box.Box(0), QStringLiteral("12")); // the ogre's 12 too
        EXPECT_TRUE(box.Box(1)->hasFocus()) << "Enter goes to the next box";
        TypeAndEnter(box.Box(1), QStringLiteral("12"));
        QTest::keyClick(box.Box(2), Qt::Key_Return); // empty: Vornik rolls for Cyd
        EXPECT_TRUE(box.isVisible());
        // Dax's base is 1, so 21 stands for a d20 of 20, the die's highest face.
        TypeAndEnter(box.Box(3), QStringLiteral("21"));
        EXPECT_FALSE(box.isVisible()) << "Enter in the last box starts the battle";
    });
    ASSERT_TRUE(opened) << "no players' box";
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    const BattleSnapshot after = TakeSnapshot();

    CUnit* aria = Named(u"Aria");
    CUnit* cyd = Named(u"Cyd");
    CUnit* dax = Named(u"Dax");
    EXPECT_EQ(aria->m_nIni, 12);
    EXPECT_EQ(aria->m_nD20, 9) << "Properties' Result is Base + d20";
    EXPECT_EQ(Named(u"Bo")->m_nD20, 12);
    EXPECT_EQ(dax->m_nIni, 21);
    EXPECT_EQ(dax->m_nD20, 20);
    // Cyd's total was left empty, so only the range of the roll is known: a d20 of 1 to 20 on base
    // 5, a Result from 6 to 25.
    EXPECT_GE(cyd->m_nD20, 1);
    EXPECT_LE(cyd->m_nD20, 20);
    EXPECT_EQ(cyd->m_nIni, 5 + cyd->m_nD20);
    // The first unit isn't named here, because Cyd's roll can put her above Dax's 21.
    EXPECT_EQ(g_pCurrent, g_byIni[0]) << "the first of the new order acts";
    EXPECT_EQ(g_nRound, 1);

    // One undo, and the board is as before.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(IsSameBattle(TakeSnapshot(), start));
    EXPECT_EQ(Board(), startBoard);

    // The same draws through the roster's New Battle give the same battle, ties and all.
    SeedRandom(2027);
    // Cyd is left out of the totals just as her box was left empty, so her roll is drawn here too.
    // The units are looked up again after the undo.
    NewBattle({{Named(u"Aria"), 12}, {Named(u"Bo"), 12}, {Named(u"Dax"), 21}});
    EXPECT_TRUE(IsSameBattle(TakeSnapshot(), after));
}

TEST_F(PlayersTest, EscapeInThePlayersBoxChangesNothing) {
    AddTable();
    OpenList();
    // Moves the turn on first, so that the state to be kept is that of a battle under way.
    Key(Qt::Key_Space);
    const BattleSnapshot start = TakeSnapshot();
    const QImage startBoard = Board();
    const int steps = Steps();
    const bool opened = NewBattleByKey([&](CPlayerRollsBox& box) {
        // Aria's 15 is a valid total and has been entered by the time Escape is pressed in Bo's
        // box, so the test shows that entered totals are dropped too.
        TypeAndEnter(box.Box(0), QStringLiteral("15"));
        QTest::keyClick(box.Box(1), Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(IsSameBattle(TakeSnapshot(), start));
    EXPECT_EQ(Board(), startBoard);
}

TEST_F(PlayersTest, ABattleWithoutPlayerCharactersAsksNothing) {
    AddUnit(QStringLiteral("Goblin1"), 2, false);
    AddUnit(QStringLiteral("Goblin2"), 4, false);
    OpenList();
    const int steps = Steps();
    // False means no players' box came up during the key press; the one new step below shows that
    // the battle was started all the same.
    EXPECT_FALSE(NewBattleByKey([](CPlayerRollsBox&) {}));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(g_pCurrent, g_byIni[0]);
}

TEST_F(PlayersTest, ATotalThatIsNoNumberOrOutOfRangeIsRefusedInTheBox) {
    AddUnit(QStringLiteral("Aria"), 5, true);
    OpenList();
    const BattleSnapshot start = TakeSnapshot();
    const bool opened = NewBattleByKey([&](CPlayerRollsBox& box) {
        // No number, a negative one, one below the base of 5, and one above 2147483647, the
        // largest 32-bit signed value.
        for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("-3"), QStringLiteral("4"),
                                   QStringLiteral("2147483648")}) {
            // The refused text may still be in the box, and typing would add to it.
            box.Box(0)->clear();
            TypeAndEnter(box.Box(0), bad);
            EXPECT_TRUE(box.isVisible()) << bad.toStdString();
            EXPECT_TRUE(box.RefusalLine()->isVisible()) << bad.toStdString();
            EXPECT_TRUE(box.RefusalLine()->text().startsWith(QStringLiteral("Aria: ")))
                << box.RefusalLine()->text().toStdString();
            // The refusal is spoken from the box itself, in the same words as it shows.
            EXPECT_EQ(Said(&box), box.RefusalLine()->text().toStdU16String());
            EXPECT_TRUE(box.Box(0)->hasFocus());
        }
        // The last total tried was 2147483648, so this is the out-of-range refusal, whose lower
        // limit is Aria's base.
        EXPECT_TRUE(box.RefusalLine()->text().contains(QStringLiteral("from the base, 5, to")));
        box.Box(0)->clear();
        // The upper limit itself is accepted, so a total need not be one that a d20 could reach.
        TypeAndEnter(box.Box(0), QStringLiteral("2147483647"));
        EXPECT_FALSE(box.isVisible()) << "the largest Result Properties shows";
    });
    ASSERT_TRUE(opened);
    EXPECT_FALSE(IsSameBattle(TakeSnapshot(), start));
    EXPECT_EQ(Named(u"Aria")->m_nIni, 2147483647);
}

TEST_F(PlayersTest, PlayerCharactersAreMarkedAndClearedInOneStepAndSaid) {
    AddUnit(QStringLiteral("Aria"), 3, false);
    AddUnit(QStringLiteral("Bo"), 2, false);
    AddUnit(QStringLiteral("Goblin"), 1, false);
    OpenList();
    SelectFirstRows(2);
    const int steps = Steps();
    Key(Qt::Key_K);
    EXPECT_EQ(Steps(), steps + 1);
    // The flags are 0 or 1, so their sum counts the marked units. Rolls decide the order, so units
    // are addressed by place and not by name.
    EXPECT_EQ(g_byIni[0]->m_bPC + g_byIni[1]->m_bPC + g_byIni[2]->m_bPC, 2);
    EXPECT_TRUE(UnitSentence(*g_byIni[0]).contains(QStringLiteral("player character")));
    EXPECT_FALSE(UnitSentence(*g_byIni[2]).contains(QStringLiteral("player character")));
    // Pressed without selecting again, so this also needs the selection to survive the first
    // change.
    Key(Qt::Key_K);
    EXPECT_EQ(g_byIni[0]->m_bPC + g_byIni[1]->m_bPC, 0) << "a second press clears them";
    List()->SelectSlot(g_byIni[2]->m_nSlot);
    Key(Qt::Key_K);
    EXPECT_TRUE(SaidLast(m_dlg.Widget(),
                         g_byIni[2]->m_strName.Text() + std::u16string(u" is a player character.")))
        << QString::fromStdU16String(Said(m_dlg.Widget())).toStdString();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(g_byIni[2]->m_bPC, 0);
}

TEST_F(PlayersTest, MaximumAndBaseOfSeveralUnitsAreOneStepEach) {
    for (int i = 0; i < 4; ++i)
        AddUnit(QStringLiteral("Orc%1").arg(i + 1), 1, false);
    OpenList();
    List()->SelectSlot(g_byIni[0]->m_nSlot);
    // Gives the first unit 30 damage before it has a maximum, so that setting the maximum alone
    // can kill it later.
    WorkModalDialog<CAmountBox>([&] { Key(Qt::Key_D); },
                                [](CAmountBox& box) {
                                    QTest::keyClicks(box.Box(), QStringLiteral("30"));
                                    QTest::keyClick(box.Box(), Qt::Key_Return);
                                },
                                "the amount box");
    ASSERT_EQ(g_byIni[0]->m_nDamage, 30);
    const BattleSnapshot start = TakeSnapshot();
    const QImage startBoard = Board();
    const int steps = Steps();
    SelectFirstRows(3);
    WithValueBox([&] { Key(Qt::Key_M); }, QStringLiteral("30"));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(g_byIni[0]->m_bDead, 1) << "30 damage of 30";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g_byIni[i]->m_nMaxDamage, 30) << i;
    // The fourth row lies just below the selection and keeps the 0 it had.
    EXPECT_EQ(g_byIni[3]->m_nMaxDamage, 0) << "not selected";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(IsSameBattle(TakeSnapshot(), start));
    EXPECT_EQ(Board(), startBoard);

    SelectFirstRows(4);
    WithValueBox([&] { Key(Qt::Key_B); }, QStringLiteral("7"));
    // The undo above took the position back to `steps`, so this one change again gives steps + 1.
    EXPECT_EQ(Steps(), steps + 1);
    for (int i = 0; i < g_nUnits; ++i) {
        EXPECT_EQ(g_byIni[i]->m_nBaseIni, 7);
        // The roll is kept and the Result worked out anew: a d20 of 9 goes from 10 at base 1 to 16
        // at base 7.
        EXPECT_EQ(g_byIni[i]->m_nIni, 7 + g_byIni[i]->m_nD20) << "Result = Base + d20";
    }
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(IsSameBattle(TakeSnapshot(), start));
}

TEST_F(PlayersTest, TheTurnIsGivenFromTheListAndTheWindowMenuAndTheDeadArePassedOver) {
    for (int i = 0; i < 5; ++i)
        AddUnit(QStringLiteral("U%1").arg(i + 1), 10 * (5 - i), false, /*rolls=*/false);
    OpenList();
    // The first and the fourth dead: 1 damage of 1.
    for (int i : {0, 3}) {
        List()->SelectSlot(g_byIni[i]->m_nSlot);
        // These are U1 and U4. The maximum of 1 comes first, then Plus adds the one damage that
        // reaches it.
        WithValueBox([&] { Key(Qt::Key_M); }, QStringLiteral("1"));
        Key(Qt::Key_Plus);
        ASSERT_EQ(g_byIni[i]->m_bDead, 1);
    }
    QAction* skip = nullptr;
    for (QAction* action : List()->findChildren<QMenuBar*>().front()->actions()) {
        // An entry of the menu bar without a menu gives an empty list here instead of a null
        // pointer to follow.
        for (QAction* item : action->menu() ? action->menu()->actions() : QList<QAction*>())
            if (item->text() == QStringLiteral("Pass Over the Dead"))
                skip = item;
    }
    ASSERT_NE(skip, nullptr) << "in the Battle menu";
    EXPECT_FALSE(skip->isChecked()) << "off by default";
    const int steps = Steps();
    skip->trigger();
    EXPECT_TRUE(g_bSkipDead);
    // Switching the setting is a step of its own in the undo history.
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(SaidLast(m_dlg.Widget(), u"Dead units are passed over."));

    std::vector<std::u16string> acted;
    for (int i = 0; i < 5; ++i) {
        Key(Qt::Key_Space);
        acted.push_back(g_pCurrent->m_strName.Text());
    }
    // U1 and U4 are never given the turn. Going from U5 to U2 passes the top of the order, which
    // makes it round 2.
    EXPECT_EQ(acted, (std::vector<std::u16string>{u"U2", u"U3", u"U5", u"U2", u"U3"}));
    EXPECT_EQ(g_nRound, 2);

    // T: the selected unit acts now, the round stays; one step, undone as one.
    SelectName(u"U5");
    const int before = Steps();
    // The turn jumps from U3 to U5 without passing the top, so the round stays 2.
    Key(Qt::Key_T);
    EXPECT_EQ(g_pCurrent->m_strName, u"U5");
    EXPECT_EQ(g_nRound, 2);
    EXPECT_EQ(Steps(), before + 1);
    Key(Qt::Key_Space);
    EXPECT_EQ(g_pCurrent->m_strName, u"U2");
    EXPECT_EQ(g_nRound, 3) << "the turn passed the top";
    // The first undo takes back the Space, the second the T, which returns the turn to U3 in round
    // 2.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(g_pCurrent->m_strName, u"U3");
    EXPECT_EQ(g_nRound, 2);

    // A dead unit is refused while the dead are passed over.
    SelectName(u"U4");
    std::u16string told;
    // Keeps the message's text for the check below and answers at once, so no message box has to
    // be worked by hand.
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        told = request.text;
        return std::size_t{0};
    });
    Key(Qt::Key_T);
    // U3 still has the turn, so the refusal changed nothing.
    EXPECT_EQ(g_pCurrent->m_strName, u"U3");
    EXPECT_NE(told.find(u"U4 is dead"), std::u16string::npos);

    // The window menu's item gives the turn to the list's selected unit.
    SelectName(u"U2");
    QAction* item = nullptr;
    for (QAction* action : m_dlg.GetSystemMenu(false)->Menu()->actions()) {
        if (action->text() == QStringLiteral("Give the Turn to the Selected Unit"))
            item = action;
    }
    ASSERT_NE(item, nullptr);
    // Triggered from the main window's menu, yet it uses the selection made in the list.
    item->trigger();
    EXPECT_EQ(g_pCurrent->m_strName, u"U2");
    // With the list closed, it opens the list to choose the unit.
    List()->close();
    const int now = Steps();
    item->trigger();
    EXPECT_TRUE(List()->isVisible());
    // Opening the list is no change to the battle, so no step is added and the turn isn't given
    // yet.
    EXPECT_EQ(Steps(), now);
}

} // namespace
