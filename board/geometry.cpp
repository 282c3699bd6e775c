/*
 * Converts between slots, grid cells and pixels, using the shared column and row counts.
 * UpdateGrid derives those counts from the board size, so it must run after a size change before
 * the other answers fit the board. HitTestCards yields a card and an offset within it, the form
 * the CUnit zone tests take.
 */
#include "board/geometry.h"

#include "roster/roster.h"

#include <algorithm>

int g_nBoardWidth = -1;
int g_nBoardHeight = -1;
int g_nColumns = 4;
int g_nRows = 2;
bool g_bWasMaximized = false;

namespace {

bool InRange(int v, int low, int high) {
    return v >= low && v <= high;
}

// The badge box grows by one character from two-digit damage on; damage shows at most 99.
constexpr int kBadgeLeft = 69;
constexpr int kBadgeRightOneDigit = 110;
constexpr int kBadgeRightTwoDigits = 118;
constexpr int kZoneTop = 188;
constexpr int kZoneBottom = 204;
constexpr int kRemoveLeft = 125;
constexpr int kRemoveRight = 141;

} // namespace

void UpdateGrid() {
    g_nColumns = std::max(1, (g_nBoardWidth - kBoardMargin) / kCellWidth);
    g_nRows = std::max(1, (g_nBoardHeight - kBoardMargin) / kCellHeight);
}

int ScrollRangeMaximum() {
    // Nine units in 4 columns and 2 rows give 8 / 4 - 2 + 1 = 1.
    return std::max(0, (g_nUnits - 1) / g_nColumns - g_nRows + 1);
}

int FirstRowShowing(int slot, int firstRow) {
    int first = firstRow * g_nColumns;
    int end = first + g_nColumns * g_nRows;
    // One row per step cannot overshoot, since a page holds at least one row. With 4 columns and 2
    // rows, slot 9 moves firstRow from 0 to 1.
    while (slot < first || slot >= end) {
        if (slot < first) {
            --firstRow;
            first -= g_nColumns;
            end -= g_nColumns;
        }
        if (slot >= end) {
            ++firstRow;
            first += g_nColumns;
            end += g_nColumns;
        }
    }
    return firstRow;
}

CardHit HitTestCards(int x, int y, int firstRow) {
    const int gx = x - kBoardLeft - kBoardMargin;
    const int gy = y - kBoardTop - kBoardMargin;
    CardHit hit;
    hit.nColumn = gx / kCellWidth;
    hit.nRow = gy / kCellHeight;
    hit.nOffsetX = gx - kCellWidth * hit.nColumn;
    hit.nOffsetY = gy - kCellHeight * hit.nRow;
    hit.nSlot = hit.nRow * g_nColumns + hit.nColumn + g_nColumns * firstRow;
    // Division truncates toward zero, so a point just left of or above the grid also gets cell 0;
    // only the signs of gx and gy reject it. The other fields are filled even on a miss.
    hit.bOnCard = gx >= 0 && gy >= 0 && hit.nColumn < g_nColumns && hit.nRow < g_nRows &&
                  hit.nOffsetX <= kCardWidth && hit.nOffsetY <= kCardHeight && g_nUnits > 0 &&
                  hit.nSlot < g_nUnits;
    return hit;
}

CPoint CardOrigin(int column, int row) {
    return CPoint{kBoardMargin + kCellWidth * column, kBoardMargin + kCellHeight * row};
}

CPoint CardCorner(int slot, int firstSlot) {
    const int k = slot - firstSlot;
    return CardOrigin(k % g_nColumns, k / g_nColumns);
}

bool IsOnPage(int slot, int firstSlot) {
    return slot >= firstSlot && slot < firstSlot + g_nColumns * g_nRows;
}

bool CUnit::HitDamageBadge(int offsetX, int offsetY) const {
    // From 10 damage on, the box reaches 118.
    const int right = m_nDamage < 10 ? kBadgeRightOneDigit : kBadgeRightTwoDigits;
    return InRange(offsetX, kBadgeLeft, right) && InRange(offsetY, kZoneTop, kZoneBottom);
}

bool CUnit::HitRemoveBox(int offsetX, int offsetY) const {
    return InRange(offsetX, kRemoveLeft, kRemoveRight) && InRange(offsetY, kZoneTop, kZoneBottom);
}
