/*
 * Supplies what the platform tests need to run one small dialog: the template its controls are
 * made from, the map from messages to counting handlers, and the exchange between controls and
 * members. The constructor passes the template to CDialog, and the handlers store what reaches
 * them in public members for a test to read. Two flags set by the test, m_bEndOnCancel and
 * m_bTakeScrolls, decide whether a cancel or a thumb position is acted on or just recorded.
 */
#include "platform/tests/fixture_dialog.h"

const DialogTemplate& FixtureTemplate() {
    // One dialog unit is one pixel here, so the rectangles read as pixels.
    static const DialogTemplate dialog{
        u"Fixture",
        u"Courier New",
        9,
        400,
        300,
        kSysMenu | kMinimizeBox | kMaximizeBox,
        {1, 1},
        {1, 1},
        {
            {kIdName, ControlKind::Edit, kTabStop | kBorder | kCentre | kAutoHScroll, u"", 10, 10,
             100, 24},
            {kIdHiddenBox, ControlKind::AutoCheckBox, kTabStop | kHidden, u"hidden", 10, 40, 60,
             20},
            {kIdNumber, ControlKind::Edit, kTabStop | kBorder | kDigitsOnly | kAutoHScroll, u"", 10,
             70, 100, 24},
            {kIdGo, ControlKind::PushButton, kTabStop, u"Go", 10, 100, 80, 30},
            {kIdQuiet, ControlKind::PushButton, 0, u"Quiet", 10, 140, 80, 30},
            {kIdFrame, ControlKind::StaticFrame, 0, u"", 150, 10, 200, 150},
            {-1, ControlKind::StaticText, kGroup, u"Label:", 150, 170, 80, 20},
            {kIdBox, ControlKind::AutoCheckBox, kTabStop, u"box", 10, 180, 100, 20},
            {kIdScroll, ControlKind::VerticalScrollBar, 0, u"", 360, 10, 18, 150},
        },
    };
    return dialog;
}

const MessageMap& CFixtureDlg::GetMessageMap() const {
    // Static, so one map serves every instance. The qualified base call avoids virtual dispatch,
    // which would come back here while the map is still being built.
    static const MessageMap map{&CDialog::GetMessageMap(),
                                {
                                    MapChange<CFixtureDlg>(kIdName, &CFixtureDlg::OnNameChange),
                                    MapCommand<CFixtureDlg>(kIdGo, &CFixtureDlg::OnGo),
                                    MapCommand<CFixtureDlg>(kIdQuiet, &CFixtureDlg::OnQuiet),
                                    MapPaint<CFixtureDlg>(&CFixtureDlg::OnPaintFixture),
                                    MapLButtonDown<CFixtureDlg>(&CFixtureDlg::OnLButtonDown),
                                    MapRButtonDown<CFixtureDlg>(&CFixtureDlg::OnRButtonDown),
                                    MapVScroll<CFixtureDlg>(&CFixtureDlg::OnVScroll),
                                    MapSize<CFixtureDlg>(&CFixtureDlg::OnSize),
                                }};
    return map;
}

void CFixtureDlg::OnCancel() {
    // Counted before the flag is tested, so a cancel that leaves the dialog open is counted too.
    ++m_nCancel;
    if (m_bEndOnCancel)
        CDialog::OnCancel();
}

void CFixtureDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, kIdName, m_strName);
    DDX_Text(pDX, kIdNumber, m_strNumber);
    DDX_Check(pDX, kIdBox, m_nBox);
    DDX_Control(pDX, kIdFrame, m_ctlFrame);
    DDX_Control(pDX, kIdScroll, m_ctlScroll);
    DDX_Scroll(pDX, kIdScroll, m_nScroll);
}

void CFixtureDlg::OnVScroll(ScrollAction action, int thumb, CScrollBar* bar) {
    // The position is read before it is set below: with the bar at 0, a ThumbPosition of 40 is
    // stored as {ThumbPosition, 40, 0}, even when the bar then moves to 40. A scroll that comes
    // without a bar stores -1.
    m_scrolls.push_back({action, thumb, bar ? bar->GetScrollPos() : -1});
    if (m_bTakeScrolls && bar && action == ScrollAction::ThumbPosition)
        bar->SetScrollPos(thumb);
}
