// The preview box of the main window: the picture that new units receive, chosen with a left
// click or dropped on the box from a file manager, and cleared with a right click.
#include "ui/vornik_dlg.h"

#include "platform/dc.h"
#include "ui/picture_chooser.h"

#include <cassert>
#include <optional>

CImage g_preview;
std::u16string g_strPreviewPath;
int g_bHasPreview = 0;

namespace {

// The picture fills the inside of the box's one-pixel frame.
constexpr int kPreviewInset = 1;
constexpr int kPreviewWidth = kPreviewRight - kPreviewLeft + 1;
constexpr int kPreviewHeight = kPreviewBottom - kPreviewTop + 1;

} // namespace

bool CVornikDlg::InPreviewArea(int x, int y) const {
    return x >= kPreviewLeft && x <= kPreviewRight && y >= kPreviewTop && y <= kPreviewBottom;
}

void CVornikDlg::PickPreviewPicture() {
    if (const std::optional<std::u16string> path = ChoosePictureFile())
        LoadPreviewPicture(*path);
    OnPaint();
}

// One file at a time: on the preview box a picture for the next units, anywhere else a battle
// file, opened as Ctrl+O opens it, or with Ctrl held added as Ctrl+I adds it. Cards take their
// portraits only through Properties.
bool CVornikDlg::OnDragOver(const std::vector<std::u16string>& files, CPoint /*point*/) {
    return files.size() == 1;
}

void CVornikDlg::OnDropFiles(unsigned nFlags, const std::vector<std::u16string>& files,
                             CPoint point) {
    assert(files.size() == 1 && "the window hands over only drops that OnDragOver takes");
    if (!InPreviewArea(point.x, point.y)) {
        if (nFlags & kMkControl)
            AddUnitsFromBattleFile(files.front());
        else
            OpenBattleFile(files.front());
        return;
    }
    LoadPreviewPicture(files.front());
    OnPaint();
}

void CVornikDlg::LoadPreviewPicture(const std::u16string& path) {
    const bool hadPreview = g_bHasPreview;
    if (g_bHasPreview) {
        g_preview.Destroy();
        g_bHasPreview = 0;
    }
    g_strPreviewPath = path;
    if (g_preview.Load(g_strPreviewPath) == 0) {
        g_bHasPreview = 1;
        return;
    }
    // The picture on screen was just released; the box must not go on showing it.
    if (hadPreview)
        ErasePreviewArea();
}

void CVornikDlg::ClearPreviewPicture() {
    if (!g_bHasPreview)
        return;
    g_preview.Destroy();
    g_bHasPreview = 0;
    ErasePreviewArea();
}

void CVornikDlg::ErasePreviewArea() {
    const CRect area{kPreviewLeft, kPreviewTop, kPreviewRight + 1, kPreviewBottom + 1};
    InvalidateRect(&area, /*erase=*/true);
}

void CVornikDlg::DrawPreview() {
    if (!g_bHasPreview)
        return;
    CDC* dc = m_ctlPreview.GetDC();
    g_preview.Draw(dc, kPreviewInset, kPreviewInset, kPreviewWidth, kPreviewHeight);
    m_ctlPreview.ReleaseDC(dc);
}
