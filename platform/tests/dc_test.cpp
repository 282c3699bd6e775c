// Drawing surfaces: pixels read back from the images and windows they draw on.
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/tests/fixture_dialog.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks what CDC draws by reading pixels back, either from a QImage in memory or from a grab of a
// widget in a shown fixture dialog. The image tests follow one path: make a white image, put a CDC
// on it, draw, then compare single pixels through At. The window tests draw through a DC taken
// from the control or the dialog, grab the widget, and then erase part of it to see what comes
// back. Coordinates given to a CDC are logical while those given to At are device pixels, which
// matters wherever an image has a ratio other than 1.
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kGreen = Rgb(0, 255, 0);

// QImage::pixel returns 0xAARRGGBB, so the mask drops the alpha byte and leaves a value that
// compares directly with the Rgb constants. The coordinates are device pixels whatever the image's
// ratio.
Colour At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// A new QImage has undefined contents, so the fill is what lets a test take "still white" to mean
// "not drawn on".
QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The start is drawn and the end is not: (2,2) to (6,2) colours x = 2 to 5, four pixels, and a
// line to its own start colours none.
TEST(Surface, LineStopsOneShortOfItsEnd) {
    struct Row {
        const char* what;
        CPoint from;
        CPoint to;
        std::vector<CPoint> drawn;
    };
    const Row rows[] = {
        {"rightwards", {2, 2}, {6, 2}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"upwards", {3, 6}, {3, 3}, {{3, 6}, {3, 5}, {3, 4}}},
        {"down the diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        {"down the other diagonal", {5, 1}, {2, 4}, {{5, 1}, {4, 2}, {3, 3}}},
        {"to itself", {4, 4}, {4, 4}, {}},
    };
    for (const Row& row : rows) {
        QImage image = WhiteImage(8, 8);
        CDC dc(&image);
        dc.SelectPen(CPen{kRed});
        dc.MoveTo(row.from.x, row.from.y);
        dc.LineTo(row.to.x, row.to.y);
        int redPixels = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                redPixels += At(image, x, y) == kRed;
        // The points in a row are distinct, so the right count together with every listed point
        // being red proves that no other pixel was drawn.
        EXPECT_EQ(redPixels, static_cast<int>(row.drawn.size())) << row.what;
        for (CPoint p : row.drawn)
            EXPECT_EQ(At(image, p.x, p.y), kRed) << row.what << " at " << p.x << "," << p.y;
    }
}

// Each side leaves out its end point, which the next side draws as its start. The last side ends
// at (1,1), already drawn by the first, so the outline closes without a gap. No pen is selected,
// so this also checks that a new CDC draws in black.
TEST(Surface, ClosedOutlineCoversItsWholeBorderAndNothingElse) {
    QImage image = WhiteImage(10, 10);
    CDC dc(&image);
    dc.MoveTo(1, 1);
    for (CPoint p : {CPoint{8, 1}, CPoint{8, 6}, CPoint{1, 6}, CPoint{1, 1}})
        dc.LineTo(p.x, p.y);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Columns 1 and 8 belong to the border for rows 1 to 6; in any other column only rows
            // 1 and 6 do, for x from 1 to 8. So (4,6) is border, while (1,7) and (4,3) must stay
            // white.
            const bool border =
                (x == 1 || x == 8) ? (y >= 1 && y <= 6) : (y == 1 || y == 6) && x >= 1 && x <= 8;
            EXPECT_EQ(At(image, x, y), border ? Rgb(0, 0, 0) : kWhite) << x << "," << y;
        }
    }
}

// QFontInfo reports the face that was really matched rather than the one asked for, so this
// depends on the fonts installed where the test runs.
TEST(Surface, CourierNewResolvesToAMetricCompatibleFace) {
    EXPECT_EQ(QFontInfo(QFont("Courier New")).family(), "Liberation Mono");
}

TEST(Surface, OpaqueTextFillsEightPixelsACharacterFromItsTopLeftCorner) {
    QImage image = WhiteImage(120, 40);
    CDC dc(&image);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, u"Courier New"));
    dc.SelectFont(font);
    // The setters return the value they replace, which shows the defaults of a new CDC: black text
    // on white. The second SetBkColor returns the green set by the first.
    EXPECT_EQ(dc.SetTextColor(kRed), Rgb(0, 0, 0));
    EXPECT_EQ(dc.SetBkColor(kGreen), kWhite);
    EXPECT_EQ(dc.SetBkColor(kGreen), kGreen);
    const int x = 10;
    const int y = 5;
    dc.TextOut(x, y, u"Dam:12");
    // Six characters of 8 pixels fill columns 10 to 57. A column may hold background, glyph or a
    // blend of the two at its edge, so the check is only that it is no longer white.
    for (int column = x; column < x + 6 * 8; ++column)
        EXPECT_NE(At(image, column, y), kWhite) << "cell not filled at column " << column;
    EXPECT_EQ(At(image, x - 1, y), kWhite);
    EXPECT_EQ(At(image, x + 6 * 8, y), kWhite) << "the text is wider than 8 pixels a character";
    EXPECT_EQ(At(image, x, y - 1), kWhite) << "the text starts above its top-left corner";
    bool inked = false;
    // One pixel of pure text colour is enough; the shape of the glyphs is left open because it
    // depends on the font's rendering.
    for (int row = y; row < y + 16; ++row)
        for (int column = x; column < x + 48; ++column)
            inked = inked || At(image, column, row) == kRed;
    EXPECT_TRUE(inked) << "no glyph was drawn";
}

TEST(Surface, TheTextExtentIsTheCellsTextOutFillsAndElidedTextFitsItsWidth) {
    QImage image = WhiteImage(120, 40);
    CDC dc(&image);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, u"Arial"));
    dc.SelectFont(font);
    dc.SetBkColor(kGreen);
    const CSize extent = dc.GetTextExtent(u"Stunned 1");
    ASSERT_GT(extent.cx, 0);
    ASSERT_GT(extent.cy, 0);
    dc.TextOut(0, 0, u"Stunned 1");
    // The extent is a size, so the last filled pixel lies at one less than it in each direction,
    // and the pixels at extent.cx and extent.cy are the first ones outside.
    EXPECT_EQ(At(image, extent.cx - 1, extent.cy - 1), kGreen);
    EXPECT_EQ(At(image, extent.cx, 0), kWhite);
    EXPECT_EQ(At(image, 0, extent.cy), kWhite);

    // Text that fits exactly must come back whole; one pixel less must force a cut. The shortened
    // text has to end in the ellipsis and keep at least "Stu", and being narrower than extent.cx
    // means that it fits the extent.cx - 1 it was given.
    EXPECT_TRUE(dc.ElideText(u"Stunned 1", extent.cx) == u"Stunned 1");
    const std::u16string cut = dc.ElideText(u"Stunned 1", extent.cx - 1);
    EXPECT_TRUE(cut.ends_with(u"\u2026") && cut.starts_with(u"Stu"));
    EXPECT_LT(dc.GetTextExtent(cut).cx, extent.cx);
}

TEST(Surface, FillSetsTheTextBackground) {
    QImage image = WhiteImage(10, 10);
    CDC dc(&image);
    // The rectangle covers 2 to 4 in both directions, so (4,4) is its last pixel and (5,5) the
    // first beyond its corner. The fill colour stays behind as the background colour for later
    // text.
    dc.FillSolidRect(CRect::FromSize(2, 2, 3, 3), kGreen);
    EXPECT_EQ(dc.GetBkColor(), kGreen);
    EXPECT_EQ(At(image, 2, 2), kGreen);
    EXPECT_EQ(At(image, 4, 4), kGreen);
    EXPECT_EQ(At(image, 5, 5), kWhite);
}

TEST(Surface, OffscreenBitmapMatchesItsModelAndCopiesBack) {
    QImage screen = WhiteImage(40, 30);
    CDC screenDC(&screen);
    CDC memDC;
    ASSERT_TRUE(memDC.CreateCompatibleDC(&screenDC));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screenDC, 20, 10));
    // A new memory DC has no bitmap selected, hence null. The value is put back at the end because
    // bitmap is declared after memDC and so is destroyed first; it should not still be selected
    // then.
    CBitmap* previous = memDC.SelectObject(&bitmap);
    EXPECT_EQ(previous, nullptr);
    memDC.FillSolidRect(CRect::FromSize(0, 0, 20, 10), kGreen);
    memDC.FillSolidRect(CRect::FromSize(5, 5, 1, 1), kRed);

    // Source pixel (5,5), the red one, lands at 10 + 5 - 1 = 14 in both directions. The copy
    // covers columns 10 to 17 and rows 10 to 15.
    ASSERT_TRUE(screenDC.BitBlt(10, 10, 8, 6, &memDC, 1, 1));
    EXPECT_EQ(At(screen, 10, 10), kGreen);
    EXPECT_EQ(At(screen, 14, 14), kRed) << "the copy is offset wrongly";
    EXPECT_EQ(At(screen, 17, 15), kGreen);
    EXPECT_EQ(At(screen, 18, 15), kWhite) << "copied beyond the width";
    EXPECT_EQ(At(screen, 17, 16), kWhite) << "copied beyond the height";
    EXPECT_EQ(At(screen, 9, 10), kWhite);
    memDC.SelectObject(previous);
}

TEST(Surface, DoubleDensityKeepsLogicalCoordinates) {
    QImage screen(20, 20, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2.0);
    screen.fill(Qt::white);
    CDC screenDC(&screen);
    CDC memDC;
    memDC.CreateCompatibleDC(&screenDC);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screenDC, 4, 4));
    // The bitmap takes its ratio from the screen DC: 4 by 4 logical pixels at a ratio of 2 need 8
    // by 8 device pixels.
    EXPECT_EQ(bitmap.GetPixels()->DeviceSize(), QSize(8, 8));
    memDC.SelectObject(&bitmap);
    memDC.FillSolidRect(CRect::FromSize(0, 0, 4, 4), kRed);
    screenDC.BitBlt(1, 1, 2, 2, &memDC, 0, 0);
    // The logical square at (1,1) of size 2 covers device pixels 2 to 5, so 1 and 6 are its
    // nearest neighbours on either side.
    EXPECT_EQ(At(screen, 1, 1), kWhite);
    EXPECT_EQ(At(screen, 2, 2), kRed);
    EXPECT_EQ(At(screen, 5, 5), kRed);
    EXPECT_EQ(At(screen, 6, 6), kWhite);
    memDC.SelectObject(nullptr);
}

// Each operation is drawn once without a clip and once with it. Inside the clip the two must agree
// pixel for pixel; outside it the clipped image must still be white.
TEST(Surface, AClipKeepsEveryOperationInsideItAndChangesNothingWithin) {
    QImage opaque(30, 20, QImage::Format_RGB32);
    QImage seeThrough(30, 20, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            // Red follows the column and green the row, and 8 * 29 = 232 and 12 * 19 = 228 both
            // fit a byte, so each pixel has its own colour and a shift by a single pixel shows as
            // a difference.
            opaque.setPixel(x, y, qRgb(8 * x, 12 * y, 100));
            // The premultiplied format expects colour channels already multiplied by alpha, hence
            // qPremultiply. Alpha varies by column, so blending is tested at many strengths.
            seeThrough.setPixel(x, y, qPremultiply(qRgba(8 * x, 12 * y, 100, 9 * x)));
        }
    QImage other = WhiteImage(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            other.setPixel(x, y, qRgb(6 * x, 6 * y, 50));
    const struct {
        const char* what;
        std::function<void(CDC&)> draw;
    } operations[] = {
        {"a fill", [](CDC& dc) { dc.FillSolidRect(CRect::FromSize(2, 3, 30, 20), kGreen); }},
        {"straight lines",
         [](CDC& dc) {
             dc.SelectPen(CPen{kRed});
             dc.MoveTo(0, 8);
             dc.LineTo(40, 8);
             dc.LineTo(40, 30);
         }},
        {"a slanting line",
         [](CDC& dc) {
             dc.SelectPen(CPen{kRed});
             dc.MoveTo(0, 0);
             dc.LineTo(39, 29);
         }},
        {"text",
         [](CDC& dc) {
             CFont font;
             font.CreatePointFont(100, u"Courier New");
             dc.SelectFont(font);
             dc.SetBkColor(kGreen);
             // The negative x starts the text off the surface, so it is cut by the surface's edge
             // as well as by the clip.
             dc.TextOut(-3, 6, u"Clipped text");
         }},
        {"an opaque image at its size", [&](CDC& dc) { dc.DrawImage(4, 6, 30, 20, opaque); }},
        {"a see-through image, stretched",
         [&](CDC& dc) { dc.DrawImage(1, 2, 36, 25, seeThrough); }},
        {"a copy of another surface",
         [&](CDC& dc) {
             CDC source(&other);
             dc.BitBlt(-2, 1, 40, 30, &source, 3, 2);
         }},
    };
    // The clip covers x from 5 to 26 and y from 4 to 18. An operation added to the table must draw
    // something there, or the guard below fails.
    const CRect clip = CRect::FromSize(5, 4, 22, 15);
    for (const qreal ratio : {1.0, 2.0}) {
        for (const auto& operation : operations) {
            QImage whole(QSize(40, 30) * ratio, QImage::Format_RGB32);
            whole.setDevicePixelRatio(ratio);
            whole.fill(Qt::white);
            // copy() gives separate pixels with the same ratio, so drawing on one image cannot
            // reach the other.
            QImage clipped = whole.copy();
            CDC wholeDC(&whole);
            operation.draw(wholeDC);
            CDC clippedDC(&clipped);
            // This first clip contains the whole surface, so intersecting it with the second must
            // leave exactly the second.
            clippedDC.IntersectClipRect(CRect::FromSize(0, 0, 100, 100));
            clippedDC.IntersectClipRect(clip);
            operation.draw(clippedDC);
            // The clip in device pixels, for reading images: at a ratio of 2 it starts at (10,8)
            // and measures 44 by 30.
            const QRect inside(QPoint(clip.left, clip.top) * ratio,
                               QSize(clip.Width(), clip.Height()) * ratio);
            // Without this guard an operation that misses the clip would pass, since two untouched
            // white areas also agree.
            ASSERT_NE(whole.copy(inside), WhiteImage(inside.width(), inside.height()))
                << operation.what << " draws nothing inside the clip";
            int outsideChanged = 0;
            int insideDiffer = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x) {
                    if (inside.contains(x, y))
                        insideDiffer += clipped.pixel(x, y) != whole.pixel(x, y);
                    else
                        outsideChanged += clipped.pixel(x, y) != qRgb(255, 255, 255);
                }
            EXPECT_EQ(outsideChanged, 0) << operation.what << " at a ratio of " << ratio;
            EXPECT_EQ(insideDiffer, 0) << operation.what << " at a ratio of " << ratio;

            // With the clip removed, the white fill must reach the whole surface and the same
            // operation must then match the unclipped image everywhere.
            clippedDC.RemoveClip();
            clippedDC.FillSolidRect(CRect::FromSize(0, 0, 40, 30), kWhite);
            operation.draw(clippedDC);
            EXPECT_TRUE(clipped == whole) << operation.what << ": the clip is gone";
        }
    }
}

TEST(Surface, HeldChangesAreToldOnceAsTheRectangleTheyCover) {
    QImage image = WhiteImage(40, 30);
    std::vector<QRect> told;
    CDC dc(&image, [&](const QRect& changed) { told.push_back(changed); });
    dc.HoldChanges();
    dc.FillSolidRect(CRect::FromSize(2, 3, 4, 5), kGreen);
    dc.MoveTo(10, 20);
    dc.LineTo(30, 20);
    EXPECT_TRUE(told.empty()) << "told while held";
    EXPECT_EQ(At(image, 2, 3), kGreen) << "held drawing is drawn at once";
    dc.ReleaseChanges();
    // The fill covers (2,3) to (5,7) and the line (10,20) to (29,20), its end at x = 30 being left
    // out. One report covers both, and QRect's two-point constructor takes inclusive corners,
    // hence (29,20).
    EXPECT_EQ(told, (std::vector<QRect>{QRect(QPoint(2, 3), QPoint(29, 20))}));
    // Releasing again with nothing held must report nothing: the count of two below is the earlier
    // report plus the one for the next fill.
    dc.ReleaseChanges();
    dc.FillSolidRect(CRect::FromSize(0, 0, 1, 1), kRed);
    EXPECT_EQ(told.size(), 2u) << "told at once again once released";
}

// Gives each test a created dialog that is already exposed. A failed assertion in SetUp makes
// GoogleTest skip the test's body.
class WindowSurface : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dlg.Create());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.Widget()));
    }
    CFixtureDlg m_dlg;
};

TEST_F(WindowSurface, DrawingShowsAtOnceAndEraseRestoresBackgroundAndFrame) {
    QWidget* frame = m_dlg.m_ctlFrame.Widget();
    const Colour face = GetSysColour(SysColour::ButtonFace);
    QImage shown = frame->grab().toImage();
    EXPECT_EQ(At(shown, 0, 0), Rgb(0, 0, 0)) << "the frame has no black edge";
    EXPECT_EQ(At(shown, 10, 10), face);

    CDC* dc = m_dlg.m_ctlFrame.GetDC();
    // The fill starts at the corner, so it covers the black edge too; the erase below therefore
    // has to restore both the face and the frame.
    dc->FillSolidRect(CRect::FromSize(0, 0, 200, 150), kRed);
    shown = frame->grab().toImage();
    EXPECT_EQ(At(shown, 10, 10), kRed) << "the window does not show its pixels";
    m_dlg.m_ctlFrame.ReleaseDC(dc);

    // The frame lies at (150, 10) of the dialog; erase the dialog's rectangle over its corner.
    const CRect area{150, 10, 170, 30};
    // The rectangle is in dialog coordinates and maps to 0 to 19 inside the frame's window, right
    // and bottom being exclusive. So (10,10) is erased and (20,20) is the first pixel on the
    // diagonal that keeps its red.
    m_dlg.InvalidateRect(&area, true);
    shown = frame->grab().toImage();
    EXPECT_EQ(At(shown, 0, 0), Rgb(0, 0, 0)) << "the erase took the frame away";
    EXPECT_EQ(At(shown, 10, 10), face) << "the erase left the drawing";
    EXPECT_EQ(At(shown, 20, 20), kRed) << "the erase went beyond its rectangle";
}

TEST_F(WindowSurface, DialogFaceShowsWhatIsDrawnOnIt) {
    const Colour face = GetSysColour(SysColour::ButtonFace);
    EXPECT_EQ(At(m_dlg.Widget()->grab().toImage(), 300, 250), face);
    CDC* dc = m_dlg.GetDC();
    dc->FillSolidRect(CRect::FromSize(300, 250, 10, 10), kRed);
    m_dlg.ReleaseDC(dc);
    const QImage shown = m_dlg.Widget()->grab().toImage();
    // The square covers x from 300 to 309 and y from 250 to 259, so (310,260) lies just past its
    // corner.
    EXPECT_EQ(At(shown, 305, 255), kRed);
    EXPECT_EQ(At(shown, 310, 260), face);
}

// The frame of a framed static (the board's, the picture boxes') against the face on either side
// of it, under the palettes of dark desktops; a frame erased and drawn again takes the same colour.
TEST(FramedStatic, TheFrameReadsOnDarkPalettes) {
    // The palette belongs to the whole application, so it is put back at the end; otherwise later
    // tests would run with the last row's colours.
    const QPalette original = QApplication::palette();
    const struct {
        const char* what;
        QColor window, text;
    } rows[] = {
        {"a dark palette", QColor(53, 53, 53), Qt::white},
        {"a high-contrast palette", Qt::black, QColor(255, 255, 0)},
        {"a dark palette with a dim text colour", QColor(43, 43, 43), QColor(90, 90, 90)},
    };
    for (const auto& row : rows) {
        // This constructor takes a button and a window colour and derives the other roles from
        // them. The text colour has to be set separately, or it would not be the yellow or dim
        // grey that the row asks for.
        QPalette palette(row.text, row.window);
        palette.setColor(QPalette::WindowText, row.text);
        QApplication::setPalette(palette);
        CFixtureDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.Widget()));
        QWidget* frame = dlg.m_ctlFrame.Widget();
        const Colour face = Rgb(row.window.red(), row.window.green(), row.window.blue());
        QImage shown = frame->grab().toImage();
        EXPECT_EQ(At(shown, 10, 10), face) << row.what;
        // Only a minimum contrast is required, not a particular colour, so the frame need not use
        // the palette's text colour where that is too close to the face.
        EXPECT_GE(ContrastRatio(At(shown, 0, 0), face), kReadableContrast) << row.what;

        CDC* dc = dlg.m_ctlFrame.GetDC();
        dc->FillSolidRect(CRect::FromSize(0, 0, 200, 150), kRed);
        dlg.m_ctlFrame.ReleaseDC(dc);
        const CRect corner{150, 10, 170, 30};
        dlg.InvalidateRect(&corner, true);
        const QImage erased = frame->grab().toImage();
        // The fill painted over the frame, so this pixel was drawn anew by the erase and must
        // match the colour of the first painting.
        EXPECT_EQ(At(erased, 0, 0), At(shown, 0, 0)) << row.what;
        dlg.DestroyWindow();
    }
    QApplication::setPalette(original);
}

} // namespace
