// Several units at once from the battle list: damage or heal by an amount, the extended selection
// and every action it takes as one step, group initiative and its option, and the endings the
// status line keeps with their step.
#include "battle_list/amount_box.h"
#include "battle_list/battle_list_window.h"
#include "battle_list/tests/list_fixture.h"
#include "battle_list/tests/modal_dialog.h"
#include "battle_list/unit_sentence.h"
#include "platform/message_box.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "screen_reader/announcer.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/message_box_answers.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

class SeveralUnitsTest : public ListFixture {
protected:
    SeveralUnitsTest() : ListFixture(7) {}

    void AddUnits(const QString& firstName, int n) {
        Type(m_dlg.Widget(), IDC_ENTRY_NAME, firstName);
        for (int i = 0; i < n; ++i)
            QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Table(), key, modifiers);
    }
    // The first `n` rows, as Shift+Down selects them from the first.
    void SelectFirstRows(int n) {
        List()->SelectSlot(g_byIni[0]->m_nSlot);
        for (int i = 1; i < n; ++i)
            Key(Qt::Key_Down, Qt::ShiftModifier);
    }
    // Opens the amount box with `open` and types `keys` into it, then Enter.
    static void WithAmountBox(const std::function<void()>& open, const QString& keys,
                              QString* shown = nullptr) {
        WorkModalDialog<CAmountBox>(
            open,
            [&](CAmountBox& amount) {
                if (shown)
                    *shown = amount.Box()->text();
                QTest::keyClicks(amount.Box(), keys);
                QTest::keyClick(amount.Box(), Qt::Key_Return);
            },
            "the amount box");
    }
    int Steps() { return m_dlg.History().Index(); }
    // What the window said last, once it has said it.
    static std::u16string Said(QWidget* window) {
        EXPECT_TRUE(QTest::qWaitFor([window] { return !AnnouncementPending(window); }));
        return LastAnnouncement(window);
    }
};

TEST_F(SeveralUnitsTest, AFireballOnFiveGoblinsIsOneStepThatUndoesToTheSameBoard) {
    AddUnits(QStringLiteral("Goblin 1"), 6);
    for (int i = 0; i < g_nUnits; ++i)
        g_bySlot[i]->m_nMaxDamage = 20;
    OpenList();
    SelectFirstRows(5);
    EXPECT_EQ(List()->SelectedUnits().size(), 5u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return LastAnnouncement(List()) == u"5 units selected."; }))
        << "said once, as the selection rests";
    EXPECT_TRUE(List()->StatusLine()->text().endsWith(QStringLiteral(" 5 selected.")));

    const BattleSnapshot start = TakeSnapshot();
    const QImage startBoard = Board();
    const int steps = Steps();
    WithAmountBox([&] { Key(Qt::Key_D); }, QStringLiteral("27"));
    EXPECT_EQ(Steps(), steps + 1);
    int hit = 0;
    for (int i = 0; i < g_nUnits; ++i) {
        const CUnit& u = *g_bySlot[i];
        if (u.m_nDamage == 27) {
            ++hit;
            EXPECT_EQ(u.m_bDead, 1);
        }
    }
    EXPECT_EQ(hit, 5) << "one unit was not selected";
    const QImage hitBoard = Board();
    EXPECT_NE(hitBoard, startBoard);

    // A digit opens the box with itself typed; a sign in front heals.
    QString shown;
    WithAmountBox([&] { Key(Qt::Key_3); }, QStringLiteral(""), &shown);
    EXPECT_EQ(shown, QStringLiteral("3"));
    EXPECT_EQ(g_byIni[0]->m_nDamage, 30);
    WithAmountBox([&] { Key(Qt::Key_D); }, QStringLiteral("-10"));
    EXPECT_EQ(g_byIni[0]->m_nDamage, 20);
    EXPECT_EQ(g_byIni[0]->m_bDead, 1);
    EXPECT_EQ(Steps(), steps + 3);

    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Board(), hitBoard);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(TakeSnapshot() == start);
    EXPECT_EQ(Board(), startBoard);
    EXPECT_EQ(List()->SelectedUnits().size(), 5u) << "the selection survives undo";
}

TEST_F(SeveralUnitsTest, TheAmountBoxTakesOnlyAWholeNumber) {
    AddUnits(QStringLiteral("Goblin 1"), 1);
    OpenList();
    const int steps = Steps();
    // Letters, a point and a second sign never get in; what is left is 35.
    WithAmountBox([&] { Key(Qt::Key_D); }, QStringLiteral("3x.5-"));
    EXPECT_EQ(g_bySlot[0]->m_nDamage, 35);
    // Nothing, or only a sign, applies nothing and is no step.
    WithAmountBox([&] { Key(Qt::Key_D); }, QStringLiteral("-"));
    WithAmountBox([&] { Key(Qt::Key_D); }, QStringLiteral(""));
    EXPECT_EQ(Steps(), steps + 1);
    // Beyond the 32-bit range the amount stops at its end, as the damage does.
    WithAmountBox([&] { Key(Qt::Key_D); }, QStringLiteral("9999999999"));
    EXPECT_EQ(g_bySlot[0]->m_nDamage, 2147483647);
}

// Each action on several rows against the same battle: one step, every selected unit changed,
// and undo back to the battle and the board's pixels from before.
TEST_F(SeveralUnitsTest, EveryActionOnSeveralRowsIsOneStep) {
    AddUnits(QStringLiteral("Goblin 1"), 5);
    OpenList();
    int questions = 0;
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        ++questions;
        EXPECT_EQ(request.text, u"Remove 3 units?");
        EXPECT_EQ(ShapeOf(request), kRemoveShape);
        return ButtonNamed(request, "Remove");
    });
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool(const CUnit&)> changed;
        // What a screen reader hears, from the chosen units' names in card order.
        std::function<QString(const QStringList&)> said;
    };
    const Case cases[] = {
        {"+", [&] { Key(Qt::Key_Plus); }, [](const CUnit& u) { return u.m_nDamage == 1; }, nullptr},
        {"H", [&] { Key(Qt::Key_H); }, [](const CUnit& u) { return u.m_bHidden == 1; }, nullptr},
        {"G", [&] { Key(Qt::Key_G); }, [](const CUnit& u) { return u.m_nGroup != 0; },
         [](const QStringList& names) {
             return QStringLiteral("Grouped: ") + names.join(QStringLiteral(", ")) + u'.';
         }},
        {"Delete", [&] { Key(Qt::Key_Delete); }, nullptr,
         [](const QStringList& names) {
             return names.join(QStringLiteral(" removed. ")) + QStringLiteral(" removed.");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectFirstRows(3);
        std::vector<CUnit*> chosen = List()->SelectedUnits();
        ASSERT_EQ(chosen.size(), 3u);
        // In card order, as the sentence names them.
        std::sort(chosen.begin(), chosen.end(),
                  [](const CUnit* a, const CUnit* b) { return a->m_nSlot < b->m_nSlot; });
        QStringList names;
        for (const CUnit* u : chosen)
            names << UnitName(*u);
        const BattleSnapshot start = TakeSnapshot();
        const QImage startBoard = Board();
        const int steps = Steps();
        c.act();
        EXPECT_EQ(Steps(), steps + 1);
        if (c.said) {
            const QString expected = c.said(names);
            EXPECT_NE(QString::fromStdU16String(Said(m_dlg.Widget())).indexOf(expected), -1)
                << expected.toStdString();
        }
        if (c.changed) {
            for (const CUnit* u : chosen)
                EXPECT_TRUE(c.changed(*u)) << UnitName(*u).toStdString();
        } else {
            EXPECT_EQ(g_nUnits, 2);
            EXPECT_EQ(questions, 1) << "one question for all";
        }
        m_dlg.Undo();
        EXPECT_TRUE(TakeSnapshot() == start);
        EXPECT_EQ(Board(), startBoard);
    }

    // Ctrl+A takes every row, Ctrl+Space lets the current one go; - heals them all at once.
    for (int i = 0; i < g_nUnits; ++i)
        g_bySlot[i]->m_nDamage = 2;
    List()->SelectSlot(g_byIni[0]->m_nSlot);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(List()->SelectedUnits().size(), 5u);
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(List()->SelectedUnits().size(), 4u);
    const int steps = Steps();
    Key(Qt::Key_Minus);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(g_byIni[0]->m_nDamage, 2);
    for (int k = 1; k < g_nUnits; ++k)
        EXPECT_EQ(g_byIni[k]->m_nDamage, 1);
}

TEST_F(SeveralUnitsTest, APackOfWolvesRollsOnceAndStandsTogether) {
    OpenList();
    QAction* option = nullptr;
    for (QAction* action : List()->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("Roll once per group of the same name"))
            option = action;
    }
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(option->isChecked()) << "off by default";
    const int steps = Steps();
    option->trigger();
    EXPECT_TRUE(g_bGroupByName);
    EXPECT_EQ(Steps(), steps + 1);

    AddUnits(QStringLiteral("Wolf1"), 4);
    AddUnits(QStringLiteral("Orc"), 2);
    const int pack = g_bySlot[0]->m_nGroup;
    ASSERT_NE(pack, 0);
    for (int slot = 1; slot < 4; ++slot) {
        EXPECT_EQ(g_bySlot[slot]->m_nGroup, pack);
        EXPECT_EQ(g_bySlot[slot]->m_nIni, g_bySlot[0]->m_nIni);
    }
    EXPECT_EQ(g_bySlot[4]->m_nGroup, 0);
    EXPECT_TRUE(List()
                    ->Model()
                    ->index(g_bySlot[0]->m_nOrder - 1, CBattleListModel::kInitiative)
                    .data()
                    .toString()
                    .endsWith(QStringLiteral(", group %1").arg(pack)));

    for (int battle = 0; battle < 5; ++battle) {
        Key(Qt::Key_N, Qt::ControlModifier);
        const int first = g_bySlot[0]->m_nOrder;
        for (int slot = 1; slot < 4; ++slot) {
            EXPECT_EQ(g_bySlot[slot]->m_nD20, g_bySlot[0]->m_nD20);
            EXPECT_LE(std::abs(g_bySlot[slot]->m_nOrder - first), 3);
        }
    }

    // Shift+G takes one wolf out; undo puts it back, and undo of the option turns it off again.
    List()->SelectSlot(1);
    Key(Qt::Key_G, Qt::ShiftModifier);
    EXPECT_EQ(g_bySlot[1]->m_nGroup, 0);
    m_dlg.Undo();
    EXPECT_EQ(g_bySlot[1]->m_nGroup, pack);
    while (Steps() > steps)
        m_dlg.Undo();
    EXPECT_FALSE(g_bGroupByName);
    EXPECT_FALSE(option->isChecked());
}

TEST_F(SeveralUnitsTest, WhatEndedOrStoppedCountingStaysWithItsStep) {
    AddUnits(QStringLiteral("Goblin 1"), 3);
    OpenList();
    QTest::mouseClick(Item(IDC_NEXT_STEP), Qt::LeftButton);
    // The first unit times a blessing on the second and a short stun on itself.
    CUnit* timer = g_byIni[0];
    CUnit* blessed = g_byIni[1];
    Condition bless;
    bless.name = std::u16string(u"Blessed");
    bless.roundsLeft = 5;
    bless.timer = timer;
    AddCondition(*blessed, bless);
    Condition stun;
    stun.name = std::u16string(u"Stunned");
    stun.roundsLeft = 1;
    AddCondition(*timer, stun);
    const QString blessedName = UnitName(*blessed);
    const QString timerName = UnitName(*timer);
    // Undo and redo make every unit again; the timer keeps its card slot.
    const int timerSlot = timer->m_nSlot;

    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    const QString ended = QStringLiteral(" Ended: Stunned on %1.").arg(timerName);
    EXPECT_TRUE(List()->StatusLine()->text().endsWith(ended))
        << List()->StatusLine()->text().toStdString();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(List()->StatusLine()->text().contains(QStringLiteral("Ended")));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(List()->StatusLine()->text().endsWith(ended)) << "a redo names it again";

    List()->SelectSlot(timerSlot);
    Key(Qt::Key_Delete);
    const QString uncounted = QStringLiteral(" No longer counted: Blessed on %1.").arg(blessedName);
    EXPECT_TRUE(List()->StatusLine()->text().endsWith(uncounted))
        << List()->StatusLine()->text().toStdString();
    EXPECT_NE(std::u16string::npos, Said(m_dlg.Widget()).find(u"No longer counted")) << "said too";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(List()->StatusLine()->text().endsWith(ended)) << "back to the step before";
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(List()->StatusLine()->text().endsWith(uncounted));
}

} // namespace
