// Plain pixels: kept as one colour until drawn on, they must never show anything other than what
// the same drawing on real pixels shows.
#include "platform/surface_pixels.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Compares surfaces that start as one colour and a frame with surfaces whose pixels were made real
// beforehand. The same drawing runs on both, and then the painted result and the pixels themselves
// must be equal at whole and fractional ratios. The other tests cover when PutImage may skip its
// copy, what Reset keeps, and an image that belongs to someone else. Sizes are given in logical
// units and turned into device pixels by Device, which the drawings and the surfaces share.
constexpr QRgb kFace = 0xFFF0F0F0u;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QSize kLogical(40, 30);

// Rounds the edges and takes the size from them, so that rectangles that touch in logical units
// still touch in device pixels. At ratio 1.5 a rectangle at 5 of width 3 runs from 8 to 12 and is
// 4 wide, while rounding 4.5 on its own would give 5 and reach 13.
QRect Device(const QRect& logical, qreal ratio) {
    const int left = qRound(logical.left() * ratio);
    const int top = qRound(logical.top() * ratio);
    return QRect(left, top, qRound((logical.left() + logical.width()) * ratio) - left,
                 qRound((logical.top() + logical.height()) * ratio) - top);
}

// The size passed to Reset is in device pixels: 40 by 30 at ratio 1.25 becomes 50 by 38.
void MakeFramed(SurfacePixels& pixels, qreal ratio, QRgb colour = kFace) {
    pixels.Reset(Device(QRect(QPoint(0, 0), kLogical), ratio).size(), ratio, QImage::Format_RGB32,
                 colour, /*frame=*/true);
}

// The screen starts blue, so a spot that PaintOnto leaves out shows up. Its ratio lets the painter
// work in logical units, so the logical rectangle covers the whole image.
QImage Shown(const SurfacePixels& pixels, qreal ratio) {
    QImage screen(Device(QRect(QPoint(0, 0), kLogical), ratio).size(), QImage::Format_RGB32);
    screen.setDevicePixelRatio(ratio);
    screen.fill(Qt::blue);
    QPainter painter(&screen);
    pixels.PaintOnto(painter, QRect(QPoint(0, 0), kLogical));
    return screen;
}

// One drawing of the table. It runs once on each of two targets with the same plain and drawn
// surfaces, so it must leave those two as they were.
struct Case {
    const char* what;
    // Draws on the surface; `plain` is a plain surface of the face colour with a frame, and
    // `drawn` one with a red mark, each of the target's size and ratio.
    std::function<void(SurfacePixels& target, SurfacePixels& plain, SurfacePixels& drawn,
                       qreal ratio)>
        draw;
    // Whether the target is still plain afterwards, at whole-number ratios.
    bool staysPlain;
};

TEST(SurfacePixels, PlainPixelsMatchPixelsDrawnEagerly) {
    const Case cases[] = {
        {"the face colour filled just inside the frame",
         [](SurfacePixels& t, SurfacePixels&, SurfacePixels&, qreal r) {
             // Leaves a border one logical unit wide and paints the colour that is there already,
             // so nothing changes.
             t.Fill(Device(QRect(1, 1, 38, 28), r), kFace);
         },
         true},
        {"the face colour filled over the frame",
         [](SurfacePixels& t, SurfacePixels&, SurfacePixels&, qreal r) {
             // Starts at column 0 and wipes out a piece of the left frame, which one colour with a
             // whole frame can no longer describe.
             t.Fill(Device(QRect(0, 5, 10, 10), r), kFace);
         },
         false},
        {"another colour inside",
         [](SurfacePixels& t, SurfacePixels&, SurfacePixels&, qreal r) {
             t.Fill(Device(QRect(5, 5, 3, 3), r), kRed);
         },
         false},
        {"another colour over the whole surface, frame and all",
         [](SurfacePixels& t, SurfacePixels&, SurfacePixels&, qreal r) {
             // Reaches from -5 to 55 both ways and so covers all of 40 by 30. The result is one
             // colour without a frame, which still counts as plain.
             t.Fill(Device(QRect(-5, -5, 60, 60), r), kRed);
         },
         true},
        {"the inside of a plain surface copied inside the frame",
         [](SurfacePixels& t, SurfacePixels& plain, SurfacePixels&, qreal r) {
             const QRect inside = Device(QRect(1, 1, 38, 28), r);
             t.Copy(inside.topLeft(), plain, inside);
         },
         true},
        {"a plain surface copied with its frame onto the inside",
         [](SurfacePixels& t, SurfacePixels& plain, SurfacePixels&, qreal r) {
             // Only the corner of the 1 by 1 rectangle is used, to round a point as Device does.
             // The source's corner brings its frame lines into the middle of the target.
             t.Copy(Device(QRect(5, 5, 1, 1), r).topLeft(), plain, Device(QRect(0, 0, 10, 10), r));
         },
         false},
        {"a plain surface copied over the frame",
         [](SurfacePixels& t, SurfacePixels& plain, SurfacePixels&, qreal r) {
             // The copied piece is all face colour, but it lands on the target's frame.
             t.Copy(Device(QRect(0, 0, 1, 1), r).topLeft(), plain, Device(QRect(5, 5, 10, 10), r));
         },
         false},
        {"a drawing copied in, partly beyond the edge",
         [](SurfacePixels& t, SurfacePixels&, SurfacePixels& drawn, qreal r) {
             // Placed at 30, 20, a piece of 20 by 20 reaches 50, 40, so only its first 10 by 10
             // lands. The red mark at 2 to 7 lies within that part.
             t.Copy(Device(QRect(30, 20, 1, 1), r).topLeft(), drawn,
                    Device(QRect(0, 0, 20, 20), r));
         },
         false},
        {"the surface copied onto itself",
         [](SurfacePixels& t, SurfacePixels&, SurfacePixels&, qreal r) {
             // Source and target overlap, 0 to 12 onto 3 to 15, so a copy in place could read
             // pixels it has just overwritten.
             t.Copy(Device(QRect(3, 3, 1, 1), r).topLeft(), t, Device(QRect(0, 0, 12, 12), r));
         },
         false},
        {"an image copied in",
         [](SurfacePixels& t, SurfacePixels&, SurfacePixels&, qreal r) {
             QImage mark(Device(QRect(0, 0, 4, 4), r).size(), QImage::Format_RGB32);
             mark.fill(Qt::green);
             t.CopyImage(Device(QRect(2, 2, 1, 1), r).topLeft(), mark);
         },
         false},
    };
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + " at ratio " + std::to_string(ratio);
            SurfacePixels plain;
            MakeFramed(plain, ratio);
            SurfacePixels drawn;
            MakeFramed(drawn, ratio);
            drawn.Fill(Device(QRect(2, 2, 5, 5), ratio), kRed);

            SurfacePixels lazy;
            MakeFramed(lazy, ratio);
            SurfacePixels eager;
            MakeFramed(eager, ratio);
            // Asking for the image before the drawing makes this surface's pixels real, while lazy
            // goes into the drawing still plain.
            ASSERT_NE(eager.Image(), nullptr);
            c.draw(lazy, plain, drawn, ratio);
            c.draw(eager, plain, drawn, ratio);

            // At a fractional ratio rounding decides whether a fill touches the frame: at 1.5 the
            // inside runs from 2 to 59 of 60 pixels, a margin of two on one side and one on the
            // other. Only the pictures are compared there.
            const bool wholeRatio = ratio == static_cast<int>(ratio);
            if (wholeRatio) {
                EXPECT_EQ(lazy.IsPlain(), c.staysPlain) << what;
            }
            // Compared before lazy.Image() is called below, as that call makes the pixels real and
            // the painting of a plain surface would go untested.
            EXPECT_EQ(Shown(lazy, ratio), Shown(eager, ratio)) << what << ": shown differently";
            ASSERT_NE(lazy.Image(), nullptr) << what;
            EXPECT_EQ(*lazy.Image(), *eager.Image()) << what << ": pixels differ";
        }
    }
}

// Putting an image again is skipped only where the pixels still show it: anything drawn over it
// in between, by any route, makes the next put copy it again.
TEST(SurfacePixels, PuttingTheSameImageAgainIsSkippedOnlyWhileNothingElseWasDrawn) {
    QImage green(6, 6, QImage::Format_RGB32);
    green.fill(Qt::green);
    // A deep copy has equal pixels but its own data, and it has to count as a different image.
    QImage other = green.copy();
    const QPoint at(4, 4);
    // Covers columns 20 to 25, clear of the first put at 4 to 9, and yet the next put there must
    // copy: only the latest put counts.
    const auto elsewhere = [&](SurfacePixels& p) { p.PutImage({20, 4}, green); };
    const struct {
        const char* what;
        std::function<void(SurfacePixels& pixels)> between;
        bool copiedAgain;
    } cases[] = {
        {"nothing", [](SurfacePixels&) {}, false},
        {"the same image elsewhere", elsewhere, true},
        {"another image of the same pixels", [&](SurfacePixels& p) { p.PutImage(at, other); },
         true},
        {"a fill over it", [](SurfacePixels& p) { p.Fill(QRect(5, 5, 2, 2), kRed); }, true},
        {"a fill of the whole surface", [](SurfacePixels& p) { p.Fill(QRect(0, 0, 40, 30), kRed); },
         true},
        {"an image copied over it",
         [](SurfacePixels& p) {
             QImage mark(2, 2, QImage::Format_RGB32);
             mark.fill(Qt::blue);
             p.CopyImage({5, 5}, mark);
         },
         true},
        {"the pixels handed out", [](SurfacePixels& p) { p.Image()->fill(Qt::blue); }, true},
        {"a reset", [](SurfacePixels& p) { MakeFramed(p, 1.0); }, true},
    };
    for (const auto& c : cases) {
        SurfacePixels pixels;
        MakeFramed(pixels, 1.0);
        EXPECT_TRUE(pixels.PutImage(at, green)) << c.what;
        c.between(pixels);
        // PutImage tells whether it copied, so false here means the put was skipped.
        EXPECT_EQ(pixels.PutImage(at, green), c.copiedAgain) << c.what;
        // Whether copied or skipped, the spot must be green at the end, so a put skipped wrongly
        // shows as another colour.
        EXPECT_EQ(pixels.Image()->pixel(5, 5), 0xFF00FF00u) << c.what;
    }

    QImage image(10, 10, QImage::Format_RGB32);
    SurfacePixels external(&image);
    EXPECT_TRUE(external.PutImage({0, 0}, green));
    // Drawn straight into the image, where the surface cannot notice it. That is why a put into an
    // image it does not own is not skipped, even right after the same put.
    image.fill(Qt::white);
    EXPECT_TRUE(external.PutImage({0, 0}, green)) << "its owner may have drawn over it";
    EXPECT_EQ(image.pixel(5, 5), 0xFF00FF00u);
}

TEST(SurfacePixels, ResetKeepsMemoryForTheNextDrawingOfTheSameSize) {
    SurfacePixels pixels;
    MakeFramed(pixels, 1.0);
    pixels.Fill(QRect(5, 5, 2, 2), kRed);
    // Reading through constBits does not detach the image, so the address can be compared after
    // the reset.
    const uchar* memory = pixels.Image()->constBits();
    MakeFramed(pixels, 1.0);
    EXPECT_TRUE(pixels.IsPlain());
    EXPECT_EQ(pixels.Image()->pixel(5, 5), kFace) << "the drawing outlived the reset";
    EXPECT_EQ(pixels.Image()->pixel(0, 0), 0xFF000000u) << "the frame was not restored";
    // The same address shows that the buffer was used again, while the checks above show that its
    // old contents were not.
    EXPECT_EQ(pixels.Image()->constBits(), memory);
}

TEST(SurfacePixels, ImageGivenByItsOwnerIsDrawnIntoDirectly) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    SurfacePixels pixels(&image);
    // An image from outside may hold anything, so the surface does not count as plain even though
    // this one is all white.
    EXPECT_FALSE(pixels.IsPlain());
    pixels.Fill(QRect(0, 0, 10, 10), kRed);
    EXPECT_EQ(image.pixel(9, 9), kRed);
    EXPECT_EQ(pixels.Image(), &image);
}

} // namespace
