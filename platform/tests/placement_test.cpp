// Where a window of the program's opens beside the main window on its screen, as the player view
// and the battle list do: clear of the main window wherever the screen has room, smaller rather
// than on top of it, and covering the least of it where nothing else fits.
#include "platform/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// The space left between the two windows: a main window at x 100 and 667 wide puts the other at
// 100 + 667 + 8 = 775.
constexpr int kGap = 8;
constexpr QSize kWanted(964, 604);
// The smallest size the window may shrink to in order to stay clear. Where no side offers this
// much, it keeps its wanted size and overlaps.
constexpr QSize kLeast(644, 404);

// The area two rectangles share. Rectangles that do not meet intersect in an empty one of width
// and height 0, giving 0.
std::int64_t Covered(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return std::int64_t{both.width()} * both.height();
}

TEST(PlacementTest, ClearOfTheMainWindowWhereTheScreenHasRoom) {
    struct Row {
        const char* what;
        QRect main;
        QRect available;
        QRect expected;
    };
    // To the left, x is 1200 - 8 - 964 = 228; above, y is 620 - 8 - 604 = 8. On the 1600 wide
    // screen 1600 - 775 = 825 pixels remain, so the height becomes 604 * 825 / 964 = 516.9, cut
    // down to 516.
    const Row rows[] = {
        {"room to the right: beside it, tops aligned",
         {100, 100, 667, 465},
         {0, 0, 1920, 1080},
         {775, 100, 964, 604}},
        {"room only to the left", {1200, 300, 667, 465}, {0, 0, 1920, 1080}, {228, 300, 964, 604}},
        {"room only below", {0, 0, 1920, 400}, {0, 0, 1920, 1080}, {0, 408, 964, 604}},
        {"room only above, on a screen that does not start at 0",
         {1920, 620, 1920, 460},
         {1920, 0, 1920, 1080},
         {1920, 8, 964, 604}},
        {"the main window on another screen",
         {100, 100, 667, 465},
         {1920, 0, 1920, 1080},
         {1920, 100, 964, 604}},
        {"a 1600 x 900 screen: smaller, of the same shape, beside it",
         {100, 100, 667, 465},
         {0, 0, 1600, 900},
         {775, 100, 825, 516}},
    };
    for (const Row& row : rows) {
        const QRect placed = LeastCoveringRect(row.main, row.available, kWanted, kLeast, kGap);
        EXPECT_EQ(placed, row.expected) << row.what;
        EXPECT_TRUE(row.available.contains(placed)) << row.what;
        EXPECT_FALSE(placed.intersects(row.main)) << row.what;
    }
}

TEST(PlacementTest, CoversTheLeastWhereNothingFitsBesideIt) {
    struct Row {
        const char* what;
        QRect main;
        QRect available;
    };
    // In the first row the sides leave 192 pixels and the top and bottom 92 after the gap, short
    // of both 644 and 404.
    const Row rows[] = {
        {"a big main window in the middle", {200, 100, 1200, 700}, {0, 0, 1600, 900}},
        {"a main window off-centre", {300, 50, 1250, 800}, {0, 0, 1600, 900}},
        {"a main window filling the screen", {0, 0, 1600, 900}, {0, 0, 1600, 900}},
        {"a screen smaller than the view", {0, 0, 300, 200}, {0, 0, 800, 500}},
    };
    for (const Row& row : rows) {
        const QRect placed = LeastCoveringRect(row.main, row.available, kWanted, kLeast, kGap);
        // Each dimension is limited separately: on the 800 x 500 screen the size is 800 x 500,
        // which leaves a single possible place.
        const QSize size = kWanted.boundedTo(row.available.size());
        EXPECT_EQ(placed.size(), size) << row.what << ": too little room to shrink into";
        EXPECT_TRUE(row.available.contains(placed)) << row.what;
        // Every place on the screen, tried.
        std::int64_t least = -1;
        // QRect's bottom() and right() are the last pixels inside, hence the + 1. On a 1600 x 900
        // screen y runs from 0 to 296 and x from 0 to 636.
        for (int y = row.available.top(); y + size.height() <= row.available.bottom() + 1; ++y)
            for (int x = row.available.left(); x + size.width() <= row.available.right() + 1; ++x) {
                const std::int64_t covered = Covered(QRect(QPoint(x, y), size), row.main);
                least = least < 0 ? covered : std::min(least, covered);
            }
        // Areas are compared and not positions, since places can tie: in the first row each corner
        // of the screen covers 764 * 504 pixels.
        EXPECT_EQ(Covered(placed, row.main), least) << row.what;
    }
}

} // namespace
