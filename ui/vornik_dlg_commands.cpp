// The battle commands behind the main window's three buttons: Add, Next Step and New Battle.
#include "ui/vornik_dlg.h"

#include "board/geometry.h"
#include "board/painting.h"
#include "roster/roster.h"

void CVornikDlg::OnAdd() {
    if (g_nUnits >= kMaxUnits)
        return;
    const BattleState before = BeginStep(StepKeeps::NameBoxToo);
    UpdateData(true);
    const int base = ParseInitiativeText(m_strEntryIni);
    // A ticked box and the indeterminate third state both add the roll.
    CUnit* u = AppendRankedUnit(base, /*rolls=*/m_ctlAddD20.GetCheck() != 0, /*fixedIni=*/base);
    u->m_strName = TakeEntryName(m_strEntryName);
    if (IncrementNameNumber(m_strEntryName))
        UpdateData(false);
    u->m_bPC = m_nEntryPC;
    if (g_bGroupByName)
        JoinGroupOfName(u);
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
    // Conditions that count down change their cards' tags, so those cards are drawn again.
    const bool countsDown = HasTimedConditions();
    CDC* dc = m_ctlBoard.GetDC();
    if (g_pCurrent)
        g_pCurrent->EraseTurnFrame(dc, g_nColumns * m_nFirstRow);
    const std::vector<std::u16string> ended = NextTurn();
    m_stepEnds.ended.insert(m_stepEnds.ended.end(), ended.begin(), ended.end());
    EnsureCurrentVisible();
    // Passing over the dead, no unit may be left to act.
    if (g_pCurrent)
        g_pCurrent->DrawTurnFrame(dc, g_nColumns * m_nFirstRow);
    m_ctlBoard.ReleaseDC(dc);
    if (countsDown)
        PaintBoard(m_nFirstRow);
    RecordStep(u"Next Step", before);
}

void CVornikDlg::OnNewBattle() {
    if (g_nUnits == 0)
        return;
    std::vector<ReportedTotal> reported;
    if (!AskPlayersRolls(reported))
        return;
    const BattleState before = BeginStep();
    CUnit* previous = g_pCurrent;
    NewBattle(reported);
    CDC* dc = m_ctlBoard.GetDC();
    UpdateData(true);
    if (previous)
        previous->EraseTurnFrame(dc, g_nColumns * m_nFirstRow);
    EnsureCurrentVisible();
    if (g_pCurrent)
        g_pCurrent->DrawTurnFrame(dc, g_nColumns * m_nFirstRow);
    PaintBoard(m_nFirstRow);
    m_ctlBoard.ReleaseDC(dc);
    RecordStep(u"New Battle", before);
}
