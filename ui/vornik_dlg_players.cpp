// The players' own rolls at New Battle, and the game master's hold on the turn: the turn given to
// a unit, the dead passed over, player characters marked, and the maximum or the base of several
// units set at once. Each change is one step, as every change of the battle is.
#include "ui/vornik_dlg.h"

#include "battle_list/battle_list_window.h"
#include "battle_list/player_rolls_box.h"
#include "battle_list/unit_sentence.h"
#include "platform/message_box.h"
#include "roster/roster.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>

bool CVornikDlg::AskPlayersRolls(std::vector<ReportedTotal>& reported) {
    std::vector<CUnit*> players;
    std::vector<CPlayerRollsBox::Player> asked;
    for (int i = 0; i < g_nUnits; ++i) {
        if (g_bySlot[i]->m_bPC) {
            players.push_back(g_bySlot[i]);
            asked.push_back({UnitName(*g_bySlot[i]), g_bySlot[i]->m_nBaseIni});
        }
    }
    // Without player characters New Battle asks nothing.
    if (players.empty())
        return true;
    // Over the window the command came from: the battle list keeps the keyboard after it.
    QWidget* over = QApplication::activeWindow();
    CPlayerRollsBox box(over ? over : Widget(), asked);
    if (box.exec() != QDialog::Accepted)
        return false;
    const std::vector<std::optional<int>> totals = box.Totals();
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (totals[i])
            reported.push_back({players[i], *totals[i]});
    }
    return true;
}

void CVornikDlg::GiveTurn(CUnit& unit) {
    if (&unit == g_pCurrent)
        return;
    if (IsSkipped(unit)) {
        MessageBoxReport(u"Vornik",
                         QCoreApplication::translate(
                             "Messages", "%1 is dead, and dead units are passed over: the turn "
                                         "stays where it is.")
                             .arg(UnitName(unit))
                             .toStdU16String());
        return;
    }
    const BattleState before = BeginStep();
    GiveTurnTo(&unit);
    EnsureCurrentVisible();
    PaintBoard(m_nFirstRow);
    RecordStep(u"Give the Turn", before);
}

void CVornikDlg::GiveTurnToSelected() {
    CBattleListWindow* list = m_battleList.Window();
    CUnit* unit = list && list->isVisible() ? list->SelectedUnit() : nullptr;
    if (!unit) {
        // The unit is chosen in the list, where T gives it the turn.
        OpenBattleList(/*takeKeyboard=*/true);
        return;
    }
    GiveTurn(*unit);
}

void CVornikDlg::SetSkipDead(bool on) {
    if (on == g_bSkipDead)
        return;
    const BattleState before = BeginStep();
    g_bSkipDead = on;
    PaintBoard(m_nFirstRow);
    RecordStep(u"Pass Over the Dead", before);
}

void CVornikDlg::MarkPlayerCharacters(const std::vector<CUnit*>& units) {
    if (units.empty())
        return;
    // Mixed rows are all marked first: a second press then clears them all.
    const bool mark =
        std::any_of(units.begin(), units.end(), [](const CUnit* u) { return !u->m_bPC; });
    const BattleState before = BeginStep();
    for (CUnit* unit : units)
        unit->m_bPC = mark ? 1 : 0;
    RecordStep(mark ? u"Player Character" : u"Not a Player Character", before);
}

void CVornikDlg::SetMaximum(const std::vector<CUnit*>& units, int maximum) {
    if (units.empty())
        return;
    const BattleState before = BeginStep();
    for (CUnit* unit : units) {
        unit->m_nMaxDamage = maximum;
        unit->m_bDead = IsDeadByDamage(unit->m_nDamage, maximum) ? 1 : 0;
    }
    PaintBoard(m_nFirstRow);
    RecordStep(u"Set Maximum", before);
}

void CVornikDlg::SetBase(const std::vector<CUnit*>& units, int base) {
    if (units.empty())
        return;
    const BattleState before = BeginStep();
    // As Properties' Base does: the Result is base + d20, and the unit takes its place anew.
    for (CUnit* unit : units) {
        unit->m_nBaseIni = base;
        ChangeInitiative(unit, SaturatingAdd(base, unit->m_nD20));
    }
    PaintBoard(m_nFirstRow);
    RecordStep(u"Set Base", before);
}
