// The dialog font, and screen rectangles brought into a window's client coordinates.
#include "platform/dialog_font.h"
#include "platform/tests/fixture_dialog.h"

#include <QFontInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DialogFont, ShellFontStandsInForItsFace) {
    const QFont font = DialogFont(u"MS Shell Dlg", 8);
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    // 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
    EXPECT_EQ(font.pixelSize(), 11) << "8 points on a screen of 96 dots per inch";
}

TEST(ScreenToClient, ChildWindowRectangleComesBackAsItsPlaceInTheDialog) {
    CFixtureDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.Widget()));
    dlg.Widget()->move(123, 45);
    // The window system may carry out a move later, so the position is awaited before it is used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.Widget()->pos() == QPoint(123, 45); }, 1000));
    CRect frame;
    dlg.GetDlgItem(kIdFrame)->GetWindowRect(&frame);
    // Only a lower bound, because pos() includes the window's border and title bar, which push the
    // client area further in.
    EXPECT_GE(frame.left, 123 + 150) << "the window rectangle is in screen pixels";
    dlg.ScreenToClient(&frame);
    EXPECT_EQ(frame, CRect::FromSize(150, 10, 200, 150));
}

} // namespace
