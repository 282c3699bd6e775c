// Reading a painted board back from its pixels: whether every text and mark of the first page's
// cards stands at least kReadableContrast apart from what it is drawn on, and the red marks red.
// Shared by the board's own tests and the tests of the main window under a real desktop palette.
#pragma once

#include "board/card_marks.h"
#include "board/geometry.h"
#include "platform/colour.h"
#include "roster/roster.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The colour as the board stores it, without the alpha of a pixel.
inline Colour ColourOf(QRgb pixel) {
    return pixel & 0xFFFFFFu;
}

// The pixel in the box that stands out most from `background`.
inline QRgb StrongestIn(const QImage& image, const QRect& box, Colour background) {
    QRgb strongest = 0xFF000000u | background;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (ContrastRatio(ColourOf(image.pixel(x, y)), background) >
                ContrastRatio(ColourOf(strongest), background))
                strongest = image.pixel(x, y);
    return strongest;
}

inline bool IsRed(QRgb pixel) {
    const QColor colour = QColor::fromRgb(pixel);
    return colour.hslHue() == 0 && colour.hslSaturation() > 0;
}

// Checks the board's pixels in board coordinates, the page starting at the first slot, on a face
// of `face`; `dc` measures the tags as the board laid them out. Failures name `what` and the card.
inline void ExpectEveryTextAndMarkReadable(const QImage& board, Colour face, CDC* dc,
                                           const std::string& what) {
    auto expectReadable = [&](QRgb pixel, Colour background, const std::string& where) {
        EXPECT_GE(ContrastRatio(ColourOf(pixel), background), kReadableContrast)
            << what << ": " << where;
    };
    for (int slot = 0; slot < g_nUnits; ++slot) {
        const CUnit& u = *g_bySlot[slot];
        const CPoint c = CardCorner(slot, 0);
        const std::u16string& name = u.m_strName.Text();
        const std::string card = QString::fromStdU16String(name).toStdString();
        const int nameLeft = c.x + kCardWidth / 2 - 4 * static_cast<int>(name.size()) - 1;
        const struct {
            const char* what;
            QPoint at;
        } lines[] = {
            {"card outline", {c.x, c.y + 100}},       {"portrait frame", {c.x + 5, c.y + 100}},
            {"name box", {nameLeft, c.y + 3}},        {"initiative box", {c.x + 5, c.y + 196}},
            {"damage box", {c.x + 69, c.y + 196}},    {"remove box", {c.x + 125, c.y + 196}},
            {"remove cross", {c.x + 127, c.y + 190}},
        };
        for (const auto& line : lines)
            expectReadable(board.pixel(line.at), face, card + ", " + line.what);
        const struct {
            const char* what;
            QRect box;
        } texts[] = {
            {"name", {nameLeft + 1, c.y - 4, 8 * static_cast<int>(name.size()), 15}},
            {"initiative", {c.x + 6, c.y + 189, 8 * 5, 15}},
            {"damage", {c.x + 70, c.y + 189, 8 * 4, 15}},
        };
        for (const auto& text : texts)
            expectReadable(StrongestIn(board, text.box, face), face, card + ", " + text.what);
        if (u.m_bDead) {
            const QRgb mark = StrongestIn(board, QRect(c.x + 6, c.y + 16, 134, 16), face);
            expectReadable(mark, face, card + ", dead mark");
            EXPECT_TRUE(IsRed(mark)) << what << ": " << card << ", dead mark";
        }
        std::vector<CRect> marks;
        for (const CardTag& tag : LayOutConditionTags(dc, u, c))
            marks.push_back(tag.box);
        if (u.m_bHidden)
            marks.push_back(HiddenMarkBox(dc, c));
        for (const CRect& box : marks) {
            const Colour fill = ColourOf(board.pixel(box.left + 1, box.top + 1));
            const QRect inside(box.left + 1, box.top + 1, box.Width() - 2, box.Height() - 2);
            expectReadable(StrongestIn(board, inside, fill), fill, card + ", a tag's text");
        }
    }
    if (!g_pCurrent)
        return;
    const CPoint turn = CardCorner(g_pCurrent->m_nSlot, 0);
    for (const QPoint at : {QPoint(turn.x - 8, turn.y + 100), QPoint(turn.x + 153, turn.y)}) {
        expectReadable(board.pixel(at), face, "turn frame");
        EXPECT_TRUE(IsRed(board.pixel(at))) << what << ": turn frame";
    }
}
