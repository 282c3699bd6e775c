// The board under the desktop's palette: exactly the design's pixels under the default palette,
// and every text and mark readable under dark and high-contrast ones.
#include "board/card_marks.h"
#include "board/geometry.h"
#include "board/painting.h"

#include "platform/colour.h"
#include "platform/dc.h"
#include "roster/roster.h"
#include "roster/tests/roster_fixture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The colour as the board stores it, without the alpha of a pixel.
Colour Of(QRgb pixel) {
    return pixel & 0xFFFFFFu;
}

// The pixel in the box that stands out most from `background`.
QRgb StrongestIn(const QImage& image, const QRect& box, Colour background) {
    QRgb strongest = 0xFF000000u | background;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (ContrastRatio(Of(image.pixel(x, y)), background) >
                ContrastRatio(Of(strongest), background))
                strongest = image.pixel(x, y);
    return strongest;
}

bool IsRed(QRgb pixel) {
    const QColor colour = QColor::fromRgb(pixel);
    return colour.hslHue() == 0 && colour.hslSaturation() > 0;
}

// A palette like the dark ones desktops offer: Fusion's dark scheme, a high-contrast one, and one
// whose text colour is too dim for its own window.
QPalette DarkPalette(QColor window, QColor text) {
    QPalette palette(text, window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Base, window.darker(130));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Text, text);
    return palette;
}

// Four cards in the first row, in slot order: Orc with a timed and a secret condition; Ghoul dead
// three over its maximum and on its turn; Wolf with a portrait, hidden and prone; Skeleton dead at
// its maximum.
class BoardOnPaletteTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        m_default = QApplication::palette();
        g_nBoardWidth = m_pixels.width();
        g_nBoardHeight = m_pixels.height();
        UpdateGrid();
        const QString portrait = m_dir.filePath("portrait.png");
        QImage picture(20, 30, QImage::Format_RGB32);
        picture.fill(QColor(40, 90, 160));
        QPainter(&picture).fillRect(0, 15, 20, 15, QColor(200, 170, 120));
        ASSERT_TRUE(picture.save(portrait));

        CUnit* orc = AddUnit(u"Orc", 18, 3);
        Condition stunned;
        stunned.name = std::u16string(u"Stunned");
        stunned.roundsLeft = 1;
        AddCondition(*orc, stunned);
        Condition cursed;
        cursed.name = std::u16string(u"Cursed");
        cursed.secret = true;
        AddCondition(*orc, cursed);
        CUnit* ghoul = AddUnit(u"Ghoul", 14, 8);
        ghoul->m_nMaxDamage = 5;
        ghoul->m_bDead = 1;
        g_pCurrent = ghoul;
        CUnit* wolf = AddUnit(u"Wolf", 9, 0);
        ASSERT_EQ(wolf->SetPicture(portrait.toStdU16String()), 1);
        wolf->m_bHidden = true;
        Condition prone;
        prone.name = std::u16string(u"Prone");
        AddCondition(*wolf, prone);
        CUnit* skeleton = AddUnit(u"Skeleton", 3, 6);
        skeleton->m_nMaxDamage = 6;
        skeleton->m_bDead = 1;
    }

    void TearDown() override {
        RosterTest::TearDown();
        g_pBoardDC = nullptr;
        QApplication::setPalette(m_default);
        g_bFetchFaceColour = true;
        FetchFaceColour();
    }

    static CUnit* AddUnit(const char16_t* name, int ini, int damage) {
        CUnit* u = Place(name, ini, /*tieRank=*/0);
        u->m_nDamage = damage;
        return u;
    }

    // The board painted as the main window paints it under `palette`: the face read from the
    // palette at the first paint, then the page composed.
    QImage PaintUnder(const QPalette& palette) {
        QApplication::setPalette(palette);
        g_bFetchFaceColour = true;
        FetchFaceColour();
        m_pixels.fill(0xFF000000u | g_clrFace);
        SetUpBoardDrawing(&m_board);
        m_board.SetBkColor(g_clrFace);
        ComposeBoard(0);
        return m_pixels.copy();
    }

    QPalette m_default;
    QTemporaryDir m_dir;
    QImage m_pixels{667, 465, QImage::Format_RGB32};
    CDC m_board{&m_pixels};
};

TEST_F(BoardOnPaletteTest, TheDefaultPaletteDrawsTheDesignsPixels) {
    const QImage painted = PaintUnder(m_default);
    const QImage reference(QStringLiteral(VORNIK_BOARD_REFERENCE));
    ASSERT_FALSE(reference.isNull());
    EXPECT_TRUE(painted == reference.convertToFormat(painted.format()));
}

TEST_F(BoardOnPaletteTest, EveryTextAndMarkReadsOnDarkPalettes) {
    const struct {
        const char* what;
        QPalette palette;
    } palettes[] = {
        {"a dark palette", DarkPalette(QColor(53, 53, 53), Qt::white)},
        {"a high-contrast palette", DarkPalette(Qt::black, QColor(255, 255, 0))},
        {"a dark palette whose text is too dim for it",
         DarkPalette(QColor(43, 43, 43), QColor(90, 90, 90))},
    };
    for (const auto& p : palettes) {
        const QImage board = PaintUnder(p.palette);
        const Colour face = Of(p.palette.color(QPalette::Window).rgb());
        ASSERT_EQ(Of(board.pixel(660, 400)), face) << p.what << ": the face is the palette's";
        auto expectReadable = [&](QRgb pixel, Colour background, const std::string& what) {
            EXPECT_GE(ContrastRatio(Of(pixel), background), kReadableContrast)
                << p.what << ": " << what;
        };
        for (int slot = 0; slot < g_nUnits; ++slot) {
            const CUnit& u = *g_bySlot[slot];
            const CPoint c = CardCorner(slot, 0);
            const std::string card = QString::fromStdU16String(u.m_strName.Text()).toStdString();
            const int nameLeft = c.x + kCardWidth / 2 - 4 * int(u.m_strName.Text().size()) - 1;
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
                {"name", {nameLeft + 1, c.y - 4, 8 * int(u.m_strName.Text().size()), 15}},
                {"initiative", {c.x + 6, c.y + 189, 8 * 5, 15}},
                {"damage", {c.x + 70, c.y + 189, 8 * 4, 15}},
            };
            for (const auto& text : texts)
                expectReadable(StrongestIn(board, text.box, face), face, card + ", " + text.what);
            if (u.m_bDead) {
                const QRgb mark = StrongestIn(board, QRect(c.x + 6, c.y + 16, 134, 16), face);
                expectReadable(mark, face, card + ", dead mark");
                EXPECT_TRUE(IsRed(mark)) << p.what << ": " << card << ", dead mark";
            }
            std::vector<CRect> marks;
            for (const CardTag& tag : LayOutConditionTags(&m_board, u, c))
                marks.push_back(tag.box);
            if (u.m_bHidden)
                marks.push_back(HiddenMarkBox(&m_board, c));
            for (const CRect& box : marks) {
                const Colour fill = Of(board.pixel(box.left + 1, box.top + 1));
                const QRect inside(box.left + 1, box.top + 1, box.Width() - 2, box.Height() - 2);
                expectReadable(StrongestIn(board, inside, fill), fill, card + ", a tag's text");
            }
        }
        const CPoint turn = CardCorner(g_pCurrent->m_nSlot, 0);
        for (const QPoint at : {QPoint(turn.x - 8, turn.y + 100), QPoint(turn.x + 153, turn.y)}) {
            expectReadable(board.pixel(at), face, "turn frame");
            EXPECT_TRUE(IsRed(board.pixel(at))) << p.what << ": turn frame";
        }
    }
}

} // namespace
