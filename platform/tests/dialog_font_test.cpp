// The dialog font and the dialog units it gives, and screen rectangles brought into a window's
// client coordinates.
#include "platform/dialog_font.h"
#include "platform/tests/fixture_dialog.h"

#include <QFontInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DialogFont, ShellFontStandsInForItsFaceAndGivesItsUnits) {
    const QFont font = DialogFont(u"MS Shell Dlg", 8);
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_EQ(font.pixelSize(), 11) << "8 points on a screen of 96 dots per inch";

    const DialogUnits units = MeasureDialogUnits(u"MS Shell Dlg", 8);
    EXPECT_EQ(units.x.numerator, 6);
    EXPECT_EQ(units.x.denominator, 4);
    EXPECT_EQ(units.y.numerator, 12);
    EXPECT_EQ(units.y.denominator, 8);
}

TEST(DialogFont, UnitsGrowWithThePointSize) {
    const DialogUnits small = MeasureDialogUnits(u"MS Shell Dlg", 8);
    const DialogUnits large = MeasureDialogUnits(u"MS Shell Dlg", 16);
    EXPECT_GT(large.x.numerator * small.x.denominator, small.x.numerator * large.x.denominator);
    EXPECT_GT(large.y.numerator * small.y.denominator, small.y.numerator * large.y.denominator);
}

TEST(ScreenToClient, ChildWindowRectangleComesBackAsItsPlaceInTheDialog) {
    CFixtureDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.Widget()));
    dlg.Widget()->move(123, 45);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.Widget()->pos() == QPoint(123, 45); }, 1000));
    CRect frame;
    dlg.GetDlgItem(kIdFrame)->GetWindowRect(&frame);
    EXPECT_GE(frame.left, 123 + 150) << "the window rectangle is in screen pixels";
    dlg.ScreenToClient(&frame);
    EXPECT_EQ(frame, CRect::FromSize(150, 10, 200, 150));
}

} // namespace
