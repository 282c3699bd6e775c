// The main window on a display with two device pixels to a logical one: every surface keeps its
// pixels at device resolution, while the layout stays in logical pixels.
#include "board/geometry.h"
#include "platform/file_dialog.h"
#include "roster/roster.h"
#include "ui/resource.h"
#include "ui/resources.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Set before the application object exists, which is when the toolkit reads it.
const bool kDoubleDensity = qputenv("QT_SCALE_FACTOR", "2");

class DoubleDensityTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(kDoubleDensity);
        ASSERT_EQ(m_dlg.Widget()->devicePixelRatioF(), 2.0);
    }
};

TEST_F(DoubleDensityTest, LinesTextAndPortraitsStaySharp) {
    // A portrait whose left half is black and right half white, at the size of the 2x copy.
    QImage halves(274, 338, QImage::Format_RGB32);
    halves.fill(Qt::white);
    QPainter(&halves).fillRect(0, 0, 137, 338, Qt::black);
    QTemporaryDir dir;
    const QString path = dir.filePath("halves.png");
    ASSERT_TRUE(halves.save(path));
    SetFileDialogAnswer([&](const FileDialogRequest&) { return path.toStdU16String(); });
    QTest::mouseClick(m_dlg.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 100));
    QTest::mouseClick(m_dlg.GetDlgItem(IDC_ADD)->Widget(), Qt::LeftButton);
    ASSERT_EQ(g_nUnits, 1);

    const QImage board = Board();
    ASSERT_EQ(board.size(), QSize(2 * 667, 2 * 465)) << "the board's pixels are device pixels";
    // The card frame's left edge at logical x 16 covers device columns 32 and 33 exactly.
    const int midY = 2 * (16 + 100);
    EXPECT_NE(board.pixel(31, midY), kBlack);
    EXPECT_EQ(board.pixel(32, midY), kBlack);
    EXPECT_EQ(board.pixel(33, midY), kBlack);
    EXPECT_NE(board.pixel(34, midY), kBlack);

    // The portrait fills 137 x 169 logical pixels at (21, 31) from its own 2x copy: the edge
    // between its halves falls between two device pixels, with no blur.
    const int portraitLeft = 2 * (16 + 5);
    const int y = 2 * (16 + 15 + 80);
    EXPECT_EQ(board.pixel(portraitLeft + 2, y), kBlack);
    EXPECT_EQ(board.pixel(portraitLeft + 136, y), kBlack);
    EXPECT_EQ(board.pixel(portraitLeft + 137, y), kWhite);
    EXPECT_EQ(board.pixel(portraitLeft + 250, y), kWhite);

    // Text is drawn at device resolution: the name's glyphs have pixels of their own on odd
    // device columns, which a 1x rendering scaled up would never give.
    int oddColumnsOnly = 0;
    const int nameLeft = 2 * (16 + 73 - 4 * 3);
    for (int dy = 2 * (16 - 5) + 2; dy < 2 * (16 + 11); ++dy) {
        for (int dx = nameLeft + 2; dx < nameLeft + 2 * 24; dx += 2) {
            if (board.pixel(dx, dy) != board.pixel(dx + 1, dy))
                ++oddColumnsOnly;
        }
    }
    EXPECT_GT(oddColumnsOnly, 0);
}

TEST_F(DoubleDensityTest, TheLayoutStaysInLogicalPixels) {
    EXPECT_EQ(m_dlg.Widget()->size(), QSize(837, 473));
    EXPECT_EQ(m_dlg.GetDlgItem(IDC_BOARD)->Widget()->geometry(), QRect(147, 4, 667, 465));
    EXPECT_EQ(g_nColumns, 4);
    EXPECT_EQ(g_nRows, 2);
}

} // namespace
