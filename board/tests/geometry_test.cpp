/*
 * Checks the board's layout arithmetic against tables of literal pixels and slots, without
 * painting. The layout functions read the grid from globals, so a test first sets the board size,
 * from which UpdateGrid derives columns and rows, and then, where it matters, the number of units.
 * The fixture empties the roster before and after a test and puts the 667 by 465 board back, since
 * that state outlives the test.
 */
#include "board/geometry.h"

#include "roster/roster.h"

#include <gtest/gtest.h>

namespace {

class BoardGeometryTest : public ::testing::Test {
protected:
    void SetUp() override { SetUnits(0); }
    void TearDown() override {
        SetUnits(0);
        g_nBoardWidth = 667;
        g_nBoardHeight = 465;
        UpdateGrid();
    }

    static void SetBoard(int width, int height) {
        g_nBoardWidth = width;
        g_nBoardHeight = height;
        UpdateGrid();
    }

    // Brings the roster to exactly n units. NextTurn is handed to the removals and may pick a new
    // current unit, so the current unit is cleared last.
    static void SetUnits(int n) {
        while (g_nUnits > n)
            RemoveUnit(g_nUnits - 1, [] { NextTurn(); });
        while (g_nUnits < n) {
            AppendUnit();
            RenumberOrder();
        }
        g_pCurrent = nullptr;
    }
};

// A column takes 162 pixels and a row 224, after a margin of 16: 178 = 16 + 162 just holds one
// column and 340 = 16 + 2 * 162 just holds two. Smaller and even negative sizes still give one
// cell.
TEST_F(BoardGeometryTest, GridFitsWholeCellsAndNeverLessThanOne) {
    const struct {
        int width, height, columns, rows;
    } cases[] = {
        {667, 465, 4, 2}, {177, 239, 1, 1}, {178, 240, 1, 1},    {340, 464, 2, 2},
        {0, 0, 1, 1},     {-1, -1, 1, 1},   {1920, 1000, 11, 4},
    };
    for (const auto& c : cases) {
        SetBoard(c.width, c.height);
        EXPECT_EQ(g_nColumns, c.columns) << c.width << " x " << c.height;
        EXPECT_EQ(g_nRows, c.rows) << c.width << " x " << c.height;
    }
}

TEST_F(BoardGeometryTest, ScrollRangeShowsTheLastRowAtTheBottom) {
    const struct {
        int columns, rows, units, maximum;
    } cases[] = {
        {4, 2, 0, 0},  {4, 2, 8, 0},  {4, 2, 9, 1}, {4, 2, 12, 1}, {4, 2, 13, 2},
        {4, 2, 16, 2}, {4, 2, 17, 3}, {1, 1, 0, 0}, {1, 2, 0, 0},  {1, 1, 50, 49},
    };
    for (const auto& c : cases) {
        // The grid is set directly, past UpdateGrid, and stays so until TearDown recomputes it. 13
        // units in 4 columns fill 4 rows; with 2 of them visible the range ends at 2.
        g_nColumns = c.columns;
        g_nRows = c.rows;
        SetUnits(c.units);
        EXPECT_EQ(ScrollRangeMaximum(), c.maximum)
            << c.units << " units at " << c.columns << " x " << c.rows;
    }
}

TEST_F(BoardGeometryTest, TheCurrentCardIsBroughtToTheNearestEdgeOfThePage) {
    SetBoard(667, 465);
    // Slot 13 is in row 3, so a page of 2 rows has to start at row 2 to end with it.
    EXPECT_EQ(FirstRowShowing(13, 0), 2) << "below: its row becomes the bottom row";
    EXPECT_EQ(FirstRowShowing(1, 3), 0) << "above: its row becomes the top row";
    EXPECT_EQ(FirstRowShowing(5, 1), 1) << "on the page: nothing moves";
    EXPECT_EQ(FirstRowShowing(8, 1), 1);
}

// Hit points are shifted 147 right and 4 down from what CardOrigin gives: the first card stands at
// 16, 16 but is hit from 163, 20. On a page starting at row 1, column 1 of the second visible row
// is slot 2 * 4 + 1 = 9.
TEST_F(BoardGeometryTest, PointsHitOnlyDrawnCardBodies) {
    SetBoard(667, 465);
    SetUnits(12);
    const struct {
        const char* what;
        int x, y, firstRow;
        bool onCard;
        int slot, offsetX, offsetY;
    } cases[] = {
        {"first card's corner", 163, 20, 0, true, 0, 0, 0},
        {"left of it", 162, 20, 0, false, 0, 0, 0},
        {"above it", 163, 19, 0, false, 0, 0, 0},
        {"last pixel of a body", 163 + 146, 20 + 208, 0, true, 0, 146, 208},
        {"gap to the right", 163 + 147, 20, 0, false, 0, 0, 0},
        {"gap below", 163, 20 + 209, 0, false, 0, 0, 0},
        {"second column", 163 + 162, 20, 0, true, 1, 0, 0},
        {"second row on a scrolled page", 163 + 162, 20 + 224 + 5, 1, true, 9, 0, 5},
        {"the strip past the last column", 163 + 4 * 162, 20, 0, false, 0, 0, 0},
        {"below the last visible row", 163, 20 + 2 * 224, 0, false, 0, 0, 0},
        {"a cell after the last unit", 163, 20 + 224, 2, false, 0, 0, 0},
        {"far left of the board", 10, 20, 0, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const CardHit hit = HitTestCards(c.x, c.y, c.firstRow);
        EXPECT_EQ(hit.bOnCard, c.onCard) << c.what;
        if (!c.onCard || !hit.bOnCard)
            continue;
        EXPECT_EQ(hit.nSlot, c.slot) << c.what;
        EXPECT_EQ(hit.nOffsetX, c.offsetX) << c.what;
        EXPECT_EQ(hit.nOffsetY, c.offsetY) << c.what;
    }
    SetUnits(0);
    EXPECT_FALSE(HitTestCards(163, 20, 0).bOnCard) << "no units, no card";
}

TEST_F(BoardGeometryTest, CardsStandInCellsFromTheMargin) {
    SetBoard(667, 465);
    EXPECT_EQ(CardOrigin(0, 0), (CPoint{16, 16}));
    EXPECT_EQ(CardOrigin(3, 1), (CPoint{502, 240}));
    // The second argument is the page's first slot: slot 9 is 5 past slot 4, so column 1 of row 1,
    // at 16 + 162 and 16 + 224.
    EXPECT_EQ(CardCorner(9, 4), (CPoint{178, 240}));
    EXPECT_TRUE(IsOnPage(4, 4));
    EXPECT_TRUE(IsOnPage(11, 4));
    EXPECT_FALSE(IsOnPage(3, 4)) << "the row just above the page";
    EXPECT_FALSE(IsOnPage(12, 4));
}

// Points are relative to the card's corner. The badge runs from 69 to 110 and gains 8 pixels with
// a second digit, still ending short of the remove box at 125.
TEST_F(BoardGeometryTest, ZonesOfACard) {
    CUnit u;
    const struct {
        const char* what;
        int damage, x, y;
        bool badge, remove;
    } cases[] = {
        {"badge's left top corner", 0, 69, 188, true, false},
        {"left of the badge", 0, 68, 188, false, false},
        {"below the zones", 0, 69, 205, false, false},
        {"one-digit badge's right end", 9, 110, 204, true, false},
        {"past a one-digit badge", 9, 111, 190, false, false},
        {"two-digit badge's right end", 10, 118, 190, true, false},
        {"negative damage is narrow", -5, 111, 190, false, false},
        {"remove box left top", 0, 125, 188, false, true},
        {"remove box right bottom", 0, 141, 204, false, true},
        {"right of the remove box", 0, 142, 190, false, false},
    };
    for (const auto& c : cases) {
        u.m_nDamage = c.damage;
        EXPECT_EQ(u.HitDamageBadge(c.x, c.y), c.badge) << c.what;
        EXPECT_EQ(u.HitRemoveBox(c.x, c.y), c.remove) << c.what;
    }
}

} // namespace
