// The real main window for one test, made and shown the way start-up makes it. Afterwards
// everything the program keeps beyond one window (the roster, the preview picture, the chooser's
// answer, the maximised flag, the battle list's kept place) is put back, so each test starts from
// the start-up state.
#pragma once

#include "board/geometry.h"
#include "platform/file_dialog.h"
#include "platform/settings.h"
#include "ui/resource.h"
#include "ui/tests/dialog_driver.h"
#include "ui/tests/roster_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override {
        // The battle list's size and place, as an earlier test in the run may have left them.
        CSettings().SetString(u"BattleList/Geometry", u"");
        theApp.m_pMainWnd = &m_dlg;
        ASSERT_TRUE(m_dlg.Create());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.Widget()));
    }
    void TearDown() override {
        theApp.m_pMainWnd = nullptr;
        SetFileDialogAnswer({});
        ClearRoster();
        g_preview.Destroy();
        g_bHasPreview = 0;
        g_strPreviewPath.clear();
        g_bWasMaximized = false;
    }

    QWidget* Item(int id) { return m_dlg.GetDlgItem(id)->Widget(); }
    // The board's pixels as the screen shows them.
    QImage Board() { return Item(IDC_BOARD)->grab().toImage(); }

    ResourcesRegistered m_resources;
    CVornikDlg m_dlg;
};
