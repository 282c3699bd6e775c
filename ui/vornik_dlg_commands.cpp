// The battle commands behind the main window's three buttons: Add, Next Step and New Battle.
#include "ui/vornik_dlg.h"

#include "board/geometry.h"
#include "board/painting.h"
#include "roster/roster.h"

void CVornikDlg::OnAdd() {
    if (g_nUnits >= kMaxUnits)
        return;
    const BattleState before = BeginStep(StepKeeps::NameBoxToo);
    CUnit* u = AppendUnit();
    UpdateData(true);
    const int base = ParseInitiativeText(m_strEntryIni);
    u->m_nIni = base;
    u->m_nBaseIni = base;
    // The roll is drawn for every unit, so the sequence of rolls does not depend on the box.
    const int roll = RollD20();
    // A ticked box and the indeterminate third state both add the roll.
    if (m_ctlAddD20.GetCheck() != 0) {
        u->m_nIni = SaturatingAdd(u->m_nIni, roll);
        u->m_nD20 = roll;
    }
    BreakTies(u);
    SortByInitiative();
    u->m_strName = TakeEntryName(m_strEntryName);
    if (IncrementNameNumber(m_strEntryName))
        UpdateData(false);
    u->m_bPC = m_nEntryPC;
    // The preview holds the load of this very path, so an unchanged file need not be decoded again.
    if (g_bHasPreview)
        u->SetPictureSharing(g_strPreviewPath, g_preview);
    UpdateScrollRange();
    UpdateData(true);
    PaintBoard(m_nFirstRow);
    RecordStep(u"Add", before);
}

void CVornikDlg::OnNextStep() {
    if (g_nUnits == 0)
        return;
    const BattleState before = BeginStep();
    UpdateData(true);
    CDC* dc = m_ctlBoard.GetDC();
    if (g_pCurrent)
        g_pCurrent->EraseTurnFrame(dc, g_nColumns * m_nFirstRow);
    NextTurn();
    EnsureCurrentVisible();
    g_pCurrent->DrawTurnFrame(dc, g_nColumns * m_nFirstRow);
    m_ctlBoard.ReleaseDC(dc);
    RecordStep(u"Next Step", before);
}

void CVornikDlg::OnNewBattle() {
    if (g_nUnits == 0)
        return;
    const BattleState before = BeginStep();
    CUnit* previous = g_pCurrent;
    NewBattle();
    CDC* dc = m_ctlBoard.GetDC();
    UpdateData(true);
    if (previous)
        previous->EraseTurnFrame(dc, g_nColumns * m_nFirstRow);
    EnsureCurrentVisible();
    g_pCurrent->DrawTurnFrame(dc, g_nColumns * m_nFirstRow);
    PaintBoard(m_nFirstRow);
    m_ctlBoard.ReleaseDC(dc);
    RecordStep(u"New Battle", before);
}
