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
    int namePixelSize = 0; // the largest the name's font may be
};

// The current unit's card fills its place; every other card rests a little smaller inside it, so
// whose turn it is shows by size as well as by colour.
enum class CardSize { Resting, Raised };

// Cards are placed along the first row, then along the next, the way the players read, within
// the part of the window that the cards may use.
CardGrid LayOutCards(int units, const QRect& area);
inline CardGrid LayOutCards(int units, QSize window) {
    return LayOutCards(units, QRect(QPoint(), window));
}
QRect CardRect(const CardGrid& grid, int index, CardSize size);
CardParts PartsOfCard(const QRect& card);
