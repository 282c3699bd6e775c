// The main window's mouse buttons. Clicks on the board frame and the preview box arrive here in
// client coordinates, since those statics report no clicks of their own.
#include "ui/vornik_dlg.h"

void CVornikDlg::OnLButtonDown(unsigned /*nFlags*/, CPoint point) {
    if (InPreviewArea(point.x, point.y))
        PickPreviewPicture();
}

void CVornikDlg::OnRButtonDown(unsigned /*nFlags*/, CPoint point) {
    if (InPreviewArea(point.x, point.y))
        ClearPreviewPicture();
}
