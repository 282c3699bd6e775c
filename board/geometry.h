// Where cards stand on the board: the grid of cells, the visible page of card rows, and which
// card and which zone of it lies under a point.
//
// It draws nothing and touches no control; the main window keeps the scroll bar in step and
// asks the board painter to repaint.
#pragma once

#include "platform/point.h"

constexpr int kCellWidth = 162;
constexpr int kCellHeight = 224;
constexpr int kBoardMargin = 16;
constexpr int kCardWidth = 146;
constexpr int kCardHeight = 208;
// The board's top-left corner in the main window's client area; it never moves.
constexpr int kBoardLeft = 147;
constexpr int kBoardTop = 4;

extern int g_nBoardWidth;
extern int g_nBoardHeight;
extern int g_nColumns;
extern int g_nRows;
extern bool g_bWasMaximized;

struct CardHit {
    bool bOnCard = false;
    int nSlot = 0;
    int nColumn = 0;
    int nRow = 0;
    int nOffsetX = 0;
    int nOffsetY = 0;
};

// Columns and rows that fit the board, never fewer than one of each.
void UpdateGrid();

// The last first row that still shows the last card row at the bottom of the page.
int ScrollRangeMaximum();

// The first row nearest to firstRow whose page shows the card in slot: a card above the page ends
// up in its top row, one below it in its bottom row.
int FirstRowShowing(int slot, int firstRow);

// The card under a client point while the page starts at firstRow.
CardHit HitTestCards(int x, int y, int firstRow);

// Top-left corner, in board coordinates, of the card at a column and row of the visible page.
CPoint CardOrigin(int column, int row);

// Top-left corner of the card in slot when the page starts at firstSlot.
CPoint CardCorner(int slot, int firstSlot);

// Whether slot is on the page that starts at firstSlot.
bool IsOnPage(int slot, int firstSlot);
