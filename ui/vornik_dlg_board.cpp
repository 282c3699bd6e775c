// The main window's board: its set-up, paging with the scroll bar and the wheel, the re-layout
// when the window is maximised or restored, the card under a mouse point, and repainting.
#include "ui/vornik_dlg.h"

#include "board/geometry.h"
#include "board/painting.h"
#include "platform/dc.h"
#include "roster/roster.h"
#include "ui/resource.h"

#include <algorithm>

namespace {

// Where the board and its scroll bar stand inside a maximised or restored client area: the
// board keeps its top-left corner, and both end these distances inside the client area.
constexpr int kBoardRightInset = 23;
constexpr int kBoardBottomInset = 4;
constexpr int kScrollBarWidth = 18;
// A page of the scroll bar is three card rows, however many rows the board shows.
constexpr int kRowsPerPage = 3;

} // namespace

void CVornikDlg::SetUpBoard() {
    CRect board;
    m_ctlBoard.GetWindowRect(&board);
    g_nBoardWidth = board.Width();
    g_nBoardHeight = board.Height();
    UpdateGrid();
    SetUpBoardDrawing(m_ctlBoard.GetDC());
}

void CVornikDlg::UpdateScrollRange() {
    m_ctlBoardScroll.SetScrollRange(0, ScrollRangeMaximum(), /*redraw=*/true);
}

void CVornikDlg::EnsureCurrentVisible() {
    if (!g_pCurrent)
        return;
    UpdateData(true);
    const int row = FirstRowShowing(g_pCurrent->m_nSlot, m_nFirstRow);
    if (row != m_nFirstRow) {
        m_nFirstRow = row;
        PaintBoard(m_nFirstRow);
    }
    UpdateData(false);
}

CardHit CVornikDlg::CardFromPoint(int x, int y) {
    UpdateData(true);
    return HitTestCards(x, y, m_nFirstRow);
}

void CVornikDlg::PaintBoard(int firstRow) {
    if (!g_pBoardDC)
        return;
    ComposeBoard(firstRow);
    DrawPreview();
}

void CVornikDlg::PaintBoardOnPaint() {
    FetchFaceColour();
    if (!g_pBoardDC)
        return;
    g_pBoardDC->SetBkColor(g_clrFace);
    UpdateData(true);
    PaintBoard(m_nFirstRow);
}

void CVornikDlg::OnSize(SizeKind kind, int /*cx*/, int /*cy*/) {
    const bool maximised = kind == SizeKind::Maximized;
    if (!maximised && !(kind == SizeKind::Restored && g_bWasMaximized))
        return;
    CRect client;
    GetClientRect(&client);
    const CRect board{kBoardLeft, kBoardTop, client.Width() - kBoardRightInset,
                      client.Height() - kBoardBottomInset};
    const CRect bar{board.right, board.top, board.right + kScrollBarWidth, board.bottom};
    g_nBoardWidth = board.Width();
    g_nBoardHeight = board.Height();
    m_ctlBoard.MoveWindow(board, /*repaint=*/true);
    m_ctlBoardScroll.MoveWindow(bar, /*repaint=*/true);
    UpdateGrid();
    UpdateScrollRange();
    EnsureCurrentVisible();
    g_bWasMaximized = maximised;
    UpdateData(true);
    InvalidateRect(&board, /*erase=*/true);
    PaintBoard(m_nFirstRow);
}

void CVornikDlg::OnVScroll(ScrollAction action, int thumbPosition, CScrollBar* pScrollBar) {
    if (!pScrollBar || pScrollBar->GetDlgCtrlID() != IDC_BOARD_SCROLL)
        return;
    const int pos = pScrollBar->GetScrollPos();
    int min = 0;
    int max = 0;
    pScrollBar->GetScrollRange(&min, &max);
    auto moveTo = [&](int row) {
        pScrollBar->SetScrollPos(row, /*redraw=*/true);
        PaintBoard(row);
    };
    switch (action) {
    case ScrollAction::LineUp:
        if (pos > min)
            moveTo(pos - 1);
        return;
    case ScrollAction::LineDown:
        if (pos < max)
            moveTo(pos + 1);
        return;
    case ScrollAction::PageUp:
        moveTo(std::max(pos - kRowsPerPage, min));
        return;
    case ScrollAction::PageDown:
        moveTo(std::min(pos + kRowsPerPage, max));
        return;
    case ScrollAction::ThumbPosition:
        moveTo(thumbPosition);
        return;
    case ScrollAction::ThumbTrack:
        // The dragged page shows at once; the position follows when the thumb is released.
        PaintBoard(thumbPosition);
        return;
    case ScrollAction::Top:
        moveTo(min);
        return;
    case ScrollAction::Bottom:
        moveTo(max);
        return;
    case ScrollAction::EndScroll:
        return;
    }
}

bool CVornikDlg::OnMouseWheel(unsigned /*nFlags*/, short zDelta, CPoint /*point*/) {
    // One row per wheel message, whatever its size.
    OnVScroll(zDelta > 0 ? ScrollAction::LineUp : ScrollAction::LineDown, 0, &m_ctlBoardScroll);
    return false;
}
