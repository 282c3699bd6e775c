// Painting the board: every card of the visible page, the red frame around the card whose turn
// it is, and the small redraws of a card's damage badge after a click.
//
// A full repaint draws the page straight into the board's pixels, inside the board's own one-pixel
// frame; the board shows it once the repaint is over, so never half-drawn. The preview box is the
// main window's to draw.
#pragma once

#include "platform/colour.h"
#include "platform/font.h"

#include <string>

class CDC;

// The surface that card painting draws on: the board's own, or an off-screen one while a repaint
// or a badge redraw runs.
extern CDC* g_pBoardDC;
extern CFont g_fontCards;
extern Colour g_clrFace;
// The desktop's text colour on the face, read with it.
extern Colour g_clrFaceText;
extern bool g_bFetchFaceColour;

// Every text on the board is laid out at this advance, not measured.
constexpr int kCharWidth = 8;

// Takes the board's surface for the program's life and gives it the card font.
void SetUpBoardDrawing(CDC* boardSurface);

// Reads the button-face colour and the text colour on it once, at the first paint.
void FetchFaceColour();

// What the board draws its texts and lines in, and its red marks (the turn frame, the dead mark):
// the desktop's text colour and the design's red, each readable on the face.
Colour BoardInk();
Colour BoardRed();

// Composes the page that starts at firstRow and copies it to the board.
void ComposeBoard(int firstRow);

// Text at (x, y) on g_pBoardDC and a one-pixel box around it, 8 pixels a character. Only the
// characters that can be seen are drawn, so a very long text costs no more than a short one.
void DrawBoxedText(const std::u16string& text, int x, int y);
