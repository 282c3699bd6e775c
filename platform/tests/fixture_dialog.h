// A small dialog for the platform tests: a control of every kind, handlers that count what
// reaches them, and members bound by data exchange.
#pragma once

#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/scroll_bar.h"
#include "platform/static.h"

#include <string>
#include <vector>

enum FixtureId {
    kIdName = 100,
    kIdNumber = 101,
    kIdGo = 102,
    kIdQuiet = 103, // push button without a tab stop
    kIdHiddenBox = 104,
    kIdBox = 105,
    kIdFrame = 106,
    kIdScroll = 107,
};

const DialogTemplate& FixtureTemplate();

class CFixtureDlg : public CDialog {
public:
    CFixtureDlg() : CDialog(FixtureTemplate()) {}

    std::u16string m_strName = u"first";
    std::u16string m_strNumber = u"7";
    int m_nBox = 1;
    int m_nScroll = 0;
    CStatic m_ctlFrame;
    CScrollBar m_ctlScroll;

    // What reached the handlers.
    int m_nNameChanges = 0;
    int m_nGoClicks = 0;
    int m_nQuietClicks = 0;
    int m_nOk = 0;
    int m_nCancel = 0;
    int m_nPaints = 0;
    std::vector<CPoint> m_leftPresses;
    std::vector<CPoint> m_rightPresses;
    struct Scroll {
        ScrollAction action;
        int thumb;
        int positionSeen;
    };
    std::vector<Scroll> m_scrolls;
    std::vector<SizeKind> m_sizes;
    bool m_bTakeScrolls = false; // the scroll handler sets the position it is given
    bool m_bEndOnCancel = true;

    const MessageMap& GetMessageMap() const override;
    void OnOK() override { ++m_nOk; }
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnNameChange() { ++m_nNameChanges; }
    void OnGo() { ++m_nGoClicks; }
    void OnQuiet() { ++m_nQuietClicks; }
    void OnPaintFixture() { ++m_nPaints; }
    void OnLButtonDown(unsigned, CPoint point) { m_leftPresses.push_back(point); }
    void OnRButtonDown(unsigned, CPoint point) { m_rightPresses.push_back(point); }
    void OnVScroll(ScrollAction action, int thumb, CScrollBar* bar);
    void OnSize(SizeKind kind, int, int) { m_sizes.push_back(kind); }
};
