// What a card shows over its portrait besides the design's own card: a tag for each condition of
// its unit and a mark on a unit hidden from the players.
//
// The marks stay inside the portrait, clear of the status line at its top, so the name, the
// badges and the remove box that the mouse finds keep their pixels. A unit with neither
// conditions nor the hidden mark gets nothing drawn and its card is the design's card.
#pragma once

#include "platform/point.h"
#include "platform/rect.h"

#include <string>
#include <vector>

class CDC;
class CUnit;

struct CardTag {
    CRect box; // the outline, right and bottom exclusive
    std::u16string text;
    bool secret = false;
};

// The tags of u's conditions on the card whose top-left corner is `corner`, in the order they were
// given, in rows from the bottom-left corner of the portrait upward. A long name is cut short with
// an ellipsis; when the tags do not all fit, the last one shown reads "+N" for the N left out.
// Measures on dc, whose font it leaves as it was.
std::vector<CardTag> LayOutConditionTags(CDC* dc, const CUnit& u, CPoint corner);

// The hidden mark's outline on the card at `corner`: the portrait's top-right corner, under the
// status line.
CRect HiddenMarkBox(CDC* dc, CPoint corner);

// The tags and the hidden mark of u's card at `corner`, leaving dc's pen, font and colours as they
// were.
void DrawCardMarks(CDC* dc, const CUnit& u, CPoint corner);
