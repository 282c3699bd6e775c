// The preview box of the main window: the picture that new units receive, chosen with a left
// click and cleared with a right click.
#include "ui/vornik_dlg.h"

#include "picture/chooser.h"
#include "platform/dc.h"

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
    if (const std::optional<std::u16string> path = ChoosePictureFile()) {
        if (g_bHasPreview) {
            g_preview.Destroy();
            g_bHasPreview = 0;
        }
        g_strPreviewPath = *path;
        if (g_preview.Load(g_strPreviewPath) == 0)
            g_bHasPreview = 1;
    }
    OnPaint();
}

void CVornikDlg::ClearPreviewPicture() {
    if (!g_bHasPreview)
        return;
    g_preview.Destroy();
    g_bHasPreview = 0;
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
