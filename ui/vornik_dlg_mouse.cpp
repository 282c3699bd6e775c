// The main window's mouse buttons. Clicks on the board frame and the preview box arrive here in
// client coordinates, since those statics report no clicks of their own.
#include "ui/vornik_dlg.h"

#include "board/geometry.h"
#include "roster/roster.h"

void CVornikDlg::OnLButtonDown(unsigned /*nFlags*/, CPoint point) {
    const CardHit hit = CardFromPoint(point.x, point.y);
    if (hit.bOnCard) {
        CUnit* u = g_bySlot[hit.nSlot];
        if (u->HitDamageBadge(hit.nOffsetX, hit.nOffsetY)) {
            RaiseDamage(u, hit);
            return;
        }
        if (u->HitRemoveBox(hit.nOffsetX, hit.nOffsetY)) {
            RemoveCard(hit);
            return;
        }
    }
    if (InPreviewArea(point.x, point.y))
        PickPreviewPicture();
}

void CVornikDlg::OnRButtonDown(unsigned /*nFlags*/, CPoint point) {
    const CardHit hit = CardFromPoint(point.x, point.y);
    if (hit.bOnCard) {
        CUnit* u = g_bySlot[hit.nSlot];
        if (u->HitDamageBadge(hit.nOffsetX, hit.nOffsetY))
            LowerDamage(u, hit);
        else
            EditUnit(u);
        return;
    }
    if (InPreviewArea(point.x, point.y))
        ClearPreviewPicture();
}

void CVornikDlg::RaiseDamage(CUnit* u, const CardHit& hit) {
    const BattleState before = BeginStep();
    DamageByOne(u);
    const CPoint corner = CardOrigin(hit.nColumn, hit.nRow);
    u->RedrawDamageUp(corner.x, corner.y);
    RecordStep(u"Damage", before);
}

void CVornikDlg::LowerDamage(CUnit* u, const CardHit& hit) {
    const BattleState before = BeginStep();
    HealByOne(u);
    const CPoint corner = CardOrigin(hit.nColumn, hit.nRow);
    u->RedrawDamageDown(corner.x, corner.y);
    RecordStep(u"Heal", before);
}

void CVornikDlg::RemoveCard(const CardHit& hit) {
    const BattleState stepBefore = BeginStep();
    const std::vector<std::u16string> uncounted = RemoveUnit(hit.nSlot, [this] { OnNextStep(); });
    m_stepEnds.uncounted.insert(m_stepEnds.uncounted.end(), uncounted.begin(), uncounted.end());
    int min = 0;
    int before = 0;
    m_ctlBoardScroll.GetScrollRange(&min, &before);
    UpdateScrollRange();
    int after = 0;
    m_ctlBoardScroll.GetScrollRange(&min, &after);
    // The removal emptied the last row: the page moves up with it rather than showing a gap.
    if (after < before) {
        UpdateData(true);
        if (m_nFirstRow > 0 && m_nFirstRow == before)
            --m_nFirstRow;
        UpdateData(false);
    }
    PaintBoard(m_nFirstRow);
    RecordStep(u"Remove", stepBefore);
}
