// Where the player view puts its cards: the grid of columns and rows that gives the largest cards
// for a number of units in a window, and the parts of one card (portrait, name).
//
// Plain geometry in logical pixels; it draws nothing and reads no roster.
#pragma once

#include <QRect>
#include <QSize>

struct CardGrid {
    int columns = 0;
    int rows = 0;
    QSize cell;      // the share of the window that each card sits in
    QSize card;      // the card itself, inside its cell
    QPoint origin;   // top left of the first cell
    int spacing = 0; // between neighbouring cards
};

struct CardParts {
    QRect portrait;
    QRect name;
    int namePixelSize = 0;
};

// Cards are placed down the first column, then down the next, so the order reads as a list.
CardGrid LayOutCards(int units, QSize window);
QRect CardRect(const CardGrid& grid, int index);
CardParts PartsOfCard(const QRect& card);
