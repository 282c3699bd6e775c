// Editing one unit through the Properties dialog, and applying or undoing what the dialog did.
#include "ui/vornik_dlg.h"

#include "roster/roster.h"
#include "ui/unit_info_dlg.h"

#include <cassert>

namespace {

// The initiative state of the roster, by card slot: all that the dialog changes while it is
// open, through its live re-ranking.
struct InitiativeSnapshot {
    int nIni[kMaxUnits];
    int nTieRank[kMaxUnits];
};

InitiativeSnapshot TakeSnapshot() {
    InitiativeSnapshot snapshot{};
    for (int i = 0; i < g_nUnits; ++i) {
        snapshot.nIni[i] = g_bySlot[i]->m_nIni;
        snapshot.nTieRank[i] = g_bySlot[i]->m_nTieRank;
    }
    return snapshot;
}

void RestoreSnapshot(const InitiativeSnapshot& snapshot) {
    for (int i = 0; i < g_nUnits; ++i) {
        g_bySlot[i]->m_nIni = snapshot.nIni[i];
        g_bySlot[i]->m_nTieRank = snapshot.nTieRank[i];
    }
    SortByInitiative();
}

void FillDialog(UnitInfoDlg& dlg, CUnit& unit) {
    dlg.m_strNameText = unit.m_strName;
    FormatDecimal(unit.m_nOrder, dlg.m_strOrderText);
    FormatDecimal(unit.m_nBaseIni, dlg.m_strBaseText);
    FormatDecimal(unit.m_nD20, dlg.m_strD20Text);
    FormatDecimal(unit.m_nIni, dlg.m_strResultText);
    FormatDecimal(unit.m_nDamage, dlg.m_strDamageText);
    FormatDecimal(unit.m_nMaxDamage, dlg.m_strMaxText);
    dlg.m_bOwnPicture = 0;
    // The dialog shows the unit's own picture object; nothing is copied or decoded.
    dlg.m_bShowPicture = unit.m_bHasPicture;
    if (unit.m_bHasPicture)
        dlg.m_pShownPicture = &unit.m_picture;
    dlg.m_pUnit = &unit;
}

void ApplyDialog(const UnitInfoDlg& dlg, CUnit& unit) {
    unit.m_strName = dlg.m_strNameText;
    unit.m_nBaseIni = ParseDecimal(dlg.m_strBaseText);
    unit.m_nD20 = ParseDecimal(dlg.m_strD20Text);
    unit.m_nDamage = ParseDecimal(dlg.m_strDamageText);
    unit.m_nMaxDamage = ParseDecimal(dlg.m_strMaxText);
    unit.m_bDead = IsDeadByDamage(unit.m_nDamage, unit.m_nMaxDamage) ? 1 : 0;
    // The file is decoded again for the unit, which keeps its old portrait if that fails.
    if (dlg.m_bOwnPicture && unit.m_picture.Load(dlg.m_strNewPicturePath) == 0)
        unit.m_bHasPicture = 1;
    if (unit.m_bHasPicture && !dlg.m_bShowPicture) {
        unit.m_bHasPicture = 0;
        unit.m_picture.Destroy();
    }
}

} // namespace

void CVornikDlg::EditUnit(CUnit* pUnit) {
    assert(pUnit && "a unit of the roster to edit");
    UnitInfoDlg dlg;
    FillDialog(dlg, *pUnit);
    const InitiativeSnapshot snapshot = TakeSnapshot();
    const BattleState before = BeginStep();
    if (dlg.DoModal() != IDOK) {
        RestoreSnapshot(snapshot);
        CancelStep();
        return;
    }
    ApplyDialog(dlg, *pUnit);
    UpdateData(/*saveAndValidate=*/true);
    PaintBoard(m_nFirstRow);
    RecordStep(u"Properties", before);
}
