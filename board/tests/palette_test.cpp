// The board under the desktop's palette: exactly the design's pixels under the default palette,
// and every text and mark readable under dark and high-contrast ones.
#include "board/painting.h"
#include "board/tests/board_contrast.h"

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

#include <string>

namespace {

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
        const Colour face = ColourOf(p.palette.color(QPalette::Window).rgb());
        ASSERT_EQ(ColourOf(board.pixel(660, 400)), face) << p.what << ": the face is the palette's";
        ExpectEveryTextAndMarkReadable(board, face, &m_board, p.what);
    }
}

} // namespace
